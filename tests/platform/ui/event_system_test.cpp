// From touches to taps and drags: which object is under a finger, when a press is a tap, and who gets a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui_test_scene.h"

namespace {
class DragRecorder : public Component {
 public:
  std::vector<std::string> events;
  std::vector<PointerEvent> moves;
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
  void OnDrag(const PointerEvent& e) override {
    events.push_back("move");
    moves.push_back(e);
  }
  void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
};

class EventSystemTest : public UiTest {
 protected:
  // A button of 200 x 100 with a picture, counting its clicks in `clicks[name]`.
  Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 center) {
    GameObject* obj = MakeRect(name, parent, center, {200, 100});
    obj->AddComponent<Image>();
    auto* b = obj->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
};
}  // namespace

TEST_F(EventSystemTest, ScreenPixelsMapToTheLetterboxedCanvas) {
  struct Case {
    glm::vec2 screenSize, screen, canvas;
  };
  const Case cases[] = {
      {{1080, 1920}, {540, 960}, {0, 0}},        {{540, 960}, {0, 0}, {-540, -960}},
      {{540, 1200}, {270, 600}, {0, 0}},          // taller: bars above and below
      {{540, 1200}, {270, 120}, {0, -960}},       // the canvas's bottom edge
      {{1000, 960}, {500 + 270, 480}, {540, 0}},  // wider: bars left and right
  };
  MakeCanvas();
  for (const Case& c : cases) {
    Input::SetScreenSize(c.screenSize);
    glm::vec2 p = EventSystem::ScreenToCanvas(c.screen);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3) << c.screenSize.x << "x" << c.screenSize.y;
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3) << c.screenSize.x << "x" << c.screenSize.y;
  }
}

TEST_F(EventSystemTest, PressAndReleaseIsOneTapOnTheButtonUnderIt) {
  GameObject* canvas = MakeCanvas();
  MakeButton("Play", canvas, {0, 0});
  Button* shop = MakeButton("Shop", canvas, {0, 300});
  GameObject* icon = MakeRect("Icon", shop->GetGameObject(), {0, 0}, {50, 50});
  icon->AddComponent<Image>();
  Frame();

  Tap({10, 10});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  Tap({0, 300});  // on the child picture: its parent's button
  Tap({0, 600});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Shop"}));

  // A small wobble is still a tap; pressing without releasing is not (yet).
  clicks.clear();
  Input::PointerDown(0, Screen({0, 0}));
  Frame();
  Input::PointerMove(0, Screen({8, 0}));
  Frame();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(EventSystem::PressedButton()->Name(), "Play");
  Input::PointerUp(0, Screen({8, 0}));
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_EQ(EventSystem::PressedButton(), nullptr);

  // A press and release between two frames counts once.
  clicks.clear();
  Input::PointerDown(0, Screen({0, 0}));
  Input::PointerUp(0, Screen({0, 0}));
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, TheTopmostShownTargetTakesTheTap) {
  GameObject* back = MakeCanvas("Back", 0);
  GameObject* front = MakeCanvas("Front", 5);
  GameObject* middle = MakeCanvas("Middle", 1);
  MakeButton("FrontButton", front, {0, 0});
  MakeButton("BackButton", back, {0, 0});
  MakeButton("First", middle, {0, 400});
  MakeButton("Second", middle, {50, 400});  // later sibling, drawn over First
  Button* hidden = MakeButton("Hidden", middle, {0, -400});
  MakeButton("Under", middle, {0, -400});
  hidden->GetGameObject()->SetActive(false);
  GameObject* label = MakeRect("Label", middle, {0, 800}, {200, 100});
  label->AddComponent<Text>()->text = "decoration";
  MakeButton("BelowLabel", middle, {0, 800});
  MakeRect("Blank", middle, {0, 800}, {200, 100});  // no picture: not a target
  Frame();

  Tap({0, 0});
  Tap({-80, 400});  // only First is there
  Tap({0, 400});
  Tap({0, -400});
  Tap({0, 800});  // text without raycastTarget lets the tap through
  EXPECT_EQ(clicks, (std::vector<std::string>{"FrontButton", "First", "Second", "Under", "BelowLabel"}));
  EXPECT_EQ(EventSystem::Pick({0, 0})->name, "FrontButton");

  label->GetComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(EventSystem::Pick({0, 800})->name, "BelowLabel");  // drawn over the label
  GameObject* caption = MakeRect("Caption", middle, {0, 800}, {200, 100});
  caption->AddComponent<Text>()->raycastTarget = true;
  EXPECT_EQ(EventSystem::Pick({0, 800})->name, "Caption");
  front->SetActive(false);
  EXPECT_EQ(EventSystem::Pick({0, 0})->name, "BackButton");
}

