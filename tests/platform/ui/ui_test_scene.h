// A fresh engine with the interface's input path plugged in (touches -> event system each frame), the
// screen the size of the canvas (one pixel per layout unit) and helpers that build small interface trees.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

class UiTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A root canvas of 1080 x 1920 units.
  static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  // A child with a rectangle of `size` whose centre sits at `center` of the parent's centre.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size);

  // Screen pixels (lower-left origin) of a canvas point.
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540, 960); }
  // Press and release at a canvas point, one frame each.
  void Tap(glm::vec2 canvasPoint);
  // Press at `from`, move in `steps` equal frames to `to`, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps);
};
