// Sits on each item of the doll's holders whose art comes from the wardrobe's art cache. The cache keeps
// only what the scene is built from for items nobody wears; this keeps the item's meshes and pictures made
// while the item is shown (made at once when it is first put on, so it is drawn in that very frame), and
// lets go of them a frame after it is hidden, so hiding and showing it again within a frame (a holder
// that switches to the same item, the level reset) costs nothing.
#pragma once

#include "platform/engine/component.h"
#include "state/wardrobe_category.h"

class ItemArtKeeper : public Component {
 public:
  WardrobeCategory category = WardrobeCategory::Dress;
  int index = 0;

  void OnEnable() override;
  void OnDisable() override;
};
