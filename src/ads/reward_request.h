// The reward request that travels with a rewarded video from its caller, through the ad facade and the
// network adapter that shows it, to the reward step when the network reports the video as earned.
#pragma once

#include <cstdint>
#include <string>

struct RewardRequest {
  // "Dress" ... "Bg" (one step towards unlocking an item), "FreeCoin", "FreeDiamond", "2x", "DailyReward".
  std::string Key;
  // The item index for the category keys, the diamonds for "2x", 0 otherwise.
  int32_t Index = 0;
  // The videos still needed for the item for the category keys, the coins for "2x", 0 otherwise.
  int32_t VideoAds = 0;
};
