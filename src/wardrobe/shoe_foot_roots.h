// Sits on each shoe item, which carries its own pair of foot reference objects (tilted for its heel).
// While the shoe is shown, the doll's ShoeIK turns the feet to this pair; once it is hidden (another shoe
// put on, or no shoes at all) ShoeIK lets go and the feet follow the animation again.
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

  // Points shoeIK at this shoe's pair.
  void OnEnable() override;
  // Clears shoeIK's roots when they are still this shoe's pair.
  void OnDisable() override;
};
