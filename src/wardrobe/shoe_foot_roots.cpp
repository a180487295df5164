#include "wardrobe/shoe_foot_roots.h"

#include "platform/engine/registry.h"

void ShoeFootRoots::OnEnable() {
  if (ShoeIK* ik = shoeIK.get()) {
    ik->LeftShoeRoot = LeftRoot;
    ik->RightShoeRoot = RightRoot;
  }
}

void ShoeFootRoots::OnDisable() {
  ShoeIK* ik = shoeIK.get();
  if (!ik || ik->LeftShoeRoot != LeftRoot || ik->RightShoeRoot != RightRoot) return;
  ik->LeftShoeRoot = nullptr;
  ik->RightShoeRoot = nullptr;
}

REGISTER_TYPE(ShoeFootRoots) {
  type.Field("shoeIK", &ShoeFootRoots::shoeIK);
  type.Field("LeftRoot", &ShoeFootRoots::LeftRoot);
  type.Field("RightRoot", &ShoeFootRoots::RightRoot);
}
