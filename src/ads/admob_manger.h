// The first ad network's adapter (AdMob). It serves banners, interstitials and rewarded videos when
// "And_AdsPriority" is "google", and is the fallback of the second network otherwise, so it always loads an
// interstitial and a rewarded video when it starts. One live instance for the run, kept across scene loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/submit_look_hook.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AdmobBannerView;
class AdmobInterstitialAd;
class AdmobRewardBasedVideoAd;
struct AdmobReward;

class AdmobManger : public Component {
 public:
  // The network's published test ad units, used when "IsAdsTesting" is "true".
  static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
  // The rewarded video's retry delay after a failed load, whatever "Admob_ad_load_time" says.
  static constexpr float kRewardedRetrySeconds = 10.0f;

  static inline Ref<AdmobManger> inst;

  std::string TestMode;  // "IsAdsTesting" as read when the adapter first ran
  std::shared_ptr<AdmobBannerView> bannerView;
  std::shared_ptr<AdmobInterstitialAd> interstitial;
  std::shared_ptr<AdmobRewardBasedVideoAd> rewardBasedVideo;
  std::string Key;  // the pending reward request's key
  static inline int32_t Index = 0;
  static inline int32_t VideoAds = 0;
  static inline bool isBannerShow = false;
  static inline bool isInterShow = false;
  // The result panel (empty: the one the levels code installed, SubmitLookHook::Current()).
  SubmitLookHook submitLook;
  std::string BannerID, IntertitialID, RewardVideoID;
  float Loadtime = 30.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A new banner at the top, full width; an earlier one is not destroyed first.
  void ShowBanner();
  // Takes the banner down when one was created.
  void DestroyBanner();
  // A new interstitial, loading.
  void RequestInterstitial();
  // Shows the loaded interstitial, else requests one and shows nothing.
  void ShowIntetrtitial();
  // Loads the rewarded video unless it is loaded already.
  void RequestRewardBasedVideo();
  // With a video loaded: stores the request (str, index, video), then shows it; else requests one.
  void ShowRewarVideo(std::string str, int32_t index, int32_t video);
  bool IsLoaded() const;
  // Grants the pending request through the reward step.
  void Reward();

  // Banner events.
  void BannerHandleOnAdLoaded();
  void BannerHandleOnAdFailedToLoad(const std::string& message);
  void BannerHandleOnAdOpened();
  void BannerHandleOnAdClosed();
  void BannerHandleOnAdLeavingApplication();
  // Interstitial events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  // Rewarded-video events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const AdmobReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  static void ResetToLaunchValues();

 private:
  const SubmitLookHook& ResultPanel() const;
  bool registered_ = false;
};
