#include "wardrobe/doll_selection_portraits.h"

#include <map>
#include <string>

SpritePtr DollPortraitSprite(int index) {
  if (index < 0) return nullptr;
  // Never freed: the sprites outlive every scene and the renderer's textures of them.
  static auto* portraits = new std::map<int, SpritePtr>();
  SpritePtr& sprite = (*portraits)[index];
  if (!sprite) {
    sprite = MakeSprite("DollPortrait_" + std::to_string(index), kDollPortraitSize, kDollPortraitSize);
    sprite->cornerRadius = 40;
  }
  return sprite;
}
