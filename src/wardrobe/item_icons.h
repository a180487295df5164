// The icons of the whole wardrobe: one sprite per item, named by the item's icon name ("Dress_0",
// "Goggles_2", "Bg_4"), made once per process and handed to every scene build. So the doll's ClothType and
// ItemIcon components, the drawer's buttons, ArrayManager's lists and the levels' target icons all hold
// the very same objects, across scene loads too (icons are compared by identity). The icon baker fills
// their pixels in windowed runs; headless runs keep them without pixels, drawn as rounded shapes.
#pragma once

#include <string>

#include "platform/ui/sprite.h"
#include "state/wardrobe_category.h"

// Natural size of an item icon in layout units, and its corner radius.
inline constexpr int kItemIconSize = 256;
inline constexpr float kItemIconCornerRadius = 28;

// The icon name of item `index` of a category: TargetWord(category) + "_" + index.
std::string ItemIconName(WardrobeCategory category, int index);
// The process-wide icon of item `index` (any index >= 0 is given a sprite on first use). Null for a
// negative index.
SpritePtr ItemIconSprite(WardrobeCategory category, int index);
