// The icon of one wearable item of the six holder categories, on the item's object. Icons are compared by
// identity (the same sprite object), never by name or pixels.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"

class ClothType : public Component {
 public:
  SpritePtr sprite_icon;
};
