/*
 * Registers the icon component with its sprite as a named field.
 */
#include "wardrobe/item_icon.h"

#include "platform/engine/registry.h"

REGISTER_TYPE(ItemIcon) {
  type.Field("sprite_icon", &ItemIcon::sprite_icon);
}
