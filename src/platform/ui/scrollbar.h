// A scrollbar: a value from 0 to 1 that a scroll view follows.
#pragma once

#include <functional>

#include "platform/engine/component.h"

class Scrollbar : public Component {
 public:
  float size = 0.2f;  // handle size as a fraction of the track

  float Value() const { return value_; }
  // Clamped to 0..1 (a value that is not a number is kept as it is, for callers that test for it).
  void SetValue(float v);
  std::function<void(float)> onValueChanged;

 private:
  float value_ = 0;
};
