/*
 * Clears the static input and event state around each test, so no finger or event target carries
 * over into the next one. The gesture helpers queue a pointer event and then run a frame, which
 * keeps press, moves and release in separate frames.
 */
#include "ui_test_scene.h"

#include "platform/engine/engine.h"

void UiTest::SetUp() {
  EngineTest::SetUp();
  Input::Reset();
  EventSystem::Reset();
  Input::SetScreenSize({1080, 1920});
}

void UiTest::TearDown() {
  EventSystem::Reset();
  Input::Reset();
  EngineTest::TearDown();
}

GameObject* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* obj = GameObject::Create(name);
  obj->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return obj;
}

GameObject* UiTest::MakeRect(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Place(center, size);
  return obj;
}

void UiTest::Tap(glm::vec2 canvasPoint) {
  Input::PointerDown(0, Screen(canvasPoint));
  Frame();
  Input::PointerUp(0, Screen(canvasPoint));
  Frame();
}

void UiTest::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  Input::PointerDown(0, Screen(from));
  Frame();
  for (int i = 1; i <= steps; ++i) {
    // Each point is worked out from the start, so rounding does not add up and the last move lands
    // on the release point.
    Input::PointerMove(0, Screen(from + (to - from) * (static_cast<float>(i) / steps)));
    Frame();
  }
  Input::PointerUp(0, Screen(to));
  Frame();
}
