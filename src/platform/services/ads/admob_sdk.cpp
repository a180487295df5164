#include "platform/services/ads/admob_sdk.h"

#include <algorithm>

#include "platform/services/ads/ad_networks.h"
#include "platform/services/ads/sdk_surface.h"

AdSize AdSize::AnchoredAdaptiveFullWidth() {
  constexpr int kWidthDp = 360;
  return AdSize{kWidthDp, std::clamp(kWidthDp * 15 / 100, 50, 90)};
}

std::shared_ptr<AdmobBannerView> AdmobBannerView::Create(std::string adUnitId, AdSize size,
                                                         AdPosition position) {
  std::shared_ptr<AdmobBannerView> view(new AdmobBannerView());
  view->size_ = size;
  view->ad_ = std::make_shared<SimAd>(AdNetworks::Current(), AdNetworkName::Admob, AdKind::Banner,
                                      std::move(adUnitId));
  view->ad_->ShowWhenLoaded();
  view->ad_->SetSink(SurfaceSink(view));
  view->ad_->SetSurface(view);
  return view;
}

// Like the SDK's native view, a banner nobody holds any more stays on screen until destroyed.
AdmobBannerView::~AdmobBannerView() = default;

void AdmobBannerView::LoadAd(const AdRequest&) {
  ad_->Load();
}

void AdmobBannerView::Destroy() {
  ad_->Dispose();
}

void AdmobBannerView::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(OnAdLoaded);
    case AdEvent::FailedToLoad:
      return CallHandler(OnAdFailedToLoad, message);
    case AdEvent::Opened:
      return CallHandler(OnAdOpening);
    case AdEvent::Closed:
      return CallHandler(OnAdClosed);
    case AdEvent::LeftApplication:
      return CallHandler(OnAdLeavingApplication);
    default:
      return;
  }
}

std::shared_ptr<AdmobInterstitialAd> AdmobInterstitialAd::Create(std::string adUnitId) {
  std::shared_ptr<AdmobInterstitialAd> ad(new AdmobInterstitialAd());
  ad->ad_ = std::make_shared<SimAd>(AdNetworks::Current(), AdNetworkName::Admob, AdKind::Interstitial,
                                    std::move(adUnitId));
  ad->ad_->SetSink(SurfaceSink(ad));
  ad->ad_->SetSurface(ad);
  return ad;
}

AdmobInterstitialAd::~AdmobInterstitialAd() = default;

void AdmobInterstitialAd::LoadAd(const AdRequest&) {
  ad_->Load();
}

bool AdmobInterstitialAd::IsLoaded() const {
  return ad_->IsLoaded();
}

void AdmobInterstitialAd::Show() {
  ad_->Show();
}

void AdmobInterstitialAd::Destroy() {
  ad_->Dispose();
}

void AdmobInterstitialAd::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(OnAdLoaded);
    case AdEvent::FailedToLoad:
      return CallHandler(OnAdFailedToLoad, message);
    case AdEvent::Opened:
      return CallHandler(OnAdOpening);
    case AdEvent::Closed:
      return CallHandler(OnAdClosed);
    case AdEvent::LeftApplication:
      return CallHandler(OnAdLeavingApplication);
    default:
      return;
  }
}

std::shared_ptr<AdmobRewardBasedVideoAd> AdmobRewardBasedVideoAd::Instance() {
  AdNetworks& networks = AdNetworks::Current();
  std::shared_ptr<AdmobRewardBasedVideoAd>& slot = networks.AdmobRewardedSlot();
  if (!slot) {
    slot.reset(new AdmobRewardBasedVideoAd());
    slot->ad_ = std::make_shared<SimAd>(networks, AdNetworkName::Admob, AdKind::Rewarded, "");
    slot->ad_->SetSink(SurfaceSink(slot));
    slot->ad_->SetSurface(slot);
  }
  return slot;
}

void AdmobRewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  if (!ad_->IsLoading()) ad_->SetUnitId(adUnitId);
  ad_->Load();
}

bool AdmobRewardBasedVideoAd::IsLoaded() const {
  return ad_->IsLoaded();
}

void AdmobRewardBasedVideoAd::Show() {
  ad_->Show();
}

void AdmobRewardBasedVideoAd::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(OnAdLoaded);
    case AdEvent::FailedToLoad:
      return CallHandler(OnAdFailedToLoad, message);
    case AdEvent::Opened:
      return CallHandler(OnAdOpening);
    case AdEvent::Started:
      return CallHandler(OnAdStarted);
    case AdEvent::Rewarded:
      return CallHandler(OnAdRewarded, AdmobReward{});
    case AdEvent::Closed:
      return CallHandler(OnAdClosed);
    case AdEvent::LeftApplication:
      return CallHandler(OnAdLeavingApplication);
    default:
      return;
  }
}
