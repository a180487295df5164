// Turns this frame's touches into taps and drags on the interface: a press and release without travel taps
// the button under it; travel past a threshold begins a drag delivered to the drag-handling components of
// the object under the press (or its nearest parent that has any).
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/ui/pointer_event.h"

class GameObject;
class Button;

class EventSystem {
 public:
  // Travel in layout units before a press becomes a drag.
  static constexpr float kDragThreshold = 12;

  // Called once per frame after Input::BeginFrame().
  static void Process();
  // The topmost shown object with a tap target (picture, text or button) at a canvas point, or nullptr.
  static GameObject* Pick(glm::vec2 canvasPoint);
  // Converts a screen pixel position to canvas units of the topmost canvas.
  static glm::vec2 ScreenToCanvas(glm::vec2 screen);
  // The button that a tap on `obj` would press (itself or its nearest parent with a button).
  static Button* ButtonFor(GameObject* obj);
  // The button under a finger that is down and has not travelled (drawn pressed), or nullptr.
  static Button* PressedButton();
  // Forgets every pointer (a fresh launch in tests).
  static void Reset();
};
