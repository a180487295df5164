// The second ad network's adapter (Audience Network). It serves the three ad kinds whenever
// "And_AdsPriority" is not "google", and hands a request to the first network's adapter when it has nothing
// ready; with priority "google" it stays idle. One live instance for the run, kept across scene loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/submit_look_hook.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class FbAdView;
class FbInterstitialAd;
class FbRewardedVideoAd;

class FacebookAdsManager : public Component {
 public:
  static constexpr const char* kUnsetPlacement = "YOUR_PLACEMENT_ID";

  static inline Ref<FacebookAdsManager> Inst;
  static inline std::string BannerId = kUnsetPlacement;
  static inline std::string InterstitialId = kUnsetPlacement;
  static inline std::string RewadedId = kUnsetPlacement;
  std::shared_ptr<FbAdView> adView;
  std::shared_ptr<FbInterstitialAd> interstitialAd;
  std::shared_ptr<FbRewardedVideoAd> rewardedVideoAd;
  bool Banner_isLoaded = false;
  bool Fullscre_isLoaded = false;
  bool FullScre_didClose = false;
  bool VideoisLoaded = false;
  bool VideodidClose = false;
  std::string Key;  // the pending reward request's key
  static inline int32_t Index = 0;
  static inline int32_t VideoAds = 0;
  static inline bool isInterShow = false;
  // The result panel (empty: the one the levels code installed, SubmitLookHook::Current()).
  SubmitLookHook submitLook;
  float Loadtime = 30.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Disposes the banner there is and loads a new one (it shows itself at the top once loaded).
  void LoadBanner();
  void HideBanner();
  void LoadInterstitial();
  // Shows the loaded interstitial; else loads a new one and, while this network has priority, asks the
  // first network's adapter.
  void ShowInterstitial();
  void LoadRewardedVideo();
  // Shows the loaded video carrying the request; else, while this network has priority, asks the first
  // network's adapter with the same request; then loads a new video.
  void ShowRewardedVideo(std::string key, int32_t index, int32_t video);
  // Grants the pending request through the reward step.
  void Reward();

  static void ResetToLaunchValues();

 private:
  // The shown video `serial` earned its reward: granted once, whichever of its events comes first.
  void RewardVideo(uint64_t serial);
  const SubmitLookHook& ResultPanel() const;

  bool registered_ = false;
  uint64_t rewardedSerial_ = 0;  // the last video that was granted its reward
};
