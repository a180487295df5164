/*
 * Looks the animator up once, then copies the shoe roots' rotations to the foot goals on each
 * pass.
 */
#include "wardrobe/shoe_ik.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void ShoeIK::Awake() {
  Anim = GetGameObject()->GetComponent<Animator>();
}

void ShoeIK::OnAnimatorIK(int layer) {
  // ShoeFootRoots nulls both roots when a shoe is hidden, and this pass then sets no goals. One
  // missing reference stops both feet.
  if (!LeftFoot || !RightFoot || !LeftShoeRoot || !RightShoeRoot) return;
  Animator* anim = Anim.get();
  if (!anim) return;
  anim->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 1.0f);
  anim->SetIKRotationWeight(AvatarIKGoal::RightFoot, 1.0f);
  anim->SetIKRotation(AvatarIKGoal::LeftFoot, LeftShoeRoot->Rotation());
  anim->SetIKRotation(AvatarIKGoal::RightFoot, RightShoeRoot->Rotation());
}

REGISTER_TYPE(ShoeIK) {
  type.Field("LeftFoot", &ShoeIK::LeftFoot);
  type.Field("RightFoot", &ShoeIK::RightFoot);
  type.Field("LeftShoeRoot", &ShoeIK::LeftShoeRoot);
  type.Field("RightShoeRoot", &ShoeIK::RightShoeRoot);
  type.Field("Anim", &ShoeIK::Anim);
}
