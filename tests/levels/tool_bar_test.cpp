/*
 * Tests the tool bar of the play panel, where choosing a tool opens its drawer, marks its button
 * and takes off worn items that are not owned. CheckPair compares the worn items with the four
 * slots of the current level's card and writes the live score to PlayerData, the card and the
 * store. SetUp starts level 0 of category 0, so the tests begin in the base layer with the default
 * hair. The purchase popup's delayed closing is checked last.
 */
#include <string>

#include "levels/game_loop_fixture.h"
#include "platform/ui/button.h"

namespace {

class ToolBarTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    StartLevel(0, 0);
  }
  // An item is owned when its stored price is "0".
  void Own(WardrobeCategory c, int32_t i) { Keys::ItemOwned(c, i).Set("0"); }
  bool Shown(GameObject* o) { return o->IsActiveSelf(); }
};

TEST_F(ToolBarTest, SelectingAToolTakesOffEachLockedTrialItem) {
  struct Case {
    const char* what;
    bool ownDress, wearDress, ownTop, ownBottom;
    bool dressAfter, topAfter, bottomAfter;
  };
  const Case cases[] = {
      {"owned dress", true, true, false, false, true, false, false},
      {"locked dress", false, true, false, false, false, false, false},
      {"locked top, owned bottom", false, false, false, true, false, false, true},
      {"owned top, locked bottom", false, false, true, false, false, true, false},
      {"locked top and bottom", false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Every item of the case locked ("9" is a price, not "0") before the case owns some.
    Keys::ItemOwned(WardrobeCategory::Dress, 2).Set("9");
    Keys::ItemOwned(WardrobeCategory::Top, 1).Set("9");
    Keys::ItemOwned(WardrobeCategory::Bottom, 3).Set("9");
    // Returns her to the base layer, so nothing worn in the previous row affects this one.
    StartLevel(0, 0);
    if (c.ownDress) Own(WardrobeCategory::Dress, 2);
    if (c.ownTop) Own(WardrobeCategory::Top, 1);
    if (c.ownBottom) Own(WardrobeCategory::Bottom, 3);
    if (c.wearDress) {
      Wear(WardrobeCategory::Dress, 2);
    } else {
      Wear(WardrobeCategory::Top, 1);
      Wear(WardrobeCategory::Bottom, 3);
    }
    // Tool 4 is the shoes tool, so the items come off although the chosen tool is not theirs.
    bar->SelectTool(4);
    EXPECT_EQ(Shown(bar->Dress.get()), c.dressAfter) << c.what;
    EXPECT_EQ(Shown(bar->Top.get()), c.topAfter) << c.what;
    EXPECT_EQ(Shown(bar->Bottom.get()), c.bottomAfter) << c.what;
    // Whatever comes off is covered by the base layer.
    EXPECT_EQ(Shown(bar->Bikini_Top.get()), !c.dressAfter && !c.topAfter) << c.what;
    // The two halves are covered separately: with a locked top and an owned bottom, only the upper
    // base piece appears.
    EXPECT_EQ(Shown(bar->Bikini_Bottom.get()), !c.dressAfter && !c.bottomAfter) << c.what;
  }
}

TEST_F(ToolBarTest, LockedHairFallsBackToTheFirstHairAndKeepsTheChosenIndex) {
  Wear(WardrobeCategory::Hair, 3);
  Wear(WardrobeCategory::Shoes, 2);
  Wear(WardrobeCategory::Eye, 1);
  // Hair is replaced by item 0, while shoes and glasses are simply hidden.
  bar->SelectTool(6);
  EXPECT_TRUE(Shown(bar->Hair.get()));
  EXPECT_TRUE(controller->Hairs->ItemList[0]->IsActiveSelf());
  EXPECT_FALSE(controller->Hairs->ItemList[3]->IsActiveSelf());
  // The recorded choice stays 3 although hair 0 is shown, so the index and the visible item differ
  // after this call.
  EXPECT_EQ(PlayerData::CurrentHair_Index, 3);
  EXPECT_FALSE(Shown(bar->Shoes.get()));
  EXPECT_FALSE(Shown(bar->Goggles.get()));
}

TEST_F(ToolBarTest, SelectingAToolShowsItsDrawerAndMarksOnlyItsButton) {
  bar->SelectTool(4);
  // Drawers, buttons and both sprite lists share one index, so entry i belongs to the same tool in
  // each of them.
  for (size_t i = 0; i < bar->ToolPanel.size(); ++i) {
    EXPECT_EQ(bar->ToolPanel[i]->IsActiveSelf(), i == 4) << i;
    EXPECT_EQ(bar->Tool[i]->sprite, i == 4 ? bar->SelectImg[i] : bar->DeSelectImg[i]) << i;
  }
  // Each group opens at its own first tool: make-up at the hair drawer, tool 6, and dress-up at
  // tool 0.
  bar->Makeupbtn();
  EXPECT_TRUE(bar->MakeupPanel->IsActiveSelf());
  EXPECT_FALSE(bar->DressupPanel->IsActiveSelf());
  EXPECT_TRUE(bar->MakeupToolPanel->IsActiveSelf());
  EXPECT_FALSE(bar->DressupToolPanel->IsActiveSelf());
  EXPECT_TRUE(bar->ToolPanel[6]->IsActiveSelf());
  EXPECT_EQ(bar->Tool[6]->sprite, bar->SelectImg[6]);
  bar->Dressupbtn();
  EXPECT_TRUE(bar->DressupPanel->IsActiveSelf());
  EXPECT_TRUE(bar->DressupToolPanel->IsActiveSelf());
  EXPECT_FALSE(bar->MakeupToolPanel->IsActiveSelf());
  EXPECT_TRUE(bar->ToolPanel[0]->IsActiveSelf());
  // An index the bar does not have is refused without touching anything.
  bar->SelectTool(42);
  EXPECT_TRUE(bar->ToolPanel[0]->IsActiveSelf());
}

TEST_F(ToolBarTest, TheLiveScoreCountsEachMatchedSlotOnTheCardAndInTheStore) {
  // Level 0 of category 0 asks for dress 1, hair 0, shoes 0 and glasses 0; hair 0 is her default.
  Wear(WardrobeCategory::Dress, 1);
  Wear(WardrobeCategory::Shoes, 0);
  bar->CheckPair();
  // Dress, default hair and shoes match and the glasses are missing: three of four slots give 75.
  EXPECT_EQ(PlayerData::PairPersantage, 75);
  // The live label has a percent sign; the label written by the final judgement has none.
  EXPECT_EQ(CardLabel(0, 0), "75%");
  EXPECT_FLOAT_EQ(CardFill(0, 0), 0.75f);
  EXPECT_EQ(Keys::LevelPercentage(0, 0).Get(), 75);
  // The score is stored at once, but the judged key is written only when the live score reaches
  // 100. Until then the next start of the level clears the percentage.
  EXPECT_FALSE(Keys::LevelJudged(0, 0).Exists());
  Wear(WardrobeCategory::Eye, 0);
  bar->CheckPair();
  EXPECT_EQ(PlayerData::PairPersantage, 100);
  EXPECT_EQ(CardLabel(0, 0), "100%");
  EXPECT_TRUE(Keys::LevelJudged(0, 0).IsTrue());
  // A slot named after no target category adds nothing, even when its icon is worn.
  Card(0, 0)->Child(3)->name = "Bag";
  bar->CheckPair();
  EXPECT_EQ(PlayerData::PairPersantage, 75);
  // A worn item whose holder is hidden does not count.
  Card(0, 0)->Child(3)->name = "Goggles";
  // Hides only the holder; the recorded glasses choice stays, which shows that the score also
  // looks at visibility.
  bar->Goggles->SetActive(false);
  bar->CheckPair();
  EXPECT_EQ(PlayerData::PairPersantage, 75);
}

TEST_F(ToolBarTest, AnItemButtonRecordsTheChoiceAndUpdatesTheScore) {
  GameObject* dressItems = bar->ToolPanel[0]->FindChild("Items/Content");
  dressItems->Child(1)->GetComponent<Button>()->Click();
  EXPECT_EQ(PlayerData::CurrentDress_Index, 1);
  // Dress 1 and the default hair 0 fill two of four slots.
  EXPECT_EQ(PlayerData::PairPersantage, 50);
  EXPECT_EQ(CardLabel(0, 0), "50%");
}

TEST_F(ToolBarTest, ThePurchasePopupClosesOneSecondAfterItsLastClose) {
  bar->BottomPopPnl->SetActive(true);
  // Gives the popup entry a purchase option, so the test can see that closing hides it as well.
  GameObject* option = GameObject::Create("BuyWithCoin", bar->BottomPopPnl.get());
  bar->bottomPopups[2].BuyWithCoin = option;
  bar->CloseAnim();
  Run(0.6);
  // Closing again at 0.6 seconds restarts the delay. At 1.2 the popup is still open, though the
  // first close alone would have ended it at 1.0, and at 1.7 it is gone.
  bar->CloseAnim();
  Run(0.6);
  EXPECT_TRUE(bar->BottomPopPnl->IsActiveSelf());
  Run(0.5);
  EXPECT_FALSE(bar->BottomPopPnl->IsActiveSelf());
  EXPECT_FALSE(option->IsActiveSelf());
  bar->No_Internet();
  // Stops the test here if there is no message object, since the next line uses it.
  ASSERT_NE(bar->NoInternet, nullptr);
  EXPECT_TRUE(bar->NoInternet->IsActiveSelf());
}

}  // namespace
