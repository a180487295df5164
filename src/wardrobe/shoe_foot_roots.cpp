/*
 * Lends the shown shoe's foot references to the doll's ShoeIK and sets the skeleton's height, then
 * undoes both on hiding.
 */
#include "wardrobe/shoe_foot_roots.h"

#include "platform/engine/registry.h"

void ShoeFootRoots::OnEnable() {
  if (ShoeIK* ik = shoeIK.get()) {
    ik->LeftShoeRoot = LeftRoot;
    ik->RightShoeRoot = RightRoot;
  }
  if (Transform* lift = liftRoot.get()) lift->localPosition.y = heelLift;
}

void ShoeFootRoots::OnDisable() {
  ShoeIK* ik = shoeIK.get();
  // If the next shoe was enabled first, the roots are already that shoe's; clearing them would
  // undo its pose and lift.
  if (!ik || ik->LeftShoeRoot != LeftRoot || ik->RightShoeRoot != RightRoot) return;
  ik->LeftShoeRoot = nullptr;
  ik->RightShoeRoot = nullptr;
  if (Transform* lift = liftRoot.get()) lift->localPosition.y = 0;
}

REGISTER_TYPE(ShoeFootRoots) {
  type.Field("shoeIK", &ShoeFootRoots::shoeIK);
  type.Field("LeftRoot", &ShoeFootRoots::LeftRoot);
  type.Field("RightRoot", &ShoeFootRoots::RightRoot);
  type.Field("liftRoot", &ShoeFootRoots::liftRoot);
  type.Field("heelLift", &ShoeFootRoots::heelLift);
}
