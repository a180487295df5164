// Rectangle layout: anchors, pivots, offsets, and objects without a rectangle of their own.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "ui_test_scene.h"

namespace {
// EXPECT_FLOAT_EQ allows a few units in the last place, so rounding in the layout arithmetic fails
// no case.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}
}  // namespace

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasIsItsSizeCentredOnTheOrigin) {
  GameObject* canvas = MakeCanvas();
  ExpectRect(UiRectOf(canvas), -540, -960, 1080, 1920);
  // The rectangle is asked for again after the change, so it has to follow the canvas's current
  // size.
  canvas->GetComponent<Canvas>()->size = {800, 600};
  ExpectRect(UiRectOf(canvas), -400, -300, 800, 600);
}

TEST_F(LayoutTest, AnchorsPivotsAndOffsets) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on the canvas, inside a parent panel at (-200,-100) of 400 x 200
  };
  // The anchors mark out a part of the parent, sizeDelta is added to its size, and the pivot lands
  // on the same fraction of that part, moved by anchoredPosition. In the last case the part is x
  // -200 to 0 and y -100 to 100; the size becomes 200 x 180, the pivot goes to (-100,90), and the
  // lower-left corner is (-100 - 100, 90 - 180) = (-200,-90).
  const Case cases[] = {
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"lower-left pivot offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"upper-right pivot in the top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {0, 0},
       {100, 50},
       {100, 50, 100, 50}},
      {"left half, pivot at the top",
       {0, 0},
       {0.5f, 1},
       {0.5f, 1},
       {0, -10},
       {0, -20},
       {-200, -90, 200, 180}},
  };
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  for (const Case& c : cases) {
    // A failure inside ExpectRect is reported at the helper's own lines, so this trace tells which
    // case it was.
    SCOPED_TRACE(c.name);
    GameObject* child = GameObject::Create(c.name, panel);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->WorldRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    EXPECT_EQ(rt->Size(), glm::vec2(c.expected.width, c.expected.height));
    EXPECT_EQ(rt->ParentRect(), panel->GetComponent<RectTransform>());
  }
}

TEST_F(LayoutTest, LocalRectIsRelativeToTheParentPivot) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {100, 100}, {400, 200});
  panel->GetComponent<RectTransform>()->pivot = {0, 0};  // the panel's lower-left corner sits at (100,100)
  GameObject* child = MakeRect("Child", panel, {0, 0}, {40, 20});
  auto* rt = child->GetComponent<RectTransform>();
  // With the pivot moved, the panel spans (100,100) to (500,300) and its centre is (300,200). The
  // child is centred there, so its corner is (300 - 20, 200 - 10); taking off the panel's pivot
  // leaves (180,90).
  ExpectRect(rt->WorldRect(), 280, 190, 40, 20);
  ExpectRect(rt->LocalRect(), 180, 90, 40, 20);
  // This canvas has no RectTransform, so the panel has no parent rectangle to point to.
  EXPECT_EQ(panel->GetComponent<RectTransform>()->ParentRect(), nullptr);
}

TEST_F(LayoutTest, ObjectWithoutRectangleTakesItsParentsAndPassesItOn) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0, 300}, {600, 400});
  GameObject* group = GameObject::Create("Group", panel);  // no RectTransform
  GameObject* child = GameObject::Create("Child", group);
  child->AddComponent<RectTransform>()->Stretch();
  ExpectRect(UiRectOf(group), -300, 100, 600, 400);
  ExpectRect(child->GetComponent<RectTransform>()->WorldRect(), -300, 100, 600, 400);
  EXPECT_EQ(child->GetComponent<RectTransform>()->ParentRect(), panel->GetComponent<RectTransform>());
  // Directly under the canvas, it is the canvas.
  GameObject* loose = GameObject::Create("Loose", canvas);
  ExpectRect(UiRectOf(loose), -540, -960, 1080, 1920);
}

TEST_F(LayoutTest, PlaceKeepsThePivotAndStretchFillsTheParent) {
  GameObject* canvas = MakeCanvas();
  GameObject* obj = GameObject::Create("Obj", canvas);
  auto* rt = obj->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0, 1};
  // Left stretched, the anchors would add 200 x 100 to the canvas's size. The kept pivot is the
  // top-left corner: it sits at (10,-10), and a height of 100 puts the lower edge at -110.
  rt->Place({10, -10}, {200, 100});
  ExpectRect(rt->WorldRect(), 10, -110, 200, 100);
  rt->Stretch();
  ExpectRect(rt->WorldRect(), -540, -960, 1080, 1920);
}

// The canvas a rectangle is laid out in is its topmost one, whether shown or hidden; a canvas inside it is
// laid out by its own rectangle, and the root canvas's own rectangle transform does not count.
TEST_F(LayoutTest, RectanglesAreLaidOutInTheirTopmostCanvasShownOrHidden) {
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<Canvas>()->size = {800, 600};
  canvas->AddComponent<RectTransform>()->Place({1000, 1000}, {10, 10});  // a root canvas ignores its own
  GameObject* inner = MakeRect("Inner", canvas, {100, 0}, {200, 200});
  inner->AddComponent<Canvas>()->size = {50, 50};
  GameObject* leaf = MakeRect("Leaf", inner, {0, 50}, {20, 20});
  // The inner rectangle is centred on (100,0), so the leaf's centre is (100,50) and its corner
  // (90,40). Neither the inner canvas's 50 x 50 nor the root's offset of 1000 enters the sum.
  ExpectRect(UiRectOf(leaf), 90, 40, 20, 20);
  canvas->SetActive(false);
  ExpectRect(UiRectOf(leaf), 90, 40, 20, 20);
  ExpectRect(UiRectOf(inner), 0, -100, 200, 200);
}
