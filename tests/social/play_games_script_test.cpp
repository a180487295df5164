// The game's link to game services over the local stand-in: the sign-in fills the player's profile and
// keeps the identity, a report made while signed out is lost (not kept for later), an achievement unlocks
// once and keeps the time of that first unlock, across launches, and the services' screens open only for
// a signed-in player.
#include "social/play_games_script.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/services/game_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "support/game_state_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWeek = "CgkI_week";
constexpr const char* kStar = "CgkI_star";

class RecordingPresenter : public GameServicesPresenter {
 public:
  void PresentAchievements(const std::vector<AchievementRecord>& achievements) override {
    shownAchievements = achievements;
    ++achievementScreens;
  }
  void PresentLeaderboard(const std::string& leaderboardId, const std::vector<ScoreRecord>& scores) override {
    shownBoard = leaderboardId;
    shownScores = scores;
  }
  int achievementScreens = 0;
  std::vector<AchievementRecord> shownAchievements;
  std::string shownBoard;
  std::vector<ScoreRecord> shownScores;
};

class PlayGamesScriptTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "velvetine-gpgs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    mark = Log::NextSequence();
    UseServices(false);
  }
  void TearDown() override {
    if (services) services->Flush();
    GameStateTest::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The game started again on the same store and data folder: nothing of the last run lives on.
  void NextLaunch() {
    services->Flush();
    Relaunch();
    UseServices(false);
  }

  // A fresh stand-in on the test's data folder, signed out.
  void UseServices(bool signInFails) {
    if (services) services->Flush();
    LocalGameServicesOptions options;
    options.dataDir = dir;
    options.achievements = {{"achievement_wedding_week", kWeek}, {"achievement_wedding_star", kStar}};
    options.displayName = "Zerafine";
    options.now = [this] { return clock; };
    auto local = std::make_unique<LocalGameServices>(std::move(options));
    services = local.get();
    services->SetPresenter(&presenter);
    services->SetSignInFails(signInFails);
    UseGameServices(std::move(local));
  }

  // The game's object with its two name labels and two pictures, started like the first scene starts it.
  PlayGamesScript* Launch() {
    PlayGamesScript* script = nullptr;
    LoadScene([&] {
      GameObject* obj = GameObject::Create("PlayGamesScript");
      script = obj->AddComponent<PlayGamesScript>();
      script->UserName1 = GameObject::Create("Name1", obj)->AddComponent<Text>();
      script->UserName2 = GameObject::Create("Name2", obj)->AddComponent<Text>();
      script->profilepic1 = GameObject::Create("Pic1", obj)->AddComponent<Image>();
      script->profilepic2 = GameObject::Create("Pic2", obj)->AddComponent<Image>();
      script->userDefultPic = MakeSprite("Default", 4, 4);
    });
    Frame();
    Frame();
    return script;
  }

  const AchievementRecord& Record(const char* id) {
    for (const AchievementRecord& a : services->Achievements())
      if (a.id == id) return found = a;
    ADD_FAILURE() << "no achievement " << id;
    return found;
  }

  std::string dir;
  uint64_t mark = 0;
  std::string clock = "12/23/2026 6:00:00 PM";
  LocalGameServices* services = nullptr;
  RecordingPresenter presenter;
  AchievementRecord found;
};

TEST_F(PlayGamesScriptTest, SigningInFillsTheProfileAndTheIdentityIsKeptAcrossLaunches) {
  PlayGamesScript* script = Launch();
  ASSERT_EQ(PlayGamesScript::inst.get(), script);
  ASSERT_TRUE(PlayGamesScript::IsInitialized());
  EXPECT_EQ(script->UserName1->text, "Zerafine");
  EXPECT_EQ(script->UserName2->text, "Zerafine");
  EXPECT_EQ(Keys::LoginStatus().Get(), "Google");
  EXPECT_EQ(Keys::UserName().Get(), "Zerafine");
  const std::string id = Keys::UserId().Get();
  EXPECT_EQ(id.size(), 17u) << id;
  EXPECT_EQ(PlayerData::User_Id, id);
  // No avatar address (the default): the default picture at once, nothing downloaded.
  EXPECT_EQ(Keys::UserPic().Get(), "");
  EXPECT_EQ(script->profilepic1->sprite, script->userDefultPic);
  EXPECT_EQ(script->profilepic2->sprite, script->userDefultPic);
  EXPECT_EQ(script->leaderboardID, Settings::Current().leaderboardId);

  // A second copy of the object (the first scene loaded again) goes away; the first stays the instance.
  GameObject* copy = GameObject::Create("PlayGamesScript");
  copy->AddComponent<PlayGamesScript>();
  Frame();
  EXPECT_EQ(PlayGamesScript::inst.get(), script);

  // The next launch signs the same player in.
  NextLaunch();
  Keys::UserId().Set("");
  Launch();
  EXPECT_EQ(Keys::UserId().Get(), id);
}

