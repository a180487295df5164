/*
 * Registers the icon field by name; the component has no behaviour.
 */
#include "wardrobe/cloth_type.h"

#include "platform/engine/registry.h"

REGISTER_TYPE(ClothType) {
  type.Field("sprite_icon", &ClothType::sprite_icon);
}
