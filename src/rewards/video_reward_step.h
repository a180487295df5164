// What an earned rewarded video grants, for whichever ad network showed it: one step towards unlocking a
// wardrobe item (the ten category words), free coins ("FreeCoin") or diamonds ("FreeDiamond") by the
// remote amounts, the level result once more ("2x") or the doubled daily bonus ("DailyReward"). Installed
// as the game's RewardStep at launch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/reward_step.h"
#include "state/stored_keys.h"

class VideoRewardStep : public RewardStep {
 public:
  // Grants what the request's key stands for; any other key (compared exactly) grants nothing.
  void Reward(const RewardRequest& request) override;

  // The step the game installs.
  static VideoRewardStep& Shared();
  // Installs Shared() as the current step (at every launch).
  static void InstallAtLaunch();
};

// The amount a free-currency video grants: the key's text as a whole number of at least 0, or nothing
// (with a log line) when it holds anything else.
std::optional<int32_t> FreeVideoAmount(const TextKey& key);
