/*
 * Covers what follows the judgement: the reward, the star animation, going on to the next level,
 * restarting, the dances and the typed text. OpenResult writes a score into the store and
 * activates the result panel, which works out reward and stars at that moment, so scores and star
 * ratings have to be set before it. The tests then run simulated time to watch the timed effects.
 * Stored keys, PlayerData and the coin and diamond balances carry over from one case to the next
 * within a test.
 */
#include <string>

#include "ads/admob_manger.h"
#include "ads/facebook_ads_manager.h"
#include "ads/submit_look_hook.h"
#include "levels/dance_manager.h"
#include "levels/game_loop_fixture.h"
#include "levels/text_aminiamtion.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"

namespace {

class ResultTest : public GameLoopTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because StartLevel and the cloth manager used below depend on
    // the scene it prepares.
    GameLoopTest::SetUp();
    StartLevel(0, 0);
    // Taken by reference, so the rewards are changed in the manager's own bundle. With 1000 coins,
    // one percent of the score is worth 10.
    ClothBundle& bundle = ClothManager::inst->allClothAssets[0].clothBundles[0];
    bundle.Coin = 1000;
    bundle.Diamond = 10;
  }
  // The judge's result of level 0 of category 0, then the result panel opening.
  void OpenResult(int32_t score) {
    // Stores the score directly, so a test can try values that four slots cannot give, such as 74.
    Keys::LevelJudged(0, 0).Set("true");
    Keys::LevelPercentage(0, 0).Set(score);
    submitPanel->SetActive(false);
    submitPanel->SetActive(true);
  }
  int32_t Coins() { return CoinManager::Instance->Coins(); }
  int32_t Diamonds() { return DiamondManager::Instance->Diamond(); }
  std::string Label(const Ref<Text>& t) { return t->text; }
};

TEST_F(ResultTest, TheRewardFollowsTheScore) {
  struct Case {
    int32_t score, coins, diamonds;
  };
  // Coins are the score's share of 1000 but at least 500: 74 gives 740, while 0 and 50 both give
  // 500. Diamonds are all or nothing, with the limit between 74 and 75.
  const Case cases[] = {{0, 500, 0}, {50, 500, 0}, {75, 750, 10}, {100, 1000, 10}, {74, 740, 0}};
  for (const Case& c : cases) {
    // The balances grow from case to case, so each reward is measured as a difference.
    const int32_t coinsBefore = Coins(), diamondsBefore = Diamonds();
    OpenResult(c.score);
    EXPECT_EQ(result->coin, c.coins) << c.score;
    EXPECT_EQ(result->Diamond, c.diamonds) << c.score;
    EXPECT_EQ(Coins() - coinsBefore, c.coins) << c.score;
    EXPECT_EQ(Diamonds() - diamondsBefore, c.diamonds) << c.score;
    EXPECT_EQ(Label(result->Txt_Coin), std::to_string(c.coins));
    EXPECT_EQ(Label(result->Txt_Coin_2x), std::to_string(2 * c.coins));
    EXPECT_EQ(Label(result->Txt_Diamond), std::to_string(c.diamonds));
    EXPECT_EQ(Label(result->Txt_Diamond_2x), std::to_string(2 * c.diamonds));
    EXPECT_TRUE(result->RewardBtn->IsActiveSelf());
    EXPECT_FALSE(result->Compliment_text->text.empty());
  }
  // The doubling video asks for exactly this result's reward.
  OpenResult(50);
  EXPECT_TRUE(AsksForAd("rewarded video", [&] { result->DoubleRewar(); }));
}

TEST_F(ResultTest, TheStarCountAveragesTheJudgedStars) {
  struct Case {
    int32_t dress, top, bottom, hair, shoes, eye, stars;
  };
  // Ratings go up to 5, but the result stays within the three star objects: a dress look of fives
  // gives 2, a top and bottom look of fives gives 3.
  const Case cases[] = {
      {5, 0, 0, 5, 5, 5, 2}, {5, 0, 0, 5, 5, 0, 2}, {0, 5, 5, 5, 5, 5, 3}, {3, 0, 0, 2, 1, 1, 1}};
  for (const Case& c : cases) {
    // Sets all six ratings in each case, since they are shared and a value left from the previous
    // row would change the count.
    PlayerData::Dress_Star = c.dress;
    PlayerData::Top_Star = c.top;
    PlayerData::Bottom_Star = c.bottom;
    PlayerData::Hair_Star = c.hair;
    PlayerData::Shoes_Star = c.shoes;
    PlayerData::Eye_Star = c.eye;
    OpenResult(100);
    EXPECT_EQ(result->tempStar, c.stars);
    EXPECT_EQ(PlayerData::TotalStar, c.stars);
  }
  // Without a dress or a top and bottom the last count stays.
  PlayerData::Dress_Star = 0;
  PlayerData::Top_Star = 0;
  OpenResult(100);
  // The 1 was left by the last row of the table.
  EXPECT_EQ(result->tempStar, 1);
}

