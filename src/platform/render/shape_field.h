// Signed distances of simple shapes on a unit canvas (negative inside), and the antialiased coverage of a
// distance on a picture `size` pixels wide: what the game's painted icons and emblems are drawn from.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace shape_field {

inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}

// Good enough near the edge for shapes this round.
inline float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
  const glm::vec2 q = (p - c) / r;
  return (glm::length(q) - 1) * std::min(r.x, r.y);
}

// A box of half size `half` around `c`, its corners rounded by `radius`.
inline float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0) {
  const glm::vec2 d = glm::abs(p - c) - half + glm::vec2(radius);
  return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A stroke of half width `r` from `a` to `b`.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

inline float Cover(float distance, int size) {
  return std::clamp(0.5f - distance * static_cast<float>(size), 0.0f, 1.0f);
}

}  // namespace shape_field
