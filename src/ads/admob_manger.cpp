/*
 * Runs one ad network's banner, interstitial and rewarded video for the game. Awake claims the
 * shared instance, then Start reads the ad ids, attaches the rewarded handlers and requests the
 * first adverts. From there the SDK's events keep things going: a failed interstitial or video
 * load schedules another, and a closed advert requests its successor. A rewarded request waits in
 * Key, Index and VideoAds from the moment the video is shown until the rewarded event passes it
 * on.
 */
#include "ads/admob_manger.h"

#include "ads/ad_load_time.h"
#include "ads/ad_reward.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/services/ads/ad_networks.h"
#include "platform/services/ads/admob_sdk.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

namespace {

bool GooglePriority() {
  return Keys::AdsPriority().Get() == "google";
}

// A handler that calls `op` on the adapter while it lives.
template <class... A>
auto Handler(AdmobManger* self, void (AdmobManger::*op)(A...)) {
  // The SDK object may hold this closure longer than the adapter exists, so the reference is
  // tested at each event; a captured raw pointer could dangle.
  Ref<AdmobManger> ref(self);
  return [ref, op](A... args) {
    if (AdmobManger* m = ref.get()) (m->*op)(args...);
  };
}

// Without the ad networks service (a device without ad SDKs, or a test that does not install them) the
// adapter stays idle: one log line, no adverts, and the game goes on.
bool NetworksRunning() {
  if (AdNetworks::Find()) return true;
  // The starting value is the largest possible count, so a call in frame 0 still logs. Further
  // calls in the same frame stay silent, and a later frame logs again.
  static uint64_t loggedFor = ~uint64_t(0);
  if (loggedFor != Time::FrameCount())
    Log::Write("AdmobManger: no ad networks are running; no advert is requested");
  loggedFor = Time::FrameCount();
  return false;
}

}  // namespace

void AdmobManger::Awake() {
  // A second adapter removes its own object and leaves before `registered_` is set, which keeps
  // its Start and OnDestroy from touching anything.
  if (inst && inst.get() != this) {
    Destroy(GetGameObject());
    return;
  }
  inst = this;
  registered_ = true;
  DontDestroyOnLoad(GetGameObject());
}

void AdmobManger::Start() {
  if (!registered_) return;
  TestMode = Keys::IsAdsTesting().Get();
  // Only the exact text "true" selects the test ids; any other value uses the stored ones.
  if (TestMode == "true") {
    BannerID = kTestBannerId;
    IntertitialID = kTestInterstitialId;
    RewardVideoID = kTestRewardedId;
  } else {
    BannerID = Keys::AdmobBanner().Get();
    IntertitialID = Keys::AdmobInterstitial().Get();
    RewardVideoID = Keys::AdmobRewarded().Get();
  }
  const TextKey loadTime = Keys::AdmobAdLoadTime();
  Loadtime = ParseAdLoadTime(loadTime.Get(), loadTime.name);

  // The ids and the retry delay are set before this exit because later requests check for the
  // service again and would use them.
  if (!NetworksRunning()) return;
  rewardBasedVideo = AdmobRewardBasedVideoAd::Instance();
  // These handlers are attached once, to the object Instance() returns, and before the first load
  // so that its outcome is heard. RequestRewardBasedVideo attaches none itself.
  rewardBasedVideo->OnAdLoaded = Handler(this, &AdmobManger::HandleRewardBasedVideoLoaded);
  rewardBasedVideo->OnAdFailedToLoad = Handler(this, &AdmobManger::HandleRewardBasedVideoFailedToLoad);
  rewardBasedVideo->OnAdOpening = Handler(this, &AdmobManger::HandleRewardBasedVideoOpened);
  rewardBasedVideo->OnAdStarted = Handler(this, &AdmobManger::HandleRewardBasedVideoStarted);
  rewardBasedVideo->OnAdRewarded = Handler(this, &AdmobManger::HandleRewardBasedVideoRewarded);
  rewardBasedVideo->OnAdClosed = Handler(this, &AdmobManger::HandleRewardBasedVideoClosed);
  rewardBasedVideo->OnAdLeavingApplication =
      Handler(this, &AdmobManger::HandleRewardBasedVideoLeftApplication);

  // Loaded whatever the priority, so this network can stand in for the other.
  RequestInterstitial();
  RequestRewardBasedVideo();
  if (GooglePriority()) ShowBanner();
}

