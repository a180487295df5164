/*
 * Scales vector3 by the elapsed time before each turn, which makes it a rate, not an amount per
 * step.
 */
#include "frontend/motion/image_rotate.h"

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void ImageRotate::FixedUpdate() {
  GetTransform()->Rotate(vector3 * Time::DeltaTime());
}

REGISTER_TYPE(ImageRotate) {
  type.Field("vector3", &ImageRotate::vector3);
}
