/*
 * Fills and opens the achievements and leaderboard screens for the local game service. The
 * component makes itself that service's presenter on waking and withdraws when destroyed; in
 * between, the service calls the two Present methods. Each fills the widgets first and shows its
 * screen last, skipping references left unset.
 */
#include "social/game_services_screens.h"

#include <string>

#include "platform/engine/registry.h"
#include "social/gpgs_ids.h"
#include "social/play_games_script.h"

void GameServicesScreens::Awake() {
  if (LocalGameServices* local = GameServices::Local()) local->SetPresenter(this);
}

void GameServicesScreens::OnDestroy() {
  if (LocalGameServices* local = GameServices::Local()) local->SetPresenter(nullptr);
}

void GameServicesScreens::PresentAchievements(const std::vector<AchievementRecord>& achievements) {
  const auto& all = GPGSIds::All();
  // Rows pair with achievements by index, so the shorter list ends the loop and surplus rows keep
  // what they showed.
  for (size_t i = 0; i < all.size() && i < rows.size(); ++i) {
    const AchievementRecord* record = nullptr;
    for (const AchievementRecord& a : achievements)
      if (a.id == *all[i].id) record = &a;
    // An achievement without a record counts as locked, so `record` is never null where the unlock
    // time is read below. A level count of 9 gives "complete 10 levels".
    const bool unlocked = record && record->unlocked;
    Row& row = rows[i];
    if (row.title) row.title->text = all[i].title;
    if (row.state)
      row.state->text = unlocked ? "Unlocked " + record->unlockedAt
                                 : "Locked - complete " + std::to_string(all[i].levelCount + 1) + " levels";
    if (row.badge) row.badge->sprite = unlocked ? unlockedBadge : lockedBadge;
  }
  if (AchievementsScreen) AchievementsScreen->SetActive(true);
}

void GameServicesScreens::PresentLeaderboard(const std::string& leaderboardId,
                                             const std::vector<ScoreRecord>& scores) {
  const std::string name = PlayGamesScript::inst ? PlayGamesScript::inst->leaderboardName : leaderboardId;
  if (LeaderboardTitle) LeaderboardTitle->text = name;
  std::string entries;
  int rank = 1;
  // Scores are numbered in the order given, with no sorting here: the first gets 1.
  for (const ScoreRecord& s : scores)
    entries += std::to_string(rank++) + ". " + s.playerName + "  " + std::to_string(s.score) + "\n";
  if (LeaderboardEntries) LeaderboardEntries->text = entries.empty() ? "No scores yet" : entries;
  if (LeaderboardScreen) LeaderboardScreen->SetActive(true);
}

REGISTER_TYPE(GameServicesScreens) {
  type.Field("AchievementsScreen", &GameServicesScreens::AchievementsScreen);
  type.Field("LeaderboardScreen", &GameServicesScreens::LeaderboardScreen);
  type.Field("LeaderboardTitle", &GameServicesScreens::LeaderboardTitle);
  type.Field("LeaderboardEntries", &GameServicesScreens::LeaderboardEntries);
}
