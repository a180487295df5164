// What both ad adapters do when a rewarded video is earned (their Reward()): the pending request goes to
// the installed reward step, which grants it. Without a step installed nothing is granted and a log line
// says so.
#pragma once

#include "ads/reward_request.h"

// `network` names the adapter in the log line.
void GrantAdReward(const RewardRequest& request, const char* network);
