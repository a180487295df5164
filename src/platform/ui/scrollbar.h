// A scrollbar: a value from 0 to 1 that a scroll view follows.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class RectTransform;

class Scrollbar : public Component {
 public:
  float size = 0.2f;              // handle size as a fraction of the track
  bool vertical = false;          // the handle runs bottom (0) to top (1); else left (0) to right (1)
  bool reversed = false;          // counts from the other end: 1 is the left (bottom) end, 0 the right (top)
  Ref<RectTransform> handleRect;  // optional: anchored along the track to show value and size

  float Value() const { return value_; }
  // Clamped to 0..1 (a value that is not a number is kept as it is, for callers that test for it).
  void SetValue(float v);
  std::function<void(float)> onValueChanged;
  // Re-anchors the handle after `size` or the value changed (SetValue does it itself).
  void UpdateHandle();
  // Where along its axis (0 left or bottom, 1 right or top) a value puts the view: the value itself, or
  // its mirror when reversed. Its own inverse.
  float AxisPosition(float value) const { return reversed ? 1 - value : value; }

 private:
  float value_ = 0;
};
