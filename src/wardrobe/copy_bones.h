// Binds a garment's skinned mesh to the doll: its bone list becomes the body's bones that the garment
// names, in the body's order. Garment meshes are authored so that their bones are a subset of the body's
// in the body's relative order; vertex weights then index the re-targeted list correctly.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class CopyBones : public Component {
 public:
  // The object with the body's skinned mesh (the reference skeleton).
  Ref<GameObject> SourceObject;

  void Start() override { Copy(); }
  // Keeps, in the body's order, each body bone whose name (exact) occurs in the garment's current list;
  // does nothing when the source or either skinned mesh is absent.
  void Copy();
};
