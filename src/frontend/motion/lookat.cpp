#include "frontend/motion/lookat.h"

#include "platform/engine/registry.h"
#include "platform/engine/transform.h"

void Lookat::Update() {
  GetTransform()->LookAt(doll->GetTransform()->Position());
}

REGISTER_TYPE(Lookat) {
  type.Field("doll", &Lookat::doll);
}
