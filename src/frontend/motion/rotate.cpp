/*
 * Reads the transform's angles once in Start, then adds to its own copy and writes all three axes
 * back every frame.
 */
#include "frontend/motion/rotate.h"

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

void Rotate::Start() {
  angle = GetTransform()->EulerAngles();
}

void Rotate::Update() {
  angle.y += kDegreesPerSecond * Time::DeltaTime();
  GetTransform()->SetEulerAngles(angle);
}

REGISTER_TYPE(Rotate) {
  type.Field("angle", &Rotate::angle);
}