TEST_F(ResultTest, StarsFillOneEveryEightTenthsOfASecondAndOnlyThoseThatExist) {
  PlayerData::Dress_Star = 5;
  PlayerData::Hair_Star = PlayerData::Shoes_Star = PlayerData::Eye_Star = 5;
  OpenResult(100);
  ASSERT_EQ(result->tempStar, 2);
  // 0.78 seconds stops just short of the first step at 0.8. The next runs reach 0.83 and 1.63,
  // just past the first and the second step.
  Run(0.78);
  EXPECT_FALSE(result->Star[0]->IsActiveSelf());
  Run(0.05);
  EXPECT_TRUE(result->Star[0]->IsActiveSelf());
  EXPECT_FALSE(result->Star[1]->IsActiveSelf());
  Run(0.8);
  EXPECT_TRUE(result->Star[1]->IsActiveSelf());
  EXPECT_FALSE(result->Star[2]->IsActiveSelf());
  // A count beyond the star objects shows the three there are.
  result->FillStar(7);
  // Seven steps of 0.8 seconds take 5.6, so this run outlasts the whole requested count.
  Run(6);
  for (const Ref<GameObject>& star : result->Star) EXPECT_TRUE(star->IsActiveSelf());
}

TEST_F(ResultTest, WhileBothInterstitialsShowTheStarsWaitForTheAdapters) {
  PlayerData::Dress_Star = PlayerData::Hair_Star = PlayerData::Shoes_Star = PlayerData::Eye_Star = 5;
  // Both flags together hold the stars back when the panel opens. They are static, so they are
  // cleared at the end to keep later tests from waiting too.
  AdmobManger::isInterShow = true;
  FacebookAdsManager::isInterShow = true;
  OpenResult(100);
  Run(2);
  EXPECT_FALSE(result->Star[0]->IsActiveSelf());
  // The hook starts the filling that the panel held back; the first star follows 0.8 seconds
  // later.
  SubmitLookHook::Current().FillStar(PlayerData::TotalStar);
  Run(0.85);
  EXPECT_TRUE(result->Star[0]->IsActiveSelf());
  AdmobManger::isInterShow = false;
  FacebookAdsManager::isInterShow = false;
}

TEST_F(ResultTest, GoingOnPlaysTheNextLevelOrOpensTheMapAtANewCategory) {
  struct Case {
    int32_t count, category;
    bool map;
    int32_t level;
  };
  // Counts 10 and 80 end a category and lead to the map. 14 and 3 lie inside one and go on to
  // levels 4 and 3.
  const Case cases[] = {{10, 0, true, 0}, {14, 1, false, 4}, {80, 7, true, 9}, {3, 0, false, 3}};
  for (const Case& c : cases) {
    // Unlocks no further than the current category, so at a count of 10 category 1 is newly
    // reached.
    for (int n = 0; n < 8; ++n) Keys::CategoryUnlocked(n).Set(n <= c.category ? "true" : "false");
    Keys::TotalPairCount().Set(c.count);
    PlayerData::CurrentCatIndex = c.category;
    // In a map case the index already holds the expected level and has to survive. In a play case
    // the 9 must be replaced by the count modulo 10.
    PlayerData::CurentPairIndex = c.map ? c.level : 9;
    submitPanel->SetActive(true);
    readyPanel->SetActive(true);
    PlayPanel()->SetActive(false);
    levelPanel->SetActive(false);
    result->StartPlay();
    EXPECT_EQ(levelPanel->IsActiveSelf(), c.map) << c.count;
    EXPECT_EQ(PlayPanel()->IsActiveSelf(), !c.map) << c.count;
    EXPECT_FALSE(submitPanel->IsActiveSelf()) << c.count;
    EXPECT_FALSE(readyPanel->IsActiveSelf()) << c.count;
    EXPECT_EQ(PlayerData::CurentPairIndex, c.level) << c.count;
    EXPECT_EQ(PlayerData::CurrentCatIndex, c.category) << c.count;
    // A count of 10 opens category 1; at 80 nothing is stored (there is no ninth category).
    if (c.count == 10) {
      EXPECT_TRUE(Keys::CategoryUnlocked(1).IsTrue());
    }
    if (c.count == 80) {
      EXPECT_FALSE(Keys::CategoryUnlocked(8).Exists());
    }
  }
}