TEST_F(PlayGamesScriptTest, AFailedSignInLeavesTheProfileAloneAndTheTrophiesControlAsksAgain) {
  UseServices(true);
  PlayGamesScript* script = Launch();
  EXPECT_FALSE(PlayGamesScript::IsInitialized());
  EXPECT_EQ(script->UserName1->text, "");
  EXPECT_FALSE(Keys::LoginStatus().Exists());
  EXPECT_TRUE(LogContains("Game services: sign-in failed"));

  script->ShowLeaderboardsUI();
  EXPECT_EQ(presenter.shownBoard, "") << "a signed-out player saw the leaderboard";
  services->SetSignInFails(false);
  script->ShowAchievementsUI();  // signed out: a sign-in, not the screen
  EXPECT_EQ(presenter.achievementScreens, 0);
  MainThreadQueue::RunPending();
  EXPECT_TRUE(PlayGamesScript::IsInitialized());
  EXPECT_EQ(script->UserName1->text, "Zerafine");
  script->ShowAchievementsUI();
  EXPECT_EQ(presenter.achievementScreens, 1);
  ASSERT_EQ(presenter.shownAchievements.size(), 2u);
  script->AddScoreToLeaderboard(script->leaderboardID, 420);
  script->ShowLeaderboardsUI();
  EXPECT_EQ(presenter.shownBoard, Settings::Current().leaderboardId);
  ASSERT_EQ(presenter.shownScores.size(), 1u);
  EXPECT_EQ(presenter.shownScores[0].score, 420);
  EXPECT_EQ(presenter.shownScores[0].playerName, "Zerafine");
}

TEST_F(PlayGamesScriptTest, AReportWhileSignedOutIsLostNotKeptForLater) {
  UseServices(true);
  Launch();
  PlayGamesScript::UnlockAchievement(kWeek);
  PlayGamesScript::IncrementAchievement(kStar, 3);
  PlayGamesScript::inst->AddScoreToLeaderboard("board", 10);
  EXPECT_TRUE(LogContains("Game services: not signed in; the report for CgkI_week is lost"));
  EXPECT_TRUE(LogContains("Game services: not signed in; the increment of CgkI_star is lost"));
  EXPECT_TRUE(LogContains("Game services: not signed in; the score for board is lost"));

  services->SetSignInFails(false);
  PlayGamesScript::inst->SignIn();
  MainThreadQueue::RunPending();
  ASSERT_TRUE(PlayGamesScript::IsInitialized());
  EXPECT_FALSE(Record(kWeek).unlocked);
  EXPECT_EQ(Record(kStar).steps, 0);
  EXPECT_TRUE(services->Scores("board").empty());
}

TEST_F(PlayGamesScriptTest, AnAchievementUnlocksOnceAndKeepsTheTimeOfThatUnlock) {
  Launch();
  ASSERT_TRUE(PlayGamesScript::IsInitialized());
  PlayGamesScript::UnlockAchievement(kWeek);
  clock = "12/24/2026 9:30:00 AM";
  PlayGamesScript::UnlockAchievement(kWeek);
  PlayGamesScript::UnlockAchievement("CgkI_unknown");
  EXPECT_TRUE(Record(kWeek).unlocked);
  EXPECT_EQ(Record(kWeek).unlockedAt, "12/23/2026 6:00:00 PM");
  EXPECT_FALSE(Record(kStar).unlocked);
  EXPECT_EQ(Record(kStar).unlockedAt, "");
  EXPECT_TRUE(LogContains("Game services: no achievement CgkI_unknown"));
  uint64_t next = 0;
  int unlockLines = 0;
  for (const std::string& line : Log::Since(mark, &next))
    unlockLines += line.find("achievement unlocked achievement_wedding_week") != std::string::npos;
  EXPECT_EQ(unlockLines, 1);

  // The next launch reads the unlock and its time back, and unlocking again still changes nothing.
  NextLaunch();
  EXPECT_TRUE(Record(kWeek).unlocked);
  EXPECT_EQ(Record(kWeek).unlockedAt, "12/23/2026 6:00:00 PM");
  Launch();
  PlayGamesScript::UnlockAchievement(kWeek);
  EXPECT_EQ(Record(kWeek).unlockedAt, "12/23/2026 6:00:00 PM");
}

}  // namespace
