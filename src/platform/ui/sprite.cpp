/*
 * Builds a shared sprite from a name, size and optional pixels, leaving the other fields at their
 * defaults.
 */
#include "platform/ui/sprite.h"

SpritePtr MakeSprite(std::string name, int width, int height, std::shared_ptr<const Picture> pixels) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = width;
  sprite->height = height;
  sprite->pixels = std::move(pixels);
  return sprite;
}