TEST_F(EventSystemTest, ScrollViewContentIsTappableOnlyInsideTheView) {
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeRect("View", canvas, {0, 0}, {400, 200});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = MakeRect("Content", view, {0, 0}, {1200, 200});
  scroll->content = content->GetComponent<RectTransform>();
  MakeButton("Inside", content, {0, 0});
  MakeButton("Outside", content, {250, 0});  // mostly beyond the view's right edge at 200
  Frame();
  EXPECT_EQ(EventSystem::Pick({0, 0})->name, "Inside");
  EXPECT_EQ(EventSystem::Pick({250, 0}), nullptr);
  EXPECT_EQ(EventSystem::Pick({190, 0})->name, "Outside");  // its visible part
}

TEST_F(EventSystemTest, TravelBeginsADragForEveryHandlerOfTheNearestObjectThatHasAny) {
  GameObject* canvas = MakeCanvas();
  auto* far = canvas->AddComponent<DragRecorder>();
  GameObject* list = MakeRect("List", canvas, {0, 0}, {800, 400});
  auto* first = list->AddComponent<DragRecorder>();
  auto* second = list->AddComponent<DragRecorder>();
  MakeButton("Item", list, {0, 0});
  Frame();

  Input::PointerDown(0, Screen({0, 0}));
  Frame();
  Input::PointerMove(0, Screen({-5, 0}));  // within the threshold: nothing yet
  Frame();
  EXPECT_TRUE(first->events.empty());
  for (float x : {-40.0f, -80.0f, -120.0f}) {
    Input::PointerMove(0, Screen({x, 0}));
    Frame();
  }
  Frame();                                 // resting: no move events
  Input::PointerUp(0, Screen({-130, 0}));  // the last bit of travel comes with the release
  Frame();

  const std::vector<std::string> expected{"begin", "move", "move", "move", "move", "end"};
  EXPECT_EQ(first->events, expected);
  EXPECT_EQ(second->events, expected);
  EXPECT_TRUE(far->events.empty());
  EXPECT_TRUE(clicks.empty());
  ASSERT_EQ(first->moves.size(), 4u);
  EXPECT_EQ(first->moves[0].delta, glm::vec2(-35, 0));
  EXPECT_EQ(first->moves[0].pressPosition, glm::vec2(0, 0));
  EXPECT_EQ(first->moves[0].target->name, "Item");
  EXPECT_EQ(first->moves[3].position, glm::vec2(-130, 0));
  EXPECT_EQ(first->moves[3].delta, glm::vec2(-10, 0));

  // A switched-off handler is left out; without any handler a long travel is neither a tap nor a drag.
  second->SetEnabled(false);
  first->events.clear();
  Drag({0, 0}, {0, 100}, 3);
  EXPECT_EQ(first->events, (std::vector<std::string>{"begin", "move", "move", "move", "end"}));
  EXPECT_TRUE(second->events.size() == expected.size());
  list->GetComponent<DragRecorder>()->SetEnabled(false);
  far->events.clear();
  Drag({0, 0}, {0, 100}, 3);
  EXPECT_EQ(far->events.size(), 5u);  // the canvas is now the nearest with a live handler
  EXPECT_TRUE(clicks.empty());
}
