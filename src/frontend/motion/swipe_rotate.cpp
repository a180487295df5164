/*
 * Turns the object only in frames where the first touch has moved; 50 pixels at the default 0.1
 * give -5 degrees.
 */
#include "frontend/motion/swipe_rotate.h"

#include "platform/engine/registry.h"
#include "platform/engine/transform.h"

void SwipeRotate::Update() {
  if (Input::TouchCount() < 1) return;
  touch = Input::GetTouch(0);
  if (touch.phase != TouchPhase::Moved) return;
  rotationY = glm::angleAxis(glm::radians(-touch.deltaPosition.x * rotateSpeedModifire), glm::vec3(0, 1, 0));
  Transform* t = GetTransform();
  // The new turn is multiplied on the left, so it acts about the world's axis even when the object
  // is tilted.
  t->SetRotation(rotationY * t->Rotation());
}

REGISTER_TYPE(SwipeRotate) {
  type.Field("rotateSpeedModifire", &SwipeRotate::rotateSpeedModifire);
}
