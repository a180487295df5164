/*
 * Checks how the level map turns the stored completion count into locks, counters and the level to
 * play, and what starting a level resets. Eight categories hold ten levels each, so a count of 15
 * stands for level 5 of category 1. Activating the level panel refreshes the map from the stored
 * keys, while StartPlay or a tap on a category page picks the level and moves on to the play
 * panel. The later tests cover the play panel itself: the outfit reset, the poses and the exit
 * popup.
 */
#include <string>

#include "frontend/audio/audio_manager.h"
#include "levels/game_loop_fixture.h"
#include "platform/audio/sound_source.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace {

class LevelMapTest : public GameLoopTest {
 protected:
  void OpenMap() {
    // The map is refreshed on activation, so an open panel is closed first; repeated calls in one
    // test then count as separate openings.
    levelPanel->SetActive(false);
    levelPanel->SetActive(true);
  }
  std::string Counter(int n) { return levelManager->Level_Counter[static_cast<size_t>(n)]->text; }
  bool CounterShown(int n) {
    return levelManager->Level_Counter[static_cast<size_t>(n)]->GetGameObject()->IsActiveSelf();
  }
  bool LockShown(int n) { return levelManager->Level_Lock[static_cast<size_t>(n)]->IsActiveSelf(); }
};

TEST_F(LevelMapTest, ANewInstallationOpensCategoryZeroWithItsCounterAndLocksTheRest) {
  OpenMap();
  // The first opening writes this key itself; the test stores nothing beforehand.
  EXPECT_TRUE(Keys::CategoryUnlocked(0).IsTrue());
  EXPECT_EQ(Counter(0), "Level - 0/10");
  EXPECT_FALSE(LockShown(0));
  for (int n = 1; n < 8; ++n) {
    EXPECT_TRUE(LockShown(n)) << n;
    EXPECT_FALSE(CounterShown(n)) << n;
  }
  EXPECT_FALSE(levelManager->AllCompleteBanner->IsActiveSelf());
}

TEST_F(LevelMapTest, ACategoryReachedNowKeepsItsLockUntilTheNextOpening) {
  // Category n is reached at n times 10 completions, so 20 is just enough for category 2 and too
  // few for category 3.
  Keys::TotalPairCount().Set(20);
  OpenMap();
  // The first opening stores the unlock and shows the counter but leaves the lock up. Only the
  // second opening finds the key already set and hides the lock.
  EXPECT_TRUE(LockShown(2));
  EXPECT_TRUE(Keys::CategoryUnlocked(2).IsTrue());
  EXPECT_EQ(Counter(2), "Level - 0/10");
  EXPECT_TRUE(CounterShown(2));
  OpenMap();
  EXPECT_FALSE(LockShown(2));
  EXPECT_TRUE(LockShown(3));
}

TEST_F(LevelMapTest, AFinishedCategoryShowsTenOfTenEvenAfterTheCountWentDown) {
  // Level 9 is the last of its category, so its done key marks category 3 as finished even though
  // a count of 12 lies below the 30 that reaches it.
  Keys::LevelDone(3, 9).Set("true");
  Keys::TotalPairCount().Set(12);
  OpenMap();
  EXPECT_EQ(Counter(3), "Level - 10/10");
  EXPECT_TRUE(CounterShown(3));
  // 12 completions less the 10 of category 0 leave 2 for category 1.
  EXPECT_EQ(Counter(1), "Level - 2/10");
}

