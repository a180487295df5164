// The chosen doll's own look on the one doll of the scene: her skin (the body's colours and face picture)
// and her own hair follow PlayerData.Selected_Doll in the frame the choice changes. Every doll of the art
// shares one body shape, so the change is a swap to that doll's ready-made body and hair from the art
// cache; nothing of the wardrobe is rebuilt. Her own hair (Defult_Hair) is hair item 0 of the wardrobe.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/mesh_renderer.h"

class SelectedDollLook : public Component {
 public:
  Ref<SkinnedMeshRenderer> Body;
  Ref<GameObject> Defult_Hair;  // carries the own hair's SkinnedMeshRenderer
  int32_t AppliedDoll = -1;     // the doll whose look the meshes show

  void Awake() override { Apply(); }
  void LateUpdate() override;
  // Puts the look of PlayerData.Selected_Doll on (an index outside the catalogue gives the first doll).
  void Apply();
};
