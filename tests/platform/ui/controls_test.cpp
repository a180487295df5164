// Pictures, buttons and scrollbars on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "ui_test_scene.h"

namespace {
// A component with operations a button can be bound to by name.
class ClickRecorder : public Component {
 public:
  // One list for operations and listeners alike, so a test can compare the order in which they
  // ran.
  std::vector<std::string> calls;
  void Add(int amount) { calls.push_back("Add " + std::to_string(amount)); }
  void Hello() { calls.push_back("Hello"); }
  // Throws before anything is recorded, so a failed call leaves no entry.
  void Fail() { throw std::runtime_error("out of stock"); }
};
}  // namespace

// Makes the methods reachable by text; BindOperation looks them up under the names given here.
REGISTER_TYPE(ClickRecorder) {
  type.Op("Add", &ClickRecorder::Add);
  type.Op("Hello", &ClickRecorder::Hello);
  type.Op("Fail", &ClickRecorder::Fail);
}

using ControlsTest = UiTest;

TEST_F(ControlsTest, FillAmountIsClampedToZeroToOne) {
  struct Case {
    float in, out;
  };
  // NaN compares false with everything, so a clamp made of plain comparisons could let it through;
  // here it has to become 0.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}, {NAN, 0}, {INFINITY, 1}};
  GameObject* obj = GameObject::Create("Bar", MakeCanvas());
  auto* img = obj->AddComponent<Image>();
  EXPECT_EQ(img->FillAmount(), 1);
  for (const Case& c : cases) {
    img->SetFillAmount(c.in);
    EXPECT_EQ(img->FillAmount(), c.out) << "in " << c.in;
  }
}

TEST_F(ControlsTest, NativeSizeIsTheSpritesSize) {
  GameObject* obj = MakeRect("Dot", MakeCanvas(), {0, 0}, {10, 10});
  auto* rt = obj->GetComponent<RectTransform>();
  // The anchors span the whole parent, so the size is no longer sizeDelta alone; the check after
  // the sprite is set therefore reads Size().
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  auto* img = obj->AddComponent<Image>();
  img->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(rt->sizeDelta, glm::vec2(10, 10));
  img->sprite = MakeSprite("dot_on", 36, 24);
  img->SetNativeSize();
  EXPECT_EQ(rt->Size(), glm::vec2(36, 24));
  EXPECT_EQ(img->sprite->name, "dot_on");
}

TEST_F(ControlsTest, ButtonRunsCallsBoundByNameInOrderOnlyWhenInteractableAndShown) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = GameObject::Create("Panel", canvas);
  GameObject* obj = GameObject::Create("Buy", panel);
  auto* button = obj->AddComponent<Button>();
  auto* target = GameObject::Create("Shop", canvas)->AddComponent<ClickRecorder>();
  ASSERT_TRUE(button->BindOperation(target, "Add", {Arg::Int(5)}));
  // Placed between the two named operations, to show that both kinds of call share one order.
  button->AddListener([&] { target->calls.push_back("listener"); }, "Test.listener");
  ASSERT_TRUE(button->BindOperation(target, "Hello"));
  EXPECT_EQ(button->onClick[0].label, "ClickRecorder.Add");

  struct Case {
    const char* name;
    bool interactable, panelShown, enabled, runs;
  };
  // Each of the first three rows turns off one condition and leaves the others on. The last row
  // shows that the button recovers once all are back.
  const Case cases[] = {
      {"not interactable", false, true, true, false},
      {"parent hidden", true, false, true, false},
      {"button switched off", true, true, false, false},
      {"all on", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->calls.clear();
    button->interactable = c.interactable;
    // Hides the parent and not the button itself, so Click has to take the ancestors into account.
    panel->SetActive(c.panelShown);
    button->SetEnabled(c.enabled);
    EXPECT_EQ(button->Click(), c.runs);
    if (c.runs)
      EXPECT_EQ(target->calls, (std::vector<std::string>{"Add 5", "listener", "Hello"}));
    else
      EXPECT_TRUE(target->calls.empty());
  }
}