TEST_F(LevelMapTest, StartPlayPicksTheLevelFromTheCountAndSendsTheTierEvent) {
  struct Case {
    int32_t count, tapped, level;
    const char* event;
  };
  // The level is the count modulo 10 and the event number is the count divided by 10, plus 1: 79
  // gives level 9 and Level_8. The two rows with 15 differ only in the tapped category, which
  // shows that level and event follow the count.
  const Case cases[] = {{0, 0, 0, "Level_1"},
                        {15, 1, 5, "Level_2"},
                        {15, 0, 5, "Level_2"},
                        {20, 2, 0, "Level_3"},
                        {79, 7, 9, "Level_8"}};
  for (const Case& c : cases) {
    Keys::TotalPairCount().Set(c.count);
    // Unlocks each category, so that no lock keeps a tapped one from opening the play panel.
    for (int n = 0; n < 8; ++n) Keys::CategoryUnlocked(n).Set("true");
    levelPanel->SetActive(true);
    PlayPanel()->SetActive(false);
    // Emptied for each case, so the size check below sees only the event of this StartPlay.
    AnalyticsEvents().events.clear();
    levelManager->StartPlay(c.tapped);
    EXPECT_EQ(PlayerData::CurrentCatIndex, c.tapped) << c.count;
    EXPECT_EQ(PlayerData::CurentPairIndex, c.level) << c.count;
    ASSERT_EQ(AnalyticsEvents().events.size(), 1u) << c.count;
    EXPECT_EQ(AnalyticsEvents().events[0].name, c.event);
    ASSERT_EQ(AnalyticsEvents().events[0].parameters.size(), 1u);
    EXPECT_EQ(AnalyticsEvents().events[0].parameters[0],
              (std::pair<std::string, std::string>{"level", c.event}));
    EXPECT_TRUE(PlayPanel()->IsActiveSelf());
    EXPECT_FALSE(levelPanel->IsActiveSelf());
    // Only the card pack of the tapped category may be visible.
    for (int n = 0; n < 8; ++n)
      EXPECT_EQ(levelManager->Pairpack[static_cast<size_t>(n)]->IsActiveSelf(), n == c.tapped);
  }
}

TEST_F(LevelMapTest, ALockedCategorySetsTheLevelButOpensNoPlayPanel) {
  Keys::TotalPairCount().Set(3);
  levelPanel->SetActive(true);
  // Called directly, StartPlay records the choice even though the category is locked and no panel
  // opens. The tap in the next test goes through the page's button instead.
  levelManager->StartPlay(4);
  EXPECT_FALSE(PlayPanel()->IsActiveSelf());
  EXPECT_EQ(PlayerData::CurrentCatIndex, 4);
  EXPECT_EQ(PlayerData::CurentPairIndex, 3);
}

TEST_F(LevelMapTest, ATapOnALockedCategoryAnswersWithTheErrorSoundAndKeepsTheMap) {
  auto errorSound = [] {
    for (SounsManager& entry : AudioManager::Inst->sounsManagers)
      if (entry.name == "error") return entry.AudioSource.get();
    // Null when no entry has the name, which the assertion below catches before the source is
    // used. The cast gives both returns one type, as the lambda's deduced return type requires.
    return static_cast<AudioSource*>(nullptr);
  };
  ASSERT_NE(AudioManager::Inst, nullptr);
  ASSERT_NE(errorSound(), nullptr);
  Keys::TotalPairCount().Set(3);
  OpenMap();
  auto tap = [&](int n) {
    levelPanel->FindChild("LevelCarousel/Pages/Category" + std::to_string(n))
        ->GetComponent<Button>()
        ->Click();
  };
  tap(4);
  EXPECT_TRUE(levelPanel->IsActiveSelf()) << "the player was left on an empty screen";
  EXPECT_FALSE(PlayPanel()->IsActiveSelf());
  EXPECT_TRUE(errorSound()->IsPlaying());
  // Silenced here, so the last check proves that the tap on the open category did not start it
  // again.
  errorSound()->Stop();
  tap(0);
  EXPECT_FALSE(levelPanel->IsActiveSelf());
  EXPECT_TRUE(PlayPanel()->IsActiveSelf());
  EXPECT_EQ(PlayerData::CurentPairIndex, 3);
  EXPECT_FALSE(errorSound()->IsPlaying());
}

TEST_F(LevelMapTest, WithEveryLevelDoneATapStartsNothingAndTheBannerSaysSo) {
  // 80 is eight categories of ten levels, so no level is left to play.
  Keys::TotalPairCount().Set(80);
  for (int n = 0; n < 8; ++n) Keys::CategoryUnlocked(n).Set("true");
  // Values that a tap on category 5 would not leave behind, so a write by the tap would show.
  PlayerData::CurrentCatIndex = 2;
  PlayerData::CurentPairIndex = 7;
  OpenMap();
  EXPECT_TRUE(levelManager->AllCompleteBanner->IsActiveSelf());
  levelPanel->FindChild("LevelCarousel/Pages/Category5")->GetComponent<Button>()->Click();
  EXPECT_TRUE(AnalyticsEvents().events.empty());
  EXPECT_EQ(PlayerData::CurrentCatIndex, 2);
  EXPECT_EQ(PlayerData::CurentPairIndex, 7);
  EXPECT_FALSE(PlayPanel()->IsActiveSelf());
  EXPECT_TRUE(levelPanel->IsActiveSelf());
}

