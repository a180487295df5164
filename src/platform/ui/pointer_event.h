// A pointer (finger or mouse) event delivered to interface components, in layout units of the canvas.
#pragma once

#include <glm/glm.hpp>

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0};         // where the pointer is now
  glm::vec2 delta{0};            // movement since the last event
  glm::vec2 pressPosition{0};    // where it went down
  GameObject* target = nullptr;  // the object the drag began on
};
