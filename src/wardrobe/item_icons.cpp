#include "wardrobe/item_icons.h"

#include <map>

std::string ItemIconName(WardrobeCategory category, int index) {
  return std::string(TargetWord(category)) + "_" + std::to_string(index);
}

SpritePtr ItemIconSprite(WardrobeCategory category, int index) {
  if (index < 0) return nullptr;
  // Never freed: the sprites must outlive every scene and the renderer's textures of them.
  static auto* icons = new std::map<std::pair<int, int>, SpritePtr>();
  SpritePtr& icon = (*icons)[{CategoryIndex(category), index}];
  if (!icon) {
    icon = MakeSprite(ItemIconName(category, index), kItemIconSize, kItemIconSize);
    icon->cornerRadius = kItemIconCornerRadius;
  }
  return icon;
}