TEST_F(LevelMapTest, TheInterstitialIsAskedForOnlyOnceTheTutorialIsDone) {
  // Each call of asked runs StartPlay again and tells whether it requested the ad, so the two
  // checks differ only in the tutorial key.
  auto asked = [&] { return AsksForAd("interstitial", [&] { levelManager->StartPlay(0); }); };
  Keys::MainTutorial().Set("false");  // the fixture starts as a returning player
  EXPECT_FALSE(asked());
  Keys::MainTutorial().Set("true");
  EXPECT_TRUE(asked());
}

TEST_F(LevelMapTest, TheLevelResetDressesHerInTheBaseLayerAndKeepsAJudgedScore) {
  // Puts on items that the level start has to take off again.
  Wear(WardrobeCategory::Dress, 2);
  Wear(WardrobeCategory::Shoes, 1);
  Wear(WardrobeCategory::Hair, 3);
  // Only level 1 is marked as judged. Its 75 survives the start, while the 50 of level 2, a live
  // score without that mark, goes back to 0.
  Keys::LevelJudged(0, 1).Set("true");
  Keys::LevelPercentage(0, 1).Set(75);
  Keys::LevelPercentage(0, 2).Set(50);
  StartLevel(0, 1);
  EXPECT_EQ(Keys::LevelPercentage(0, 1).Get(), 75);
  StartLevel(0, 2);
  EXPECT_EQ(Keys::LevelPercentage(0, 2).Get(), 0);
  EXPECT_FALSE(controller->Dress->GetGameObject()->IsActiveSelf());
  EXPECT_FALSE(controller->Shoes->GetGameObject()->IsActiveSelf());
  EXPECT_TRUE(controller->Bikini_Top->IsActiveSelf());
  EXPECT_TRUE(controller->Bikini_Bottom->IsActiveSelf());
  // Hair has no base layer piece; item 0 takes the place of the hair she wore.
  EXPECT_TRUE(controller->Hairs->ItemList[0]->IsActiveSelf());
  EXPECT_FALSE(controller->Hairs->ItemList[3]->IsActiveSelf());
  // The hair she wears now is the default one, whatever the last level's was.
  EXPECT_EQ(PlayerData::CurrentHair_Index, 0);
  EXPECT_EQ(PlayerData::Dress_Index, -1);
  EXPECT_TRUE(play->DressupTool->IsActiveSelf());
  EXPECT_FALSE(play->MakeupTool->IsActiveSelf());
  EXPECT_TRUE(play->BottomTool[0]->IsActiveSelf());
  EXPECT_FALSE(play->BottomTool[1]->IsActiveSelf());
  EXPECT_EQ(play->Tool[0]->sprite, play->Select);
  EXPECT_EQ(play->Tool[4]->sprite, play->DeSelectImg[4]);
  EXPECT_EQ(play->Dollanimator->CurrentState(), "Idle_Pose");
  EXPECT_NEAR(doll->GetTransform()->localPosition.x, 5.56f, 1e-5f);
}

TEST_F(LevelMapTest, ThePosesCycleInOrderFromTheFirstAfterAReset) {
  StartLevel(0, 0);
  // Checked first because resize would fill a shorter list with empty names. With three poses
  // left, the fourth tap has to return to the first.
  ASSERT_GE(play->animationClips.size(), 3u);
  play->animationClips.resize(3);
  std::vector<std::string> seen;
  for (int tap = 0; tap < 4; ++tap) {
    play->ChangeDollPose();
    seen.push_back(play->Dollanimator->CurrentState());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{play->animationClips[0], play->animationClips[1],
                                            play->animationClips[2], play->animationClips[0]}));
}

TEST_F(LevelMapTest, TheExitPopupClosesAFifteenthOfASecondAfterItsControl) {
  StartLevel(0, 0);
  PlayPanel()->FindChild("ExitButton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(play->ExitPop->IsActiveSelf());
  play->ClosePop();
  // The popup is still open after 0.1 seconds and gone after 0.2, so the two runs bracket the
  // delay.
  Run(0.1);
  EXPECT_TRUE(play->ExitPop->IsActiveSelf());
  Run(0.1);
  EXPECT_FALSE(play->ExitPop->IsActiveSelf());
  // Leaving for the level map.
  PlayPanel()->FindChild("ExitButton")->GetComponent<Button>()->Click();
  play->ExitPop->FindChild("Card/LevelMapButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(PlayPanel()->IsActiveSelf());
  EXPECT_TRUE(levelPanel->IsActiveSelf());
}

}  // namespace
