// What an earned rewarded video grants. The ad facade owns this interface and the adapters call it; the
// rewards subsystem implements it and installs itself, so ads never include the shop or the rewards and the
// shop -> ads -> reward -> shop chain is no include cycle.
#pragma once

#include "ads/reward_request.h"

class RewardStep {
 public:
  virtual ~RewardStep() = default;
  // Grants what `request` asks for (called on the main thread, once per earned video).
  virtual void Reward(const RewardRequest& request) = 0;

  // The installed step (not owned), or nullptr when none is installed: an earned video then grants nothing
  // and the adapter logs that.
  static RewardStep* Current() { return current_; }
  static void Install(RewardStep* step) { current_ = step; }

 private:
  static inline RewardStep* current_ = nullptr;
};
