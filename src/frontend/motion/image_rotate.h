// A spin on the physics step: every step the object turns about its own axes by vector3 degrees per second.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.h"

class ImageRotate : public Component {
 public:
  // Degrees per second about the object's own x, y and z axes.
  glm::vec3 vector3{0};

  void FixedUpdate() override;
};
