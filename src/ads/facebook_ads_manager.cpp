#include "ads/facebook_ads_manager.h"

#include "ads/ad_load_time.h"
#include "ads/ad_reward.h"
#include "ads/admob_manger.h"
#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/services/ads/ad_networks.h"
#include "platform/services/ads/audience_sdk.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

namespace {

bool GooglePriority() {
  return Keys::AdsPriority().Get() == "google";
}

// Runs `body` with the adapter while it lives.
template <class F>
auto WithAdapter(FacebookAdsManager* self, F body) {
  Ref<FacebookAdsManager> ref(self);
  return [ref, body](auto&&... args) {
    if (FacebookAdsManager* m = ref.get()) body(*m, args...);
  };
}

// Without the ad networks service (a device without ad SDKs, or a test that does not install them) the
// adapter stays idle: one log line, no adverts, and the game goes on.
bool NetworksRunning() {
  if (AdNetworks::Find()) return true;
  static uint64_t loggedFor = ~uint64_t(0);
  if (loggedFor != Time::FrameCount())
    Log::Write("FacebookAdsManager: no ad networks are running; no advert is requested");
  loggedFor = Time::FrameCount();
  return false;
}

}  // namespace

void FacebookAdsManager::Awake() {
  if (Inst && Inst.get() != this) {
    Destroy(GetGameObject());
    return;
  }
  Inst = this;
  registered_ = true;
  DontDestroyOnLoad(GetGameObject());
}

void FacebookAdsManager::Start() {
  if (!registered_) return;
  BannerId = Keys::FbBanner().Get();
  InterstitialId = Keys::FbInterstitial().Get();
  RewadedId = Keys::FbRewarded().Get();
  const TextKey loadTime = Keys::FbAdLoadTime();
  Loadtime = ParseAdLoadTime(loadTime.Get(), loadTime.name);
  if (GooglePriority()) return;
  LoadInterstitial();
  LoadRewardedVideo();
  LoadBanner();
}

void FacebookAdsManager::OnDestroy() {
  if (registered_ && Inst.get() == this) Inst = nullptr;
}

void FacebookAdsManager::LoadBanner() {
  if (!NetworksRunning()) return;
  if (adView) adView->Dispose();
  adView = FbAdView::Create(BannerId, FbAdSize::BANNER_HEIGHT_50);
  adView->Register(GetGameObject());
  adView->AdViewDidLoad = WithAdapter(this, [](FacebookAdsManager& m) {
    m.Banner_isLoaded = true;
    if (m.adView) m.adView->Show(FbAdPosition::TOP);
  });
  adView->AdViewDidFailWithError = WithAdapter(this, [](FacebookAdsManager&, const std::string&) {
    if (!GooglePriority() && AdmobManger::inst) AdmobManger::inst->ShowBanner();
  });
  adView->AdViewWillLogImpression = [] {};
  adView->AdViewDidClick = [] {};
  adView->LoadAd();
}

void FacebookAdsManager::HideBanner() {
  if (!adView) return;
  adView->Dispose();
  adView = nullptr;
}

void FacebookAdsManager::LoadInterstitial() {
  if (!NetworksRunning()) return;
  interstitialAd = FbInterstitialAd::Create(InterstitialId);
  interstitialAd->Register(GetGameObject());
  interstitialAd->InterstitialAdDidLoad = WithAdapter(this, [](FacebookAdsManager& m) {
    Log::Write("Fb Interstitial ad loaded.");
    m.Fullscre_isLoaded = true;
    m.FullScre_didClose = false;
  });
  interstitialAd->InterstitialAdDidFailWithError =
      WithAdapter(this, [](FacebookAdsManager& m, const std::string& error) {
        Log::Write("Interstitial ad failed to load with error: " + error);
        if (!m.Fullscre_isLoaded) m.Invoke(&FacebookAdsManager::LoadInterstitial, m.Loadtime);
      });
  interstitialAd->InterstitialAdWillLogImpression = [] { Log::Write("Interstitial ad logged impression."); };
  interstitialAd->InterstitialAdDidClick = [] { Log::Write("Interstitial ad clicked."); };
  interstitialAd->InterstitialAdDidClose = WithAdapter(this, [](FacebookAdsManager& m) {
    Log::Write("Interstitial ad did close.");
    m.FullScre_didClose = true;
    if (m.interstitialAd) m.interstitialAd->Dispose();
    m.LoadInterstitial();
  });
  interstitialAd->InterstitialAdActivityDestroyed = WithAdapter(this, [](FacebookAdsManager& m) {
    if (m.FullScre_didClose) return;
    Log::Write("Interstitial activity destroyed without being closed first.");
    Log::Write("Game should resume.");
  });
  interstitialAd->LoadAd();
}

void FacebookAdsManager::ShowInterstitial() {
  if (Fullscre_isLoaded && interstitialAd) {
    interstitialAd->Show();
    Fullscre_isLoaded = false;
    isInterShow = true;
    return;
  }
  LoadInterstitial();
  if (!GooglePriority() && AdmobManger::inst) AdmobManger::inst->ShowIntetrtitial();
}

