// The camera that frames the doll: a perspective view from its object's transform.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.h"

class Camera : public Component {
 public:
  float fieldOfView = 30;  // vertical, degrees
  float nearPlane = 0.1f, farPlane = 100;
  glm::vec4 clearColor{0.95f, 0.9f, 0.93f, 1};

  glm::mat4 View() const;
  glm::mat4 Projection(float aspect) const;
  static Camera* Main();
};
