// Scroll views: drags along the switched-on directions, inertia after release, clamping, and scrollbars
// that follow and drive the content.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "ui_test_scene.h"

namespace {
class ScrollRectTest : public UiTest {
 protected:
  // A 400 x 400 view at the canvas centre with content `width` wide, centred in it, scrolling sideways.
  void Build(float width) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeRect("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    content = MakeRect("Content", view, {0, 0}, {width, 400})->GetComponent<RectTransform>();
    scroll->content = content;
    scroll->vertical = false;
  }
  float X() const { return content->anchoredPosition.x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};
}  // namespace

TEST_F(ScrollRectTest, DragMovesContentWithTheFingerAlongSwitchedOnDirectionsOnly) {
  Build(4000);
  Frame();
  Input::PointerDown(0, Screen({0, 0}));
  Frame();
  Input::PointerMove(0, Screen({-50, 0}));
  Frame();
  EXPECT_TRUE(scroll->Dragging());
  EXPECT_FLOAT_EQ(X(), -50);
  Input::PointerMove(0, Screen({-120, 40}));
  Frame();
  EXPECT_FLOAT_EQ(X(), -120);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  // The finger rests before lifting: no glide.
  Frame();
  Frame();
  Input::PointerUp(0, Screen({-120, 40}));
  Frame();
  EXPECT_FALSE(scroll->Dragging());
  EXPECT_EQ(scroll->velocity, glm::vec2(0));
  Run(0.5);
  EXPECT_FLOAT_EQ(X(), -120);
}

TEST_F(ScrollRectTest, ReleasedWhileMovingItGlidesSlowsDownAndStops) {
  Build(4000);
  Frame();
  Drag({0, 0}, {-150, 0}, 5);  // 30 units a frame at 60 frames a second
  EXPECT_LT(scroll->velocity.x, -1000);
  EXPECT_EQ(scroll->velocity.y, 0);
  float atRelease = X();
  Run(0.25);
  float quarter = X();
  EXPECT_LT(quarter, atRelease - 100);
  Run(6);
  EXPECT_EQ(scroll->velocity, glm::vec2(0));
  float rest = X();
  EXPECT_LT(rest, quarter);
  EXPECT_GT(rest, -1800);  // never reached the end of the content
  Run(0.5);
  EXPECT_EQ(X(), rest);

  // Without inertia the content stops with the finger.
  scroll->inertia = false;
  Drag({0, 0}, {150, 0}, 5);
  float released = X();
  Run(0.5);
  EXPECT_EQ(X(), released);
}

TEST_F(ScrollRectTest, ClampedContentStaysInsideTheViewAndFreeContentDoesNot) {
  Build(1200);  // can travel 400 units either way
  Frame();
  Drag({0, 0}, {-300, 0}, 5);
  Run(3);
  EXPECT_FLOAT_EQ(X(), -400);
  EXPECT_EQ(scroll->velocity, glm::vec2(0));
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 1);

  scroll->clamped = false;
  Drag({0, 0}, {-300, 0}, 5);
  Run(3);
  EXPECT_LT(X(), -700);
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheContentAndMovesItWhenSetFromCode) {
  Build(1200);
  auto* bar = GameObject::Create("Bar", scroll->GetGameObject())->AddComponent<Scrollbar>();
  scroll->horizontalScrollbar = bar;
  Frame();
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_FLOAT_EQ(bar->size, 400.0f / 1200.0f);

  bar->SetValue(1);
  Frame();
  EXPECT_FLOAT_EQ(X(), -400);
  EXPECT_EQ(bar->Value(), 1);  // kept exactly as set
  bar->SetValue(0);
  Frame();
  EXPECT_FLOAT_EQ(X(), 400);

  scroll->inertia = false;
  Drag({0, 0}, {-100, 0}, 4);
  EXPECT_FLOAT_EQ(X(), 300);
  EXPECT_FLOAT_EQ(bar->Value(), 0.125f);
}

TEST_F(ScrollRectTest, ReversedScrollbarCountsFromTheOtherEnd) {
  Build(1200);
  auto* bar = GameObject::Create("Bar", scroll->GetGameObject())->AddComponent<Scrollbar>();
  bar->reversed = true;
  scroll->horizontalScrollbar = bar;
  content->anchoredPosition.x = 400;  // the left end of the content in view
  Frame();
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  bar->SetValue(0);
  Frame();
  EXPECT_FLOAT_EQ(X(), -400) << "0 shows the right end";
  bar->SetValue(0.75f);
  Frame();
  EXPECT_FLOAT_EQ(X(), 200);
  scroll->inertia = false;
  Drag({0, 0}, {-100, 0}, 4);  // towards the right end: the value falls
  EXPECT_FLOAT_EQ(bar->Value(), 0.625f);
}

TEST_F(ScrollRectTest, ScrollbarOfContentThatCannotScrollKeepsItsValue) {
  Build(300);
  auto* bar = GameObject::Create("Bar", scroll->GetGameObject())->AddComponent<Scrollbar>();
  scroll->horizontalScrollbar = bar;
  Frame();
  for (float v : {0.3f, 0.7f, 1.0f}) {
    bar->SetValue(v);
    Frame();
    Frame();
    EXPECT_EQ(bar->Value(), v);
  }
}
