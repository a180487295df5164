// The level map: one page per level category with its lock overlay and its counter "Level - n/10". Opening
// it unlocks category 0 and refreshes locks and counters from the level count "TotalPairCount"; tapping a
// category starts the next level (level count c: level c - 10t of tier t = c / 10) and opens the play
// panel. With every level done (count 80) it shows that all levels are complete and a tap starts nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class LevelManager : public Component {
 public:
  static constexpr int32_t kCategories = 8;
  static constexpr int32_t kLevelsPerCategory = 10;
  static constexpr int32_t kLevels = kCategories * kLevelsPerCategory;

  std::vector<Ref<Text>> Level_Counter;
  std::vector<Ref<GameObject>> Level_Lock;
  Ref<GameObject> PlayPanel;
  Ref<GameObject> LevelPanel;
  std::vector<Ref<GameObject>> Pairpack;
  int32_t PairCount = 0;
  // Shown while every level is complete (level count 80); hidden otherwise.
  Ref<GameObject> AllCompleteBanner;

  // The map opens: category 0 unlocked, lock overlays from the stored flags, then UnlockCat.
  void OnEnable() override;
  // Counters of finished categories, then the running category: its flag, counter and carousel page.
  void UnlockCat();
  // Starts the next level in level category `index` (0 to 7).
  void StartPlay(int32_t index);
  // Sends "Level_" + level with the parameter "level" of the same text.
  static void LogLevelUpEvent(int32_t level);
};