void FacebookAdsManager::LoadRewardedVideo() {
  if (!NetworksRunning()) return;
  rewardedVideoAd = FbRewardedVideoAd::Create(RewadedId);
  rewardedVideoAd->Register(GetGameObject());
  // Which video an event belongs to: the impression of a shown video starts loading the next one, so its
  // later events come from an advert that is no longer rewardedVideoAd.
  const uint64_t serial = rewardedVideoAd->Ad().Serial();
  rewardedVideoAd->RewardedVideoAdDidLoad = WithAdapter(this, [](FacebookAdsManager& m) {
    Log::Write("RewardedVideo ad loaded.");
    m.VideoisLoaded = true;
    m.VideodidClose = false;
    m.CancelInvoke(&FacebookAdsManager::LoadRewardedVideo);
  });
  rewardedVideoAd->RewardedVideoAdDidFailWithError =
      WithAdapter(this, [](FacebookAdsManager& m, const std::string& error) {
        Log::Write("RewardedVideo ad failed to load with error: " + error);
        if (!m.VideoisLoaded) m.Invoke(&FacebookAdsManager::LoadRewardedVideo, m.Loadtime);
      });
  rewardedVideoAd->RewardedVideoAdWillLogImpression = WithAdapter(this, [serial](FacebookAdsManager& m) {
    Log::Write("RewardedVideo ad logged impression.");
    m.RewardVideo(serial);
    m.LoadRewardedVideo();
  });
  rewardedVideoAd->RewardedVideoAdDidClick = [] { Log::Write("RewardedVideo ad clicked."); };
  rewardedVideoAd->RewardedVideoAdDidSucceed = WithAdapter(this, [serial](FacebookAdsManager& m) {
    Log::Write("Rewarded video ad validated by server");
    m.RewardVideo(serial);
  });
  rewardedVideoAd->RewardedVideoAdDidFail = WithAdapter(this, [](FacebookAdsManager& m) {
    m.LoadRewardedVideo();
    Log::Write("Rewarded video ad not validated, or no response from server");
  });
  rewardedVideoAd->RewardedVideoAdDidClose = WithAdapter(this, [](FacebookAdsManager& m) {
    Log::Write("Rewarded video ad did close.");
    m.VideodidClose = true;
    if (m.rewardedVideoAd) m.rewardedVideoAd->Dispose();
    const SubmitLookHook& panel = m.ResultPanel();
    if (panel.IsSwitchedOn()) {
      panel.FillStar(PlayerData::TotalStar);
      isInterShow = false;
    }
    m.LoadRewardedVideo();
  });
  rewardedVideoAd->RewardedVideoAdActivityDestroyed = WithAdapter(this, [](FacebookAdsManager& m) {
    if (m.VideodidClose) return;
    Log::Write("Rewarded video activity destroyed without being closed first.");
    Log::Write("Game should resume. User should not get a reward.");
  });
  rewardedVideoAd->LoadAd();
}

void FacebookAdsManager::ShowRewardedVideo(std::string key, int32_t index, int32_t video) {
  if (VideoisLoaded && rewardedVideoAd) {
    Key = std::move(key);
    Index = index;
    VideoAds = video;
    rewardedVideoAd->Show();
    VideoisLoaded = false;
    return;
  }
  if (!GooglePriority() && AdmobManger::inst) AdmobManger::inst->ShowRewarVideo(key, index, video);
  LoadRewardedVideo();
}

void FacebookAdsManager::Reward() {
  GrantAdReward({Key, Index, VideoAds}, "FacebookAdsManager");
}

void FacebookAdsManager::RewardVideo(uint64_t serial) {
  // The impression and the server's validation of one video both report it as earned: it is granted once.
  if (serial == rewardedSerial_) {
    Log::Write("Rewarded video already rewarded; not granted again");
    return;
  }
  rewardedSerial_ = serial;
  Reward();
}

const SubmitLookHook& FacebookAdsManager::ResultPanel() const {
  return submitLook.panel || submitLook.fillStar ? submitLook : SubmitLookHook::Current();
}

void FacebookAdsManager::ResetToLaunchValues() {
  BannerId = InterstitialId = RewadedId = kUnsetPlacement;
  Index = 0;
  VideoAds = 0;
  isInterShow = false;
}

REGISTER_TYPE(FacebookAdsManager) {
  type.Instance("Inst", &FacebookAdsManager::Inst);
  type.Reset(&FacebookAdsManager::ResetToLaunchValues);
  type.Static("BannerId", &FacebookAdsManager::BannerId);
  type.Static("InterstitialId", &FacebookAdsManager::InterstitialId);
  type.Static("RewadedId", &FacebookAdsManager::RewadedId);
  type.Field("Banner_isLoaded", &FacebookAdsManager::Banner_isLoaded);
  type.Field("Fullscre_isLoaded", &FacebookAdsManager::Fullscre_isLoaded);
  type.Field("FullScre_didClose", &FacebookAdsManager::FullScre_didClose);
  type.Field("VideoisLoaded", &FacebookAdsManager::VideoisLoaded);
  type.Field("VideodidClose", &FacebookAdsManager::VideodidClose);
  type.Field("Key", &FacebookAdsManager::Key);
  type.Static("Index", &FacebookAdsManager::Index);
  type.Static("VideoAds", &FacebookAdsManager::VideoAds);
  type.Static("isInterShow", &FacebookAdsManager::isInterShow);
  type.Field("Loadtime", &FacebookAdsManager::Loadtime);
  type.Op("LoadBanner", &FacebookAdsManager::LoadBanner);
  type.Op("HideBanner", &FacebookAdsManager::HideBanner);
  type.Op("LoadInterstitial", &FacebookAdsManager::LoadInterstitial);
  type.Op("ShowInterstitial", &FacebookAdsManager::ShowInterstitial);
  type.Op("LoadRewardedVideo", &FacebookAdsManager::LoadRewardedVideo);
  type.Op("ShowRewardedVideo", &FacebookAdsManager::ShowRewardedVideo);
  type.Op("Reward", &FacebookAdsManager::Reward);
}
