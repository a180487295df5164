// The smooth 0-to-1 ramp the art's shapes, weights and gradients blend with: 0 at or before `e0`, 1 at or
// after `e1` (either way round), eased at both ends.
#pragma once

#include <algorithm>

inline float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
