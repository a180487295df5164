/*
 * Drives the drawer's panel switching and its scrollbar glides frame by frame and checks the bar
 * values after each step. A scene with five panels is built first; a test then calls the selection
 * or arrow methods and advances time with Frame or Run, since the glides move only as frames pass.
 * Opening a panel resets its bar to zero and runs a glide that PlayerManagment::IsScrolllerp
 * reports, while the arrows start separate stepped glides on the open panel's bar or on the
 * category row's bar. Most expected values follow from 3 times the frame duration, which is 0.05
 * for a frame of 1/60 s.
 */
#include "wardrobe/bottom_tool_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/scrollbar.h"
#include "state/player_managment.h"
#include "support/game_state_fixture.h"

namespace {

class DrawerTest : public GameStateTest {
 protected:
  static constexpr int kPanels = 5;

  // Five inventory panels (panel 1 open, as at start-up) with their scrollbars, and the category row's bar.
  void SetUp() override {
    // The base fixture has to be set up before the scene is loaded. The Frame after loading lets
    // the new components run once, so each test starts from a drawer that is already initialised.
    GameStateTest::SetUp();
    LoadScene([this] {
      GameObject* drawer = GameObject::Create("Drawer");
      tools = drawer->AddComponent<BottomToolSelection>();
      for (int i = 0; i < kPanels; ++i) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(i), drawer);
        tools->InventoryPanelSelection.emplace_back(panel);
        tools->InventoryPanelScroll.emplace_back(GameObject::Create("Bar", panel)->AddComponent<Scrollbar>());
        panel->SetActive(i == 1);
      }
      tools->menuScrollBar = GameObject::Create("MenuBar", drawer)->AddComponent<Scrollbar>();
    });
    Frame();
  }

  Scrollbar& Bar(int i) { return *tools->InventoryPanelScroll[static_cast<size_t>(i)]; }
  bool PanelShown(int i) { return tools->InventoryPanelSelection[static_cast<size_t>(i)]->IsActiveSelf(); }
  std::vector<bool> Panels() {
    std::vector<bool> out;
    for (int i = 0; i < kPanels; ++i) out.push_back(PanelShown(i));
    return out;
  }

  BottomToolSelection* tools = nullptr;
};

TEST_F(DrawerTest, TheOpenPanelAtStartIsPanelOne) {
  EXPECT_EQ(tools->scrollbarSidePanel.get(), &Bar(1));
  EXPECT_EQ(BottomToolSelection::Instance.get(), tools);
  // 0.4 is neither bound of a glide, so a reset to zero or a glide toward 1.0 would show up in the
  // check below.
  Bar(1).SetValue(0.4f);
  tools->ToolSelection(1);
  Run(0.5);
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.4f) << "panel 1 counts as open: nothing glides";
  EXPECT_FALSE(PlayerManagment::IsScrolllerp);
  EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(DrawerTest, OpeningAPanelGlidesItsScrollbarFromZeroInAThirdOfASecond) {
  Bar(3).SetValue(0.7f);
  tools->ToolSelection(3);
  EXPECT_EQ(tools->itemIndex, 3);
  EXPECT_EQ(tools->scrollbarSidePanel.get(), &Bar(3));
  EXPECT_FLOAT_EQ(Bar(3).Value(), 0.0f);
  EXPECT_FALSE(PlayerManagment::IsScrolllerp);
  EXPECT_TRUE(PanelShown(1)) << "the panels switch on a following frame";

  // This frame only switches the panels and raises the flag; the bar is still at zero, and its
  // first movement comes one frame later.
  Frame();
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(PlayerManagment::IsScrolllerp);
  EXPECT_FLOAT_EQ(Bar(3).Value(), 0.0f);

  // Each frame moves 3 x the frame's duration toward 1.0, never past it.
  int frames = 0;
  float last = 0;
  // The limit of 100 frames turns a glide that never ends into a failed count instead of a hanging
  // test. The expected count is 20, since 1.0 / 0.05 = 20.
  while (PlayerManagment::IsScrolllerp && frames < 100) {
    Frame();
    ++frames;
    const float v = Bar(3).Value();
    EXPECT_LE(v, 1.0f);
    EXPECT_NEAR(v - last, std::min(3.0f * kStep, 1.0f - last), 1e-5f) << "frame " << frames;
    last = v;
  }
  EXPECT_EQ(frames, 20) << "20 frames of 1/60 s: a third of a second";
  EXPECT_FLOAT_EQ(Bar(3).Value(), 1.0f);

  // Opening the same panel again does nothing.
  Bar(3).SetValue(0.5f);
  // Half way is a value that a restarted glide would not leave behind: it would go to zero first
  // and then to 1.0 within the half second.
  tools->ToolSelection(3);
  Run(0.5);
  EXPECT_FLOAT_EQ(Bar(3).Value(), 0.5f);
}