void AdmobManger::OnDestroy() {
  // Only the adapter that holds the instance clears it, so the removal of a duplicate leaves the
  // running one reachable.
  if (registered_ && inst.get() == this) inst = nullptr;
}

void AdmobManger::ShowBanner() {
  if (!NetworksRunning()) return;
  // Each call creates a new view with the current BannerID, and its handlers go on before LoadAd
  // so that no event of the load is missed.
  bannerView = AdmobBannerView::Create(BannerID, AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
  bannerView->OnAdLoaded = Handler(this, &AdmobManger::BannerHandleOnAdLoaded);
  bannerView->OnAdFailedToLoad = Handler(this, &AdmobManger::BannerHandleOnAdFailedToLoad);
  bannerView->OnAdOpening = Handler(this, &AdmobManger::BannerHandleOnAdOpened);
  bannerView->OnAdClosed = Handler(this, &AdmobManger::BannerHandleOnAdClosed);
  bannerView->OnAdLeavingApplication = Handler(this, &AdmobManger::BannerHandleOnAdLeavingApplication);
  bannerView->LoadAd(AdRequest{});
  // Set once the banner is requested, not when it has loaded; DestroyBanner does nothing without
  // it.
  isBannerShow = true;
}

void AdmobManger::DestroyBanner() {
  if (!isBannerShow) return;
  if (bannerView) bannerView->Destroy();
  isBannerShow = false;
}

// Every request replaces the previous object with a new one, so the handlers have to be attached
// again each time.
void AdmobManger::RequestInterstitial() {
  if (!NetworksRunning()) return;
  interstitial = AdmobInterstitialAd::Create(IntertitialID);
  interstitial->OnAdLoaded = Handler(this, &AdmobManger::HandleInterstitialLoaded);
  interstitial->OnAdFailedToLoad = Handler(this, &AdmobManger::HandleInterstitialFailedToLoad);
  interstitial->OnAdOpening = Handler(this, &AdmobManger::HandleInterstitialOpened);
  interstitial->OnAdClosed = Handler(this, &AdmobManger::HandleInterstitialClosed);
  interstitial->OnAdLeavingApplication = Handler(this, &AdmobManger::HandleInterstitialLeftApplication);
  interstitial->LoadAd(AdRequest{});
}

// With nothing loaded, this call shows no advert and only starts a load; the caller has to ask
// again later.
void AdmobManger::ShowIntetrtitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    isInterShow = true;
  } else {
    RequestInterstitial();
  }
}

void AdmobManger::RequestRewardBasedVideo() {
  if (!NetworksRunning()) return;
  if (!rewardBasedVideo) rewardBasedVideo = AdmobRewardBasedVideoAd::Instance();
  // A video that is already loaded is kept, so repeated requests do not start another load.
  if (rewardBasedVideo->IsLoaded()) return;
  rewardBasedVideo->LoadAd(AdRequest{}, RewardVideoID);
}

void AdmobManger::ShowRewarVideo(std::string str, int32_t index, int32_t video) {
  if (IsLoaded()) {
    // Stored before Show because Reward() reads these fields when the video is earned. If no video
    // is loaded they keep their old values, and the request is dropped rather than queued.
    Key = std::move(str);
    Index = index;
    VideoAds = video;
    rewardBasedVideo->Show();
  } else {
    RequestRewardBasedVideo();
  }
}

bool AdmobManger::IsLoaded() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobManger::Reward() {
  GrantAdReward({Key, Index, VideoAds}, "AdmobManger");
}

void AdmobManger::BannerHandleOnAdLoaded() {
  Log::Write("Banner HandleAdLoaded event received");
}

