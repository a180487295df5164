/*
 * Turns one number, the count of finished levels, into the state of the whole map. OnEnable copies
 * the stored count into PairCount and UnlockCat works from that copy, while StartPlay reads the
 * store afresh. StartPlay hands its choice on through the two indices in PlayerData, which it sets
 * before the category's pack is shown.
 */
#include "levels/level_manager.h"

#include <string>

#include "ads/ad_manager.h"
#include "frontend/carousel/scroll_snap_rect.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"
#include "state/player_data.h"
#include "state/stored_keys.h"

namespace {

// Null for an index outside the list as well as for an unset entry, so lists shorter than the
// eight categories are simply skipped.
template <class T>
T* At(const std::vector<Ref<T>>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

// Does nothing until the carousel has an instance and isStart is true, so the map can open before
// the carousel is ready.
void GlideTo(int32_t page) {
  if (ScrollSnapRect::isStart && ScrollSnapRect::inst) ScrollSnapRect::inst->LerpToPage(page);
}

}  // namespace

void LevelManager::OnEnable() {
  Keys::CategoryUnlocked(0).Set("true");
  PairCount = Keys::TotalPairCount().Get();
  for (int32_t n = 0; n < kCategories; ++n)
    if (GameObject* lock = At(Level_Lock, n)) lock->SetActive(!Keys::CategoryUnlocked(n).IsTrue());
  if (GameObject* banner = AllCompleteBanner.get()) banner->SetActive(PairCount >= kLevels);
  UnlockCat();
}

void LevelManager::UnlockCat() {
  // A category counts as finished when its last level, index 9, is done.
  for (int32_t n = 0; n < kCategories; ++n)
    if (Keys::LevelDone(n, kLevelsPerCategory - 1).IsTrue())
      if (Text* counter = At(Level_Counter, n)) {
        counter->text = "Level - 10/10";
        counter->GetGameObject()->SetActive(true);
      }
  if (PairCount <= 9) {
    Keys::CategoryUnlocked(0).Set("true");
    if (Text* counter = At(Level_Counter, 0)) counter->text = "Level - " + std::to_string(PairCount) + "/10";
    GlideTo(0);
  }
  for (int32_t n = 1; n < kCategories; ++n) {
    // Each category owns ten counts: 23 falls in 20 to 29, so n = 2 shows "Level - 3/10" and
    // glides to page 2. A count of 80 matches no category, and only the finished counters are set.
    if (PairCount < 10 * n || PairCount > 10 * n + 9) continue;
    Keys::CategoryUnlocked(n).Set("true");
    if (Text* counter = At(Level_Counter, n)) {
      counter->text = "Level - " + std::to_string(PairCount - 10 * n) + "/10";
      counter->GetGameObject()->SetActive(true);
    }
    GlideTo(n);
  }
}

void LevelManager::StartPlay(int32_t index) {
  if (index < 0 || index >= kCategories) {
    Log::Write("LevelManager: no level category " + std::to_string(index) + " (there are 8)");
    return;
  }
  const int32_t c = Keys::TotalPairCount().Get();
  // Every level done: there is no next level to play, and the map says so with its banner.
  if (c >= kLevels) {
    Log::Write("LevelManager: every level is complete; nothing to start");
    if (GameObject* banner = AllCompleteBanner.get()) banner->SetActive(true);
    return;
  }
  // A bad index or a full count has already returned above, so such a tap asks for no ad.
  if (Keys::MainTutorial().IsTrue() && AdManager::inst) AdManager::inst->OnShowInterstitial();
  if (Keys::CategoryUnlocked(index).IsTrue())
    if (GameObject* play = PlayPanel.get()) play->SetActive(true);
  PlayerData::CurrentCatIndex = index;
  // The category comes from the tap but the level inside it from the count: 23 gives pair index 3
  // and logs "Level_3", whichever category was tapped. The logged number is the tier counted from
  // 1.
  for (int32_t t = 0; t < kCategories; ++t)
    if (c >= 10 * t && c <= 10 * t + 9) {
      PlayerData::CurentPairIndex = c - 10 * t;
      LogLevelUpEvent(t + 1);
    }
  // Every pack is hidden first, so the one left from an earlier category does not stay up beside
  // the new one.
  for (const Ref<GameObject>& pack : Pairpack)
    if (pack) pack->SetActive(false);
  if (GameObject* pack = At(Pairpack, index)) pack->SetActive(true);
  if (GameObject* panel = LevelPanel.get()) panel->SetActive(false);
}

void LevelManager::LogLevelUpEvent(int32_t level) {
  const std::string name = "Level_" + std::to_string(level);
  Analytics::LogEvent(name, {{Analytics::kParameterLevel, name}});
}

REGISTER_TYPE(LevelManager) {
  type.Field("Level_Counter", &LevelManager::Level_Counter);
  type.Field("Level_Lock", &LevelManager::Level_Lock);
  type.Field("PlayPanel", &LevelManager::PlayPanel);
  type.Field("LevelPanel", &LevelManager::LevelPanel);
  type.Field("Pairpack", &LevelManager::Pairpack);
  type.Field("PairCount", &LevelManager::PairCount);
  type.Field("AllCompleteBanner", &LevelManager::AllCompleteBanner);
  type.Op("UnlockCat", &LevelManager::UnlockCat);
  type.Op("StartPlay", &LevelManager::StartPlay);
  type.StaticOp("LogLevelUpEvent", &LevelManager::LogLevelUpEvent);
}
