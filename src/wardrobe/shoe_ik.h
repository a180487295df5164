// Turns both feet of the animated doll to the orientation of two reference objects on every
// inverse-kinematics pass, so the feet take the pose the worn shoes need whatever the animation does.
// Only the feet's orientation is overridden, fully; their position stays the animation's.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/render/animator.h"

class ShoeIK : public Component {
 public:
  // The doll's foot bones; only tested for presence.
  Ref<Transform> LeftFoot, RightFoot;
  // Whose world rotation the left and right foot take.
  Ref<Transform> LeftShoeRoot, RightShoeRoot;
  // The doll's animator, found on the same object when the component is created.
  Ref<Animator> Anim;

  void Awake() override;
  // With all four references present: both foot goals get weight 1 and the roots' world rotations.
  void OnAnimatorIK(int layer) override;
};
