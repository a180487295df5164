/*
 * Drives the judging of a look from a dressed doll to the recorded result. A test starts a level,
 * puts items on her and opens the ready panel, whose activation rates the categories and fills the
 * star icons. CopmpairPair then records the outcome, and the tests read it back from PlayerData,
 * the stored keys and the level cards. PlayerData and the keys are shared state, so the outfit has
 * to be complete before OpenReady is called. The last test runs the live score over the whole set
 * of levels instead.
 */
#include <string>

#include "levels/game_loop_fixture.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"

namespace {

class JudgeTest : public GameLoopTest {
 protected:
  // Opens the ready panel over the play panel the way the play panel's "Done!" control does.
  void OpenReady() {
    // Scores what she wears at this moment, so PlayerData holds no result of an earlier outfit
    // when the panel opens.
    bar->CheckPair();
    // Switching off first makes the next call a real activation. A panel left open by an earlier
    // OpenReady would otherwise stay active and keep its old ratings.
    readyPanel->SetActive(false);
    readyPanel->SetActive(true);
  }
  std::string Stars(const Ref<GameObject>& icon) {
    return icon->FindChild("Stars")->GetComponent<Text>()->text;
  }
  bool EffectShown(size_t i) { return ready->Psystm[i]->GetGameObject()->IsActiveSelf(); }
};

TEST_F(JudgeTest, APerfectLookGetsFiveStarsPerJudgedCategoryAndCompletesTheLevel) {
  StartLevel(0, 0);
  WearTarget(0, 0);  // dress 1, hair 0, shoes 0, glasses 0
  // One short of 50, so this completion brings the count to exactly 50, where the achievement
  // unlocks.
  Keys::TotalPairCount().Set(49);
  OpenReady();
  for (const Ref<GameObject>* icon :
       {&ready->Icon_Dress, &ready->Icon_Shoes, &ready->Icon_Eye, &ready->Icon_Hair})
    EXPECT_EQ(Stars(*icon), "5/5");
  // A dress look has no separate top or bottom, so their icons stay hidden and their stars stay 0.
  EXPECT_FALSE(ready->Icon_Top->IsActiveSelf());
  EXPECT_FALSE(ready->Icon_Bottom->IsActiveSelf());
  EXPECT_EQ(PlayerData::Top_Star, 0);
  EXPECT_EQ(PlayerData::Bottom_Star, 0);
  EXPECT_TRUE(EffectShown(0));
  EXPECT_EQ(Keys::ParticleV().Get(), 1);

  ready->CopmpairPair();
  EXPECT_EQ(PlayerData::PairPersantage, 100);
  EXPECT_TRUE(Keys::LevelDone(0, 0).IsTrue());
  EXPECT_EQ(Keys::TotalPairCount().Get(), 50);
  EXPECT_TRUE(Unlocked("achievement_zerafine_wedding_day"));
  EXPECT_FALSE(Unlocked("achievement_wedding_star"));
  // Child 5 of the next card in the same category goes off when this level is completed.
  EXPECT_FALSE(Card(0, 1)->Child(5)->IsActiveSelf());
  EXPECT_EQ(CardLabel(0, 0), "100");
  EXPECT_TRUE(submitPanel->IsActiveSelf());
  // The result panel opens while the ready panel stays active; only the celebration is switched
  // off.
  EXPECT_TRUE(readyPanel->IsActiveSelf());
  EXPECT_FALSE(EffectShown(0));
}

TEST_F(JudgeTest, ACompletionAtAnyOtherCountUnlocksNothing) {
  StartLevel(0, 0);
  WearTarget(0, 0);
  // Completing from 50 gives 51, just past the count that unlocks the achievement.
  Keys::TotalPairCount().Set(50);
  OpenReady();
  ready->CopmpairPair();
  EXPECT_EQ(Keys::TotalPairCount().Get(), 51);
  for (const AchievementRecord& a : services->Achievements()) EXPECT_FALSE(a.unlocked) << a.name;
}

TEST_F(JudgeTest, AMissedItemIsRatedAtRandomAndTheScoreCountsTheRest) {
  StartLevel(0, 0);
  WearTarget(0, 0);
  // Dress 3 replaces the target dress 1, so three of four slots still match: 3 / 4 gives 75.
  Wear(WardrobeCategory::Dress, 3);
  // Queued values replace the random draws, which makes the rating of the missed dress
  // predictable.
  Dev().QueueRandom({2});
  OpenReady();
  EXPECT_EQ(Stars(ready->Icon_Dress), "2/5");
  EXPECT_EQ(PlayerData::Dress_Star, 2);
  EXPECT_FALSE(EffectShown(0));
  ready->CopmpairPair();
  EXPECT_EQ(PlayerData::PairPersantage, 75);
  EXPECT_TRUE(Keys::LevelJudged(0, 0).IsTrue());
  EXPECT_EQ(Keys::LevelPercentage(0, 0).Get(), 75);
  // Below 100 the level counts as judged but not as completed: the count stays 0 and the done key
  // is not even written.
  EXPECT_EQ(Keys::TotalPairCount().Get(), 0);
  EXPECT_FALSE(Keys::LevelDone(0, 0).Exists());
  EXPECT_EQ(CardLabel(0, 0), "75");
  EXPECT_FLOAT_EQ(CardFill(0, 0), 0.75f);
}

TEST_F(JudgeTest, AMissedTopAlwaysGetsThreeAndAMissedBottomOneToThree) {
  StartLevel(0, 0);
  // The level asks for a dress, so both of these pieces are misses.
  Wear(WardrobeCategory::Top, 2);
  Wear(WardrobeCategory::Bottom, 2);
  for (int draw = 1; draw <= 3; ++draw) {
    // The top uses up the first value and the bottom the second, so the bottom goes through 1, 2
    // and 3 while the top stays at 3.
    Dev().QueueRandom({3, draw});
    OpenReady();
    EXPECT_EQ(Stars(ready->Icon_Top), "3/5");
    EXPECT_EQ(Stars(ready->Icon_Bottom), std::to_string(draw) + "/5");
  }
  // A top over the base layer's bottom: neither is rated.
  controller->Bottom->GetGameObject()->SetActive(false);
  OpenReady();
  EXPECT_FALSE(ready->Icon_Top->IsActiveSelf());
  EXPECT_EQ(PlayerData::Top_Star, 0);
  EXPECT_EQ(PlayerData::Bottom_Star, 0);
}

TEST_F(JudgeTest, AMissingCategoryOffersItsDrawer) {
  StartLevel(0, 0);
  Wear(WardrobeCategory::Dress, 1);
  OpenReady();
  GameObject* shoes = ready->Icon_Shoes.get();
  // With no shoes on there is nothing to rate, so the icon becomes an enabled button with the
  // pending sprite.
  EXPECT_TRUE(shoes->IsActiveSelf());
  EXPECT_TRUE(shoes->GetComponent<Button>()->interactable);
  EXPECT_TRUE(shoes->Child(0)->IsActiveSelf());
  EXPECT_EQ(shoes->Child(0)->GetComponent<Image>()->sprite, ready->Pending);
  EXPECT_FALSE(shoes->Child(1)->IsActiveSelf());
  // The click leads back from the ready panel to the play panel with the shoes drawer open, which
  // is tool 4.
  shoes->GetComponent<Button>()->Click();
  EXPECT_FALSE(readyPanel->IsActiveSelf());
  EXPECT_TRUE(PlayPanel()->IsActiveSelf());
  EXPECT_TRUE(ready->DressUpBottom->IsActiveSelf());
  EXPECT_TRUE(ready->Bottom_Shoes->IsActiveSelf());
  EXPECT_TRUE(ready->DressupTool->IsActiveSelf());
  EXPECT_EQ(ready->ToolIcon[4]->sprite, ready->SelectIcon[4]);
  EXPECT_EQ(ready->ToolIcon[0]->sprite, ready->DeSelecIcon[0]);

  // Hair: the make-up group with the hair drawer open.
  controller->Hairs->GetGameObject()->SetActive(false);
  OpenReady();
  ready->OpenHair();
  EXPECT_TRUE(ready->MakeUpBottom->IsActiveSelf());
  EXPECT_TRUE(ready->Bottom_Hair->IsActiveSelf());
  EXPECT_TRUE(ready->MakeupTool->IsActiveSelf());
  EXPECT_EQ(ready->ToolIcon[6]->sprite, ready->SelectIcon[6]);
  ready->OpenEye();
  EXPECT_TRUE(ready->Bottom_Eye->IsActiveSelf());
  EXPECT_EQ(ready->ToolIcon[7]->sprite, ready->SelectIcon[7]);
}

TEST_F(JudgeTest, PerfectLooksCycleThroughTheThreeCelebrations) {
  StartLevel(0, 0);
  WearTarget(0, 0);
  // 2 is the last of the three effects, so the stored index wraps to 0. The next opening shows
  // effect 0 and stores 1.
  Keys::ParticleV().Set(2);
  OpenReady();
  EXPECT_TRUE(EffectShown(2));
  EXPECT_EQ(Keys::ParticleV().Get(), 0);
  OpenReady();
  EXPECT_TRUE(EffectShown(0));
  EXPECT_EQ(Keys::ParticleV().Get(), 1);
}

TEST_F(JudgeTest, TheLastLevelOfACategoryUnlocksNoFurtherCard) {
  StartLevel(1, 9);
  WearTarget(1, 9);
  OpenReady();
  ready->CopmpairPair();
  EXPECT_EQ(PlayerData::PairPersantage, 100);
  // Level 9 is the last of its ten, and finishing it leaves the first card of the next category as
  // it was.
  EXPECT_TRUE(Card(2, 0)->Child(5)->IsActiveSelf());
}

// Every level can be won: each card's slots name the categories of their icons, the four items can be worn
// together (never a dress with a top or a bottom), only the six holder categories are asked for, and
// wearing them scores 100.
TEST_F(JudgeTest, EveryLevelIsWinnable) {
  for (int32_t n = 0; n < 8; ++n)
    for (int32_t m = 0; m < 10; ++m) {
      const ClothBundle& bundle =
          ClothManager::inst->allClothAssets[static_cast<size_t>(n)].clothBundles[static_cast<size_t>(m)];
      // Must hold before the loop, which reads exactly four slots.
      ASSERT_EQ(bundle.Item.size(), 4u);
      bool dress = false, top = false, bottom = false;
      for (int s = 0; s < 4; ++s) {
        const SpritePtr& icon = bundle.Item[static_cast<size_t>(s)];
        ASSERT_NE(icon, nullptr) << n << "/" << m;
        // Keeps the part before the first underscore. A name without one is kept whole, because
        // substr then runs to the end.
        const std::string word = icon->name.substr(0, icon->name.find('_'));
        EXPECT_EQ(Card(n, m)->Child(s)->name, word) << n << "/" << m << " slot " << s;
        auto category = CategoryFromTargetWord(word);
        ASSERT_TRUE(category.has_value()) << word;
        EXPECT_TRUE(HasHolder(*category)) << word;
        dress |= *category == WardrobeCategory::Dress;
        top |= *category == WardrobeCategory::Top;
        bottom |= *category == WardrobeCategory::Bottom;
      }
      EXPECT_FALSE(dress && (top || bottom)) << n << "/" << m;
      // Starting the level resets the outfit, so nothing from the previous level can add to or
      // spoil the score.
      StartLevel(n, m);
      WearTarget(n, m);
      bar->CheckPair();
      EXPECT_EQ(PlayerData::PairPersantage, 100) << n << "/" << m;
    }
}

}  // namespace
