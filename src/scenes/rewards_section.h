// The rewards of the dress-up scene: the daily-bonus popup on the "DailyReward" object that the start-up
// shows a second after the home screen (DailyBonusManagment with the day's coins and diamonds, twice each,
// a collect control and a double-reward control), and the home screen's free-coin and free-diamond video
// buttons. Runs after the front-end section.
#pragma once

#include "scenes/scene_parts.h"

void BuildRewardsSection(DressUpParts& parts);
