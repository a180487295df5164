// The ad facade: every advert the game asks for goes through AdManager.inst, which picks the network from
// the stored priority "And_AdsPriority" at the moment of each call ("google" exactly: the first network;
// anything else: the second). Callers never learn whether an advert was shown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class AdManager : public Component {
 public:
  static inline Ref<AdManager> inst;

  void Awake() override;

  // Puts up the banner of the network that has the priority.
  void OnShowBannerAds();
  // Shows an interstitial of the network that has the priority, when one is loaded.
  void OnShowInterstitial();
  // Shows a rewarded video carrying the reward request (key, index, video) to the reward step when earned.
  void OnShowRewardAds(const std::string& key, int32_t index, int32_t video);
};
