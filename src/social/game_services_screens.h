// The desktop's game-services screens, drawn by the game for the local stand-in: the achievements screen
// (each of the eight with its title, what unlocks it and its state with the unlock time) and the
// leaderboard screen "DressupScore" (the local player's best score, if any was ever posted).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/services/game_services.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

class GameServicesScreens : public Component, public GameServicesPresenter {
 public:
  struct Row {
    Ref<Text> title, state;
    Ref<Image> badge;
  };

  Ref<GameObject> AchievementsScreen, LeaderboardScreen;
  std::vector<Row> rows;  // one per achievement, in GPGSIds order
  Ref<Text> LeaderboardTitle, LeaderboardEntries;
  SpritePtr unlockedBadge, lockedBadge;

  // Becomes the local stand-in's presenter.
  void Awake() override;
  void OnDestroy() override;

  void PresentAchievements(const std::vector<AchievementRecord>& achievements) override;
  void PresentLeaderboard(const std::string& leaderboardId, const std::vector<ScoreRecord>& scores) override;
};
