/*
 * Offers the daily coins and diamonds at start-up and pays them out. Start reads the table, lets
 * DayCheck decide on the popup and fills the labels; the plain and the doubled collection both end
 * in Grant, which pays, moves the stored cycle day on and starts ClosePopup. Grant works only
 * after Start has set tableRead_, and closing_ blocks it from one collection until the popup is
 * hidden. Date and cycle day are stored separately, so a popup left uncollected uses up its 24
 * hours but not its cycle day.
 */
#include "rewards/daily_bonus_managment.h"

#include "ads/ad_manager.h"
#include "platform/device/device.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace {
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
}  // namespace

void DailyBonusManagment::Start() {
  if (!Device::Current().IsReachable()) return;
  const std::string text = Keys::DailyReward().Get();
  Log::Write("----- " + text);
  DailyRewardData table;
  std::string error;
  if (!DailyRewardData::Parse(text, &table, &error)) {
    // Checked before the date, so a later launch with a good table still finds the bonus due.
    Log::Write("Daily bonus: the \"dailyReward\" table is unusable (" + error +
               "); no daily bonus this time");
    return;
  }
  dailyreward = std::move(table.dailyreward);
  tableRead_ = true;
  DayCheck();
  // The index is in range because Parse accepts no table with fewer than seven entries and
  // CycleDay gives 0 to 6.
  const Dailyreward& day = dailyreward[static_cast<size_t>(CycleDay())];
  if (Coin) Coin->text = std::to_string(day.coin);
  // Doubled in 64 bits, since an amount may be as high as 2^31 - 1 and twice that does not fit an
  // int32_t.
  if (Coinx2) Coinx2->text = std::to_string(2 * static_cast<int64_t>(day.coin));
  if (Diamond) Diamond->text = std::to_string(day.diamond);
  if (Diamondx2) Diamondx2->text = std::to_string(2 * static_cast<int64_t>(day.diamond));
}

void DailyBonusManagment::DayCheck() {
  const TextKey target = Keys::TargetDate();
  const DateTime now = Device::Current().Now();
  // Without a stored date, as on a first run, the current time is noted at the end and no popup
  // shows.
  if (target.Exists()) {
    const std::string stored = target.Get();
    const std::optional<DateTime> last = DateTime::ParseUs(stored);
    if (!last) {
      Log::Write("Daily bonus: \"TargetDate\" holds \"" + stored +
                 "\", not a date; no popup, and the next one comes 24 hours from now");
      target.Set(now.FormatUs());
      return;
    }
    // Whole days from now to the stored time, truncated toward zero: 0 or more means less than 24 hours
    // have passed (or the stored time lies ahead, after the clock was set back).
    const int64_t days = (*last - now) / kSecondsPerDay;
    Log::Write("Daily bonus: " + std::to_string(days) + " days");
    // After 30 hours the sum is -108000 / 86400 = -1 and the popup shows; after 23 hours it is 0
    // and stops here. The stored time is left alone, so launches in between do not restart the
    // wait.
    if (days >= 0) return;
    if (DailyPopup) DailyPopup->SetActive(true);
  }
  target.Set(now.FormatUs());
}

int32_t DailyBonusManagment::CycleDay() const {
  const int32_t day = Keys::Totalday().Get();
  // A value outside the cycle is only read as 0 here; the stored one stays until Grant writes day
  // 1 over it.
  if (day >= 0 && day < DailyRewardData::kCycleDays) return day;
  Log::Write("Daily bonus: \"Totalday\" holds " + std::to_string(day) + ", outside the week; day 0 it is");
  return 0;
}

void DailyBonusManagment::CollectReward() {
  Grant(1);
}

void DailyBonusManagment::Donex2Reward() {
  Grant(2);
}

void DailyBonusManagment::Grant(int32_t times) {
  // Without a table (no network at the first run, or a bad one) there is no reward to grant, and a second
  // tap while the popup closes must not grant the day again.
  if (!tableRead_ || closing_) {
    Log::Write("Daily bonus: nothing to collect now");
    return;
  }
  const int32_t d = CycleDay();
  const Dailyreward& day = dailyreward[static_cast<size_t>(d)];
  const int32_t coins = times == 2 ? SaturatingAdd(day.coin, day.coin) : day.coin;
  const int32_t diamonds = times == 2 ? SaturatingAdd(day.diamond, day.diamond) : day.diamond;
  if (CoinManager::Instance) CoinManager::Instance->AddCoins(coins);
  if (DiamondManager::Instance) DiamondManager::Instance->AddDiamond(diamonds);
  // Day 2 is followed by day 3, and day 6 wraps round to day 0.
  Keys::Totalday().Set(d == DailyRewardData::kCycleDays - 1 ? 0 : d + 1);
  closing_ = true;
  StartCoroutine(ClosePopup());
}

// Grants nothing itself: the key "DailyReward" comes back through VideoRewardStep::Reward, which
// calls Donex2Reward and does not read the two zeros.
void DailyBonusManagment::Collect2xReward() {
  if (AdManager::inst)
    AdManager::inst->OnShowRewardAds("DailyReward", 0, 0);
  else
    Log::Write("Daily bonus: no ad facade for the video");
}

Routine DailyBonusManagment::ClosePopup() {
  co_await Wait(1.0);
  if (popup) popup->Play("DailyPopupClose");
  co_await Wait(0.2);
  if (DailyPopup) DailyPopup->SetActive(false);
  closing_ = false;
}

REGISTER_TYPE(DailyBonusManagment) {
  type.Instance("Inst", &DailyBonusManagment::Inst);
  type.Field("DailyPopup", &DailyBonusManagment::DailyPopup);
  type.Field("popup", &DailyBonusManagment::popup);
  type.Field("dailyreward", &DailyBonusManagment::dailyreward);
  type.Field("Coin", &DailyBonusManagment::Coin);
  type.Field("Coinx2", &DailyBonusManagment::Coinx2);
  type.Field("Diamond", &DailyBonusManagment::Diamond);
  type.Field("Diamondx2", &DailyBonusManagment::Diamondx2);
  type.Op("DayCheck", &DailyBonusManagment::DayCheck);
  type.Op("CollectReward", &DailyBonusManagment::CollectReward);
  type.Op("Collect2xReward", &DailyBonusManagment::Collect2xReward);
  type.Op("Donex2Reward", &DailyBonusManagment::Donex2Reward);
}

REGISTER_TYPE(Dailyreward) {
  type.Field("coin", &Dailyreward::coin);
  type.Field("diamond", &Dailyreward::diamond);
}
