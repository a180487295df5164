// Sits on each item of the doll's holders whose art comes from the wardrobe's art cache. The cache keeps
// only what the scene is built from for items nobody wears; this keeps the item's meshes and pictures
// while the item is shown. When it is shown without them (put on for the first time since it was last
// taken off), they are made on a background thread and arrive a frame or two later, the stand-ins
// (art_stand_ins.h) drawing what the put-on took off meanwhile; the item counts as worn at once. It lets
// go of them a frame after it is hidden, so hiding and showing it again within a frame (a holder that
// switches to the same item, the level reset) costs nothing.
#pragma once

#include "platform/engine/component.h"
#include "state/wardrobe_category.h"

class DollArtCache;

class ItemArtKeeper : public Component {
 public:
  WardrobeCategory category = WardrobeCategory::Dress;
  int index = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The cache held from: the installed content may change while the item is shown (tests), and the
  // let-go must reach the cache that counted the hold.
  DollArtCache* heldFrom_ = nullptr;
};
