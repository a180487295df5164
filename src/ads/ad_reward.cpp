/*
 * Looks up the installed reward step at the moment of the call and hands the request over
 * unchanged; without one, the request is logged and dropped.
 */
#include "ads/ad_reward.h"

#include <string>

#include "ads/reward_step.h"
#include "platform/log/log.h"

void GrantAdReward(const RewardRequest& request, const char* network) {
  RewardStep* step = RewardStep::Current();
  if (!step) {
    Log::Write(std::string(network) + ": a video was earned (" + request.Key + " " +
               std::to_string(request.Index) + " " + std::to_string(request.VideoAds) +
               ") but no reward step is installed; nothing is granted");
    return;
  }
  step->Reward(request);
}