// A restart takes back only a completion that its own result counted: after a lower score the levels done
// before stay done.
TEST_F(ResultTest, ARestartLowersTheCountOnlyAfterTheResultThatRaisedIt) {
  Keys::LevelDone(0, 0).Set("true");
  Keys::TotalPairCount().Set(15);
  OpenResult(100);
  // Restart runs inside this check, so the expectations below depend on it as well as the ad
  // request.
  EXPECT_TRUE(AsksForAd("interstitial", [&] { result->Restart(); }));
  EXPECT_EQ(Keys::TotalPairCount().Get(), 14);
  EXPECT_EQ(Keys::LevelJudged(0, 0).Get(), "false");
  EXPECT_EQ(Keys::LevelPercentage(0, 0).Get(), 0);
  // The count drops, but the done key stays.
  EXPECT_TRUE(Keys::LevelDone(0, 0).IsTrue());

  OpenResult(75);
  EXPECT_TRUE(AsksForAd("interstitial", [&] { result->Restart(); }));
  // A score of 75 had not raised the count, so this restart leaves it at 14.
  EXPECT_EQ(Keys::TotalPairCount().Get(), 14);
  EXPECT_EQ(Keys::LevelPercentage(0, 0).Get(), 0);
  // A second restart of the same result takes nothing more.
  OpenResult(100);
  result->Restart();
  result->Restart();
  EXPECT_EQ(Keys::TotalPairCount().Get(), 13);
}

TEST_F(ResultTest, TheRestartControlDressesTheSameLevelAgain) {
  OpenResult(50);
  readyPanel->SetActive(true);
  Wear(WardrobeCategory::Dress, 2);
  // Uses the button rather than calling Restart, because the panel changes are checked here too.
  submitPanel->FindChild("Card/RestartButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(submitPanel->IsActiveSelf());
  EXPECT_FALSE(readyPanel->IsActiveSelf());
  EXPECT_TRUE(PlayPanel()->IsActiveSelf());
  EXPECT_FALSE(controller->Dress->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(PlayerData::CurentPairIndex, 0);
}

TEST_F(ResultTest, ResetDollStandsHerInTheIdlePoseAtTheResultPlacement) {
  result->ResetDoll();
  EXPECT_EQ(result->Doll_anim->CurrentState(), "Idle_Pose");
  // The result placement differs from the 5.56 at which a level start puts her.
  EXPECT_NEAR(doll->GetTransform()->localPosition.x, 5.0f, 1e-5f);
  EXPECT_NEAR(doll->GetTransform()->localPosition.z, -9.0f, 1e-5f);
}

TEST_F(ResultTest, DancesCycleAndEachEndsInTheIdlePose) {
  // The result panel is still closed here, so the search has to include inactive objects.
  auto* floor = submitPanel->GetComponentInChildren<DanceManager>(true);
  ASSERT_NE(floor, nullptr);
  ASSERT_GE(floor->animationClip.size(), 3u);
  // Both lists are cut to the same three entries because they are read by the same index: the
  // state name here, its length there.
  floor->animationClip.resize(3);
  floor->Clip.resize(3);
  submitPanel->SetActive(true);
  Animator* animator = floor->animatorController.get();
  for (int tap = 0; tap < 4; ++tap) {
    floor->ChangeDance();
    EXPECT_EQ(animator->CurrentState(), floor->animationClip[static_cast<size_t>(tap % 3)]);
    // Runs just past the end of the clip, when she has to be back in the idle pose at the level
    // placement.
    Run(floor->Clip[static_cast<size_t>(tap % 3)]->length + 0.05);
    EXPECT_EQ(animator->CurrentState(), "Idle_Pose") << tap;
    EXPECT_NEAR(doll->GetTransform()->localPosition.x, 5.56f, 1e-5f);
  }
}

TEST_F(ResultTest, TheTypewriterPrintsOneCharacterPerStepOnce) {
  auto* typewriter = submitPanel->GetComponentInChildren<TextAminiamtion>(true);
  ASSERT_NE(typewriter, nullptr);
  // Text and speed are set before the activation that starts the typing.
  typewriter->textEntered = "Wow";
  typewriter->Speed = 0.1f;
  submitPanel->SetActive(true);
  Frame();
  Frame();
  // Building a string from c_str stops at the first null character, so only the printed part is
  // compared. The finished text is compared whole.
  EXPECT_EQ(std::string(typewriter->uiText->text.c_str()), "W");
  Run(0.12);
  EXPECT_EQ(std::string(typewriter->uiText->text.c_str()), "Wo");
  Run(0.3);
  EXPECT_EQ(typewriter->uiText->text, "Wow");
  EXPECT_TRUE(typewriter->isstart);
  EXPECT_FALSE(typewriter->isPrint);
}

}  // namespace
