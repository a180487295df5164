// The icon of an item of the Bag, Earring, Necklace and Bg categories, which have no ClothType: what the
// drawer's item button shows.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"

class ItemIcon : public Component {
 public:
  SpritePtr sprite_icon;
};
