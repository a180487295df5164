// The daily bonus: at most once per 24 hours, at start-up, a popup offers the coins and diamonds of the
// current day of a seven-day cycle (the remote "dailyReward" table). Collecting grants them, a rewarded
// video grants twice them; either way the cycle moves on a day and the popup closes itself.
//
// The check runs once, when the component first runs (its daily-reward object is shown a second after the
// home screen). The last popup's time is kept under "TargetDate" in the en-US form and compared with the
// device's clock. A table that is not seven whole days, or a "TargetDate" that does not read as a date,
// gives one log line and no popup; an unreadable date is replaced by the current time so that the bonus
// comes back 24 hours later.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "rewards/daily_reward_data.h"

class DailyBonusManagment : public Component {
 public:
  static inline Ref<DailyBonusManagment> Inst;

  Ref<GameObject> DailyPopup;
  // Plays "DailyPopupClose".
  Ref<Animator> popup;
  std::vector<Dailyreward> dailyreward;
  Ref<Text> Coin, Coinx2;
  Ref<Text> Diamond, Diamondx2;

  void Awake() override { Inst = this; }
  // The check, the table and the labels (nothing without network reachability).
  void Start() override;

  // Shows the popup when at least 24 hours have passed since "TargetDate" (and moves it to now).
  void DayCheck();
  // Grants the day's reward / twice it, moves the cycle on and closes the popup.
  void CollectReward();
  void Donex2Reward();
  // Asks for the video of the doubled reward; the popup stays until it is earned.
  void Collect2xReward();
  // Waits 1 s, plays "DailyPopupClose", waits 0.2 s and hides the popup.
  Routine ClosePopup();

 private:
  void Grant(int32_t times);
  // "Totalday", kept within the cycle.
  int32_t CycleDay() const;
  bool tableRead_ = false;
  bool closing_ = false;
};
