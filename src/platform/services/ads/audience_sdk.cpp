#include "platform/services/ads/audience_sdk.h"

#include "platform/services/ads/ad_networks.h"
#include "platform/services/ads/sdk_surface.h"

namespace {

template <class Surface>
std::shared_ptr<SimAd> MakeCore(const std::shared_ptr<Surface>& surface, AdKind kind, std::string id) {
  auto ad = std::make_shared<SimAd>(AdNetworks::Current(), AdNetworkName::Facebook, kind, std::move(id));
  ad->RequireRegistration();
  ad->SetSink(SurfaceSink(surface));
  ad->SetSurface(surface);
  return ad;
}

}  // namespace

std::shared_ptr<FbAdView> FbAdView::Create(std::string placementId, FbAdSize) {
  std::shared_ptr<FbAdView> view(new FbAdView());
  view->ad_ = MakeCore(view, AdKind::Banner, std::move(placementId));
  return view;
}

FbAdView::~FbAdView() = default;

void FbAdView::Register(GameObject* owner) {
  ad_->Register(owner);
}
void FbAdView::LoadAd() {
  ad_->Load();
}
bool FbAdView::Show(FbAdPosition) {
  return ad_->Show();
}
void FbAdView::Dispose() {
  ad_->Dispose();
}

void FbAdView::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(AdViewDidLoad);
    case AdEvent::FailedToLoad:
      return CallHandler(AdViewDidFailWithError, message);
    case AdEvent::Impression:
      return CallHandler(AdViewWillLogImpression);
    case AdEvent::Clicked:
      return CallHandler(AdViewDidClick);
    default:
      return;
  }
}

std::shared_ptr<FbInterstitialAd> FbInterstitialAd::Create(std::string placementId) {
  std::shared_ptr<FbInterstitialAd> ad(new FbInterstitialAd());
  ad->ad_ = MakeCore(ad, AdKind::Interstitial, std::move(placementId));
  return ad;
}

void FbInterstitialAd::Register(GameObject* owner) {
  ad_->Register(owner);
}
void FbInterstitialAd::LoadAd() {
  ad_->Load();
}
bool FbInterstitialAd::IsValid() const {
  return ad_->IsLoaded();
}
bool FbInterstitialAd::Show() {
  return ad_->Show();
}
void FbInterstitialAd::Dispose() {
  ad_->Dispose();
}

void FbInterstitialAd::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(InterstitialAdDidLoad);
    case AdEvent::FailedToLoad:
      return CallHandler(InterstitialAdDidFailWithError, message);
    case AdEvent::Impression:
      return CallHandler(InterstitialAdWillLogImpression);
    case AdEvent::Clicked:
      return CallHandler(InterstitialAdDidClick);
    case AdEvent::Closed:
      return CallHandler(InterstitialAdDidClose);
    case AdEvent::ActivityDestroyed:
      return CallHandler(InterstitialAdActivityDestroyed);
    default:
      return;
  }
}

std::shared_ptr<FbRewardedVideoAd> FbRewardedVideoAd::Create(std::string placementId) {
  std::shared_ptr<FbRewardedVideoAd> ad(new FbRewardedVideoAd());
  ad->ad_ = MakeCore(ad, AdKind::Rewarded, std::move(placementId));
  return ad;
}

void FbRewardedVideoAd::Register(GameObject* owner) {
  ad_->Register(owner);
}
void FbRewardedVideoAd::LoadAd() {
  ad_->Load();
}
bool FbRewardedVideoAd::IsValid() const {
  return ad_->IsLoaded();
}
bool FbRewardedVideoAd::Show() {
  return ad_->Show();
}
void FbRewardedVideoAd::Dispose() {
  ad_->Dispose();
}

void FbRewardedVideoAd::Handle(AdEvent event, const std::string& message) {
  switch (event) {
    case AdEvent::Loaded:
      return CallHandler(RewardedVideoAdDidLoad);
    case AdEvent::FailedToLoad:
      return CallHandler(RewardedVideoAdDidFailWithError, message);
    case AdEvent::Impression:
      return CallHandler(RewardedVideoAdWillLogImpression);
    case AdEvent::Clicked:
      return CallHandler(RewardedVideoAdDidClick);
    case AdEvent::ServerValidated:
      return CallHandler(RewardedVideoAdDidSucceed);
    case AdEvent::ServerValidationFailed:
      return CallHandler(RewardedVideoAdDidFail);
    case AdEvent::Closed:
      return CallHandler(RewardedVideoAdDidClose);
    case AdEvent::ActivityDestroyed:
      return CallHandler(RewardedVideoAdActivityDestroyed);
    default:
      return;
  }
}
