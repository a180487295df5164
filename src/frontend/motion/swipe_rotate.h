// Turns the object (the doll) about the world's vertical axis with a finger swipe: each frame a moving first
// touch turns it by -(horizontal travel in pixels) x rotateSpeedModifire degrees.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/input/input.h"

class SwipeRotate : public Component {
 public:
  // The last touch read.
  Touch touch;
  // The last turn applied.
  glm::quat rotationY{1, 0, 0, 0};
  // Degrees of turn per pixel of finger travel.
  float rotateSpeedModifire = 0.1f;

  void Update() override;
};