TEST_F(DrawerTest, OpeningAnotherPanelStopsTheRunningOpeningGlideAtOnce) {
  tools->ToolSelection(3);
  // One frame goes to switching the panels and the others move the bar by 0.05 each, so it stands
  // near 0.2. The two assertions make sure the glide really is under way when the next panel is
  // opened.
  Run(5 * kStep);
  const float reached = Bar(3).Value();
  ASSERT_GT(reached, 0.0f);
  ASSERT_LT(reached, 1.0f);
  tools->ToolSelection(2);
  // Checked before another frame runs: the old glide has to stop inside the call itself, not when
  // its next step comes due. Bar 3 then keeps the value it had reached while bar 2 runs its whole
  // glide.
  EXPECT_FALSE(PlayerManagment::IsScrolllerp);
  Run(0.5);
  EXPECT_FLOAT_EQ(Bar(3).Value(), reached);
  EXPECT_FLOAT_EQ(Bar(2).Value(), 1.0f);
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(DrawerTest, APanelOutsideTheDrawerIsLoggedAndChangesNothing) {
  // kPanels is the first index past the end, -1 lies below the range and 99 far above it. A
  // rejected index must leave both the selected index and the current scrollbar at panel 1.
  for (int index : {kPanels, -1, 99}) {
    tools->ToolSelection(index);
    EXPECT_EQ(tools->itemIndex, 1);
    EXPECT_EQ(tools->scrollbarSidePanel.get(), &Bar(1));
  }
  EXPECT_TRUE(LogContains("BottomToolSelection: no inventory panel 5"));
  Run(0.2);
  EXPECT_TRUE(PanelShown(1));
}

TEST_F(DrawerTest, AnArrowGlideStepsEveryThirtyMillisecondsAndEndsExactlyAtItsBound) {
  Bar(1).SetValue(0.95f);
  tools->ScrollInvUp();
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.95f) << "the first step waits 0.01 s";
  // A frame of 1/60 s is longer than the 0.01 s wait, so the first step falls in this frame: 0.95
  // + 0.05 reaches 1.0.
  Frame();
  EXPECT_FLOAT_EQ(Bar(1).Value(), 1.0f);
  Run(0.2);
  EXPECT_EQ(Bar(1).Value(), 1.0f);
  Bar(1).SetValue(0.5f);
  Run(0.2);
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.5f) << "the glide ended at its bound";

  // Down from 0.5: steps of 3 frame durations, one per 0.03 s (two frames of 1/60 s), exactly 0.0 at the end.
  tools->ScrollInvDown();
  std::vector<float> values;
  // Ten steps of 0.05 lead from 0.5 to zero, one in every second frame, so 40 frames leave ample
  // room for the end to be reached and for overshoot to show.
  for (int f = 0; f < 40; ++f) {
    Frame();
    values.push_back(Bar(1).Value());
  }
  EXPECT_FLOAT_EQ(values[0], 0.45f);
  EXPECT_FLOAT_EQ(values[1], 0.45f);
  EXPECT_FLOAT_EQ(values[2], 0.40f);
  EXPECT_EQ(values.back(), 0.0f);
  for (float v : values) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

// At 0.2 s a frame, 3 times the duration would be 0.6, but the step is held to 0.3. The bar
// therefore goes 0.3, 0.6, 0.9 and then 1.0, the last step cut short at the bound.
TEST_F(DrawerTest, LongFramesStepAtMostThreeTenths) {
  Bar(1).SetValue(0.0f);
  tools->ScrollInvUp();
  std::vector<float> values;
  for (int f = 0; f < 6; ++f) {
    Frame(0.2f);
    values.push_back(Bar(1).Value());
  }
  EXPECT_FLOAT_EQ(values[0], 0.3f);
  EXPECT_FLOAT_EQ(values[1], 0.6f);
  EXPECT_NEAR(values[2], 0.9f, 1e-6f);
  EXPECT_FLOAT_EQ(values[3], 1.0f);
  EXPECT_FLOAT_EQ(values[5], 1.0f);
}

TEST_F(DrawerTest, SeveralGlidesAtOnceAddUpAndEachEndsOnItsOwn) {
  Bar(1).SetValue(0.0f);
  tools->ScrollInvUp();
  tools->ScrollInvUp();
  Frame();
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.1f) << "two steps of 0.05 in the same frame";
  Run(1.0);
  EXPECT_EQ(Bar(1).Value(), 1.0f);

  // An arrow during the opening glide adds to it.
  tools->ToolSelection(4);
  Frame();  // panel 4 opens
  tools->ScrollInvUp();
  // The opening glide and the arrow glide each add 0.05 in this frame, so the bar reaches 0.1 from
  // zero.
  Frame();
  EXPECT_NEAR(Bar(4).Value(), 2 * 3.0f * kStep, 1e-5f);
}

TEST_F(DrawerTest, TheCategoryRowArrowsDriveOnlyTheMenuBar) {
  tools->ScrollBottomUp();
  Run(1.0);
  EXPECT_EQ(tools->menuScrollBar->Value(), 1.0f);
  EXPECT_FLOAT_EQ(Bar(1).Value(), 0.0f);
  tools->ScrollBottomDown();
  Run(1.0);
  EXPECT_EQ(tools->menuScrollBar->Value(), 0.0f);

  // A value that is not a number ends the glide on its bound at once.
  tools->menuScrollBar->SetValue(std::numeric_limits<float>::quiet_NaN());
  tools->ScrollBottomUp();
  Frame();
  EXPECT_EQ(tools->menuScrollBar->Value(), 1.0f);
}

}  // namespace
