/*
 * Builds the AdMob adverts on top of SimAd by tying network events to each class's callbacks.
 * Create first puts the object in a shared pointer and then wraps it, because SimAdSurface::Wrap
 * needs weak_from_this. The game can assign its callbacks only after that, so they are still empty
 * while the routes are made.
 */
#include "platform/services/ads/admob_sdk.h"

#include <algorithm>

#include "platform/services/ads/ad_networks.h"

AdSize AdSize::AnchoredAdaptiveFullWidth() {
  constexpr int kWidthDp = 360;
  // 360 * 15 / 100 gives 54, already within 50 to 90.
  return AdSize{kWidthDp, std::clamp(kWidthDp * 15 / 100, 50, 90)};
}

SimAd& AdmobAd::Wrap(AdKind kind, std::string adUnitId, AdEventRoutes routes) {
  routes.On(AdEvent::Loaded, OnAdLoaded)
      .OnFailedToLoad(OnAdFailedToLoad)
      .On(AdEvent::Opened, OnAdOpening)
      .On(AdEvent::Closed, OnAdClosed)
      .On(AdEvent::LeftApplication, OnAdLeavingApplication);
  return SimAdSurface::Wrap(AdNetworkName::Admob, kind, std::move(adUnitId), std::move(routes));
}

std::shared_ptr<AdmobBannerView> AdmobBannerView::Create(std::string adUnitId, AdSize size, AdPosition) {
  std::shared_ptr<AdmobBannerView> view(new AdmobBannerView());
  view->size_ = size;
  // FinishLoad puts such a banner on screen itself, before it reports Loaded.
  view->Wrap(AdKind::Banner, std::move(adUnitId)).ShowWhenLoaded();
  return view;
}

std::shared_ptr<AdmobInterstitialAd> AdmobInterstitialAd::Create(std::string adUnitId) {
  std::shared_ptr<AdmobInterstitialAd> ad(new AdmobInterstitialAd());
  ad->Wrap(AdKind::Interstitial, std::move(adUnitId));
  return ad;
}

std::shared_ptr<AdmobRewardBasedVideoAd> AdmobRewardBasedVideoAd::Instance() {
  std::shared_ptr<AdmobRewardBasedVideoAd>& slot = AdNetworks::Current().AdmobRewardedSlot();
  if (!slot) {
    slot.reset(new AdmobRewardBasedVideoAd());
    slot->Wrap(AdKind::Rewarded, "",
               AdEventRoutes()
                   .On(AdEvent::Started, slot->OnAdStarted)
                   .On(AdEvent::Rewarded, slot->OnAdRewarded, AdmobReward{}));
  }
  return slot;
}

void AdmobRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  // Changing the unit during a load would make that load report under the wrong id.
  if (!Ad().IsLoading()) Core().SetUnitId(adUnitId);
  SimAdSurface::LoadAd();
}
