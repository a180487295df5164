/*
 * Builds the second network's adverts, each with a route from every event its kind can receive to
 * the matching callback. Create wraps the object only once a shared pointer owns it, as
 * SimAdSurface::Wrap relies on weak_from_this. The caller must then register a scene object and
 * set the callbacks before loading, or events are lost.
 */
#include "platform/services/ads/audience_sdk.h"

void FbAd::Wrap(AdKind kind, std::string placementId, AdEventRoutes routes) {
  // With registration required, SimAd::Dispatch drops each event for which no living owner is
  // registered, load results included.
  SimAdSurface::Wrap(AdNetworkName::Facebook, kind, std::move(placementId), std::move(routes))
      .RequireRegistration();
}

std::shared_ptr<FbAdView> FbAdView::Create(std::string placementId, FbAdSize) {
  std::shared_ptr<FbAdView> view(new FbAdView());
  view->Wrap(AdKind::Banner, std::move(placementId),
             AdEventRoutes()
                 .On(AdEvent::Loaded, view->AdViewDidLoad)
                 .OnFailedToLoad(view->AdViewDidFailWithError)
                 .On(AdEvent::Impression, view->AdViewWillLogImpression)
                 .On(AdEvent::Clicked, view->AdViewDidClick));
  return view;
}

std::shared_ptr<FbInterstitialAd> FbInterstitialAd::Create(std::string placementId) {
  std::shared_ptr<FbInterstitialAd> ad(new FbInterstitialAd());
  // A player's close calls DidClose and then ActivityDestroyed, while a destroyed activity calls
  // only the latter, so cleanup placed in both has to bear running twice.
  ad->Wrap(AdKind::Interstitial, std::move(placementId),
           AdEventRoutes()
               .On(AdEvent::Loaded, ad->InterstitialAdDidLoad)
               .OnFailedToLoad(ad->InterstitialAdDidFailWithError)
               .On(AdEvent::Impression, ad->InterstitialAdWillLogImpression)
               .On(AdEvent::Clicked, ad->InterstitialAdDidClick)
               .On(AdEvent::Closed, ad->InterstitialAdDidClose)
               .On(AdEvent::ActivityDestroyed, ad->InterstitialAdActivityDestroyed));
  return ad;
}

std::shared_ptr<FbRewardedVideoAd> FbRewardedVideoAd::Create(std::string placementId) {
  std::shared_ptr<FbRewardedVideoAd> ad(new FbRewardedVideoAd());
  // The reward answer has its own two routes, apart from closing: a video closed before its
  // countdown ends reports neither.
  ad->Wrap(AdKind::Rewarded, std::move(placementId),
           AdEventRoutes()
               .On(AdEvent::Loaded, ad->RewardedVideoAdDidLoad)
               .OnFailedToLoad(ad->RewardedVideoAdDidFailWithError)
               .On(AdEvent::Impression, ad->RewardedVideoAdWillLogImpression)
               .On(AdEvent::Clicked, ad->RewardedVideoAdDidClick)
               .On(AdEvent::ServerValidated, ad->RewardedVideoAdDidSucceed)
               .On(AdEvent::ServerValidationFailed, ad->RewardedVideoAdDidFail)
               .On(AdEvent::Closed, ad->RewardedVideoAdDidClose)
               .On(AdEvent::ActivityDestroyed, ad->RewardedVideoAdActivityDestroyed));
  return ad;
}