void AdmobManger::BannerHandleOnAdFailedToLoad(const std::string& message) {
  Log::Write("Banner HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManger::BannerHandleOnAdOpened() {
  Log::Write("Banner HandleAdOpened event received");
}

void AdmobManger::BannerHandleOnAdClosed() {
  Log::Write("Banner HandleAdClosed event received");
}

void AdmobManger::BannerHandleOnAdLeavingApplication() {
  Log::Write("Banner HandleAdLeavingApplication event received");
}

void AdmobManger::HandleInterstitialLoaded() {}

void AdmobManger::HandleInterstitialFailedToLoad(const std::string&) {
  // Waits the configured delay: a stored "12.5" retries after 12.5 seconds, and unreadable text
  // after the default 30. Rewarded videos use their own constant instead.
  Invoke(&AdmobManger::RequestInterstitial, Loadtime);
}

void AdmobManger::HandleInterstitialOpened() {}

void AdmobManger::HandleInterstitialClosed() {
  RequestInterstitial();
  const SubmitLookHook& panel = ResultPanel();
  if (panel.IsSwitchedOn()) {
    panel.FillStar(PlayerData::TotalStar);
    isInterShow = false;
  }
}

void AdmobManger::HandleInterstitialLeftApplication() {}

void AdmobManger::HandleRewardBasedVideoLoaded() {}

void AdmobManger::HandleRewardBasedVideoFailedToLoad(const std::string&) {
  Invoke(&AdmobManger::RequestRewardBasedVideo, kRewardedRetrySeconds);
}

void AdmobManger::HandleRewardBasedVideoOpened() {}

void AdmobManger::HandleRewardBasedVideoStarted() {}

void AdmobManger::HandleRewardBasedVideoRewarded(const AdmobReward&) {
  // The reward granted comes from the stored request; the amount or type the network reports is
  // ignored.
  Reward();
}

void AdmobManger::HandleRewardBasedVideoClosed() {
  RequestRewardBasedVideo();
}

void AdmobManger::HandleRewardBasedVideoLeftApplication() {}

const SubmitLookHook& AdmobManger::ResultPanel() const {
  // A hook set on this adapter wins as soon as either of its two parts is set; the shared one
  // serves only when both are empty.
  return submitLook.panel || submitLook.fillStar ? submitLook : SubmitLookHook::Current();
}

// These four are registered as statics, so they outlive any one adapter and need an explicit reset
// between launches in the same process.
void AdmobManger::ResetToLaunchValues() {
  Index = 0;
  VideoAds = 0;
  isBannerShow = false;
  isInterShow = false;
}

REGISTER_TYPE(AdmobManger) {
  type.Instance("inst", &AdmobManger::inst);
  type.Reset(&AdmobManger::ResetToLaunchValues);
  type.Field("TestMode", &AdmobManger::TestMode);
  type.Field("Key", &AdmobManger::Key);
  type.Static("Index", &AdmobManger::Index);
  type.Static("VideoAds", &AdmobManger::VideoAds);
  type.Static("isBannerShow", &AdmobManger::isBannerShow);
  type.Static("isInterShow", &AdmobManger::isInterShow);
  type.Field("BannerID", &AdmobManger::BannerID);
  type.Field("IntertitialID", &AdmobManger::IntertitialID);
  type.Field("RewardVideoID", &AdmobManger::RewardVideoID);
  type.Field("Loadtime", &AdmobManger::Loadtime);
  type.Property("IsLoaded", &AdmobManger::IsLoaded);
  type.Op("ShowBanner", &AdmobManger::ShowBanner);
  type.Op("DestroyBanner", &AdmobManger::DestroyBanner);
  type.Op("RequestInterstitial", &AdmobManger::RequestInterstitial);
  type.Op("ShowIntetrtitial", &AdmobManger::ShowIntetrtitial);
  type.Op("RequestRewardBasedVideo", &AdmobManger::RequestRewardBasedVideo);
  type.Op("ShowRewarVideo", &AdmobManger::ShowRewarVideo);
  type.Op("Reward", &AdmobManger::Reward);
}