TEST_F(ControlsTest, BindingFailuresAndFailingCallsAreLoggedNotThrown) {
  GameObject* canvas = MakeCanvas();
  auto* button = GameObject::Create("Buy", canvas)->AddComponent<Button>();
  auto* target = GameObject::Create("Shop", canvas)->AddComponent<ClickRecorder>();
  EXPECT_FALSE(button->BindOperation(target, "NoSuchOp"));
  EXPECT_TRUE(LogContains("ClickRecorder.NoSuchOp"));
  EXPECT_FALSE(button->BindOperation(nullptr, "Add"));
  // A failed binding must add nothing, or a later click would run an empty call.
  EXPECT_TRUE(button->onClick.empty());

  // Three calls that fail in different ways stand ahead of a good one: an operation that throws, a
  // listener that throws and an argument of the wrong kind. Binding the wrong argument still
  // succeeds, because the mismatch shows only when the call runs.
  ASSERT_TRUE(button->BindOperation(target, "Fail"));
  button->AddListener([] { throw std::runtime_error("listener broke"); }, "Test.broken");
  ASSERT_TRUE(button->BindOperation(target, "Add", {Arg::Text("five")}));  // wrong argument: logged
  ASSERT_TRUE(button->BindOperation(target, "Hello"));
  // Click returns true because the button was able to run its calls, even though three of them
  // failed.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(target->calls, std::vector<std::string>{"Hello"});
  EXPECT_TRUE(LogContains("out of stock"));
  EXPECT_TRUE(LogContains("listener broke"));
  EXPECT_TRUE(LogContains("ClickRecorder.Add"));

  // A destroyed target reads as absent: the call is logged and the others go on.
  button->RemoveAllListeners();
  ASSERT_TRUE(button->BindOperation(target, "Hello"));
  bool ranAfter = false;
  // Added after the call on the doomed target, so it runs only if that failure does not end the
  // click.
  button->AddListener([&] { ranAfter = true; });
  // Destroys the object at once, with no frame needed, while the button still holds its binding.
  Engine::Get().DestroyImmediate(target->GetGameObject());
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(ranAfter);
  EXPECT_TRUE(LogContains("ClickRecorder.Hello failed"));
}

TEST_F(ControlsTest, ScrollbarClampsKeepsNotANumberAndReportsChanges) {
  auto* bar = GameObject::Create("Bar", MakeCanvas())->AddComponent<Scrollbar>();
  std::vector<float> reported;
  bar->onValueChanged = [&](float v) { reported.push_back(v); };
  struct Case {
    float in, out;
    bool reports;
  };
  // The rows build on each other, and a report depends on the clamped value: -2 moves the bar from
  // 1 to 0 and is reported, then -1 clamps to 0 again and is not.
  const Case cases[] = {{0.5f, 0.5f, true}, {0.5f, 0.5f, false}, {1.7f, 1, true},
                        {-2, 0, true},      {-1, 0, false},      {0.95f, 0.95f, true}};
  for (const Case& c : cases) {
    size_t before = reported.size();
    bar->SetValue(c.in);
    EXPECT_EQ(bar->Value(), c.out) << "in " << c.in;
    EXPECT_EQ(reported.size() - before, c.reports ? 1u : 0u) << "in " << c.in;
  }
  bar->SetValue(NAN);
  // NaN is not equal even to itself, so it can be recognised only with isnan.
  EXPECT_TRUE(std::isnan(bar->Value()));
  size_t before = reported.size();
  bar->SetValue(NAN);
  // A plain "new value differs from old" test would be true for NaN after NaN and would report
  // again each time.
  EXPECT_EQ(reported.size(), before);
  // The bar must not get stuck on NaN; an ordinary value replaces it.
  bar->SetValue(1);
  EXPECT_EQ(bar->Value(), 1);
}

TEST_F(ControlsTest, ScrollbarHandleFollowsValueAndSize) {
  GameObject* track = MakeRect("Track", MakeCanvas(), {0, 0}, {20, 400});
  auto* bar = track->AddComponent<Scrollbar>();
  GameObject* handle = GameObject::Create("Handle", track);
  bar->handleRect = handle->AddComponent<RectTransform>();
  bar->vertical = true;
  // A quarter of the 400 high track gives a handle 100 high and leaves 300 for it to travel.
  bar->size = 0.25f;
  bar->SetValue(1);
  // The track is centred on 0 and runs from -200 to 200, so at value 1 the handle's lower edge is
  // at -200 + 300 = 100, and at value 0 it is at -200. The width is taken from the track.
  Rect r = bar->handleRect->WorldRect();
  EXPECT_FLOAT_EQ(r.y, 100);
  EXPECT_FLOAT_EQ(r.height, 100);
  EXPECT_FLOAT_EQ(r.width, 20);
  bar->SetValue(0);
  EXPECT_FLOAT_EQ(bar->handleRect->WorldRect().y, -200);
}
