// Sits on each shoe item, which has its own pair of foot reference objects (tilted for its heel) under
// the doll's hips, so their world rotation is the hips' turned by the shoe's foot tilt whatever the
// animation does. While the shoe is shown, the doll's ShoeIK turns the feet to this pair and the doll's
// skeleton is raised by the shoe's heel, so the soles meet the floor; once it is hidden (another shoe put
// on, or no shoes at all) ShoeIK lets go, the feet follow the animation again and the doll stands flat.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "wardrobe/shoe_ik.h"

class ShoeFootRoots : public Component {
 public:
  Ref<ShoeIK> shoeIK;
  // The shoe's reference objects for the left and right foot.
  Ref<Transform> LeftRoot, RightRoot;
  // The object that carries the doll's skeleton, raised by heelLift (metres) while the shoe is worn.
  Ref<Transform> liftRoot;
  float heelLift = 0;

  // Points shoeIK at this shoe's pair and raises liftRoot.
  void OnEnable() override;
  // Clears shoeIK's roots and lowers liftRoot when they are still this shoe's.
  void OnDisable() override;
};
