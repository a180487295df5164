#include "frontend/motion/lookat.h"

#include "platform/engine/registry.h"
#include "platform/engine/transform.h"

void Lookat::Update() {
  // Without a doll (not set, or destroyed) the object keeps its heading rather than failing every frame.
  if (!doll) return;
  GetTransform()->LookAt(doll->GetTransform()->Position());
}

REGISTER_TYPE(Lookat) {
  type.Field("doll", &Lookat::doll);
}
