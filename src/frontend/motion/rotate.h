// A steady spin about the vertical axis at 100 degrees per second; the tilt about x and z that the object
// had when it first ran is kept.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.h"

class Rotate : public Component {
 public:
  // Euler angles in degrees.
  glm::vec3 angle{0};

  static constexpr float kDegreesPerSecond = 100.0f;

  void Start() override;
  void Update() override;
};
