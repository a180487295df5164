// Sits on each bag, earring and necklace item in its category's holder. The item keeps its place among
// the holder's children (its item index), while its mesh hangs from the bone it is worn on, somewhere
// else in the skeleton, so that it moves with the doll. The mesh is shown exactly while the item is shown.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameObject;

class AccessoryMount : public Component {
 public:
  // The accessory's mesh object, a child of its bone.
  Ref<GameObject> mountedMesh;

  // Shows the mesh.
  void OnEnable() override;
  // Hides the mesh.
  void OnDisable() override;
};
