// The holder of the item icon lists that the item shop's purchase popup shows. The first one created in the
// run registers and survives scene loads; later copies stay unregistered.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/sprite.h"

class ArrayManager : public Component {
 public:
  // The registered instance.
  static inline Ref<ArrayManager> Instance;

  // One icon per item of the category, in item-index order (set in the scene).
  std::vector<SpritePtr> dressArray, topArray, bottomArray, hairArray, shoesArray, eyeArray, bgArray;

  // Registration: the first ArrayManager of the run becomes Instance and keeps its object across loads.
  void Awake() override;

  // Instance back to absent: a fresh launch (PlayerManagment's flag is reset by its own record).
  static void ResetToLaunchValues();
};
