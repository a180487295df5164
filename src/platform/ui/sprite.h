// Pictures the interface shows. A sprite is compared by identity (the same object), never by name or pixels;
// its name is what scripts and the inspector print.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/registry.h"
#include "platform/render/picture.h"

struct Sprite {
  std::string name;
  int width = 0;  // natural size in layout units
  int height = 0;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // Pixels to draw; absent in headless runs and for sprites whose art is drawn by shape (see `shape`).
  std::shared_ptr<const Picture> pixels;
  // Art drawn by the renderer without pixels: a rounded rectangle with this corner radius (0: square).
  float cornerRadius = 0;
  // Art that costs time to paint and may never be shown: made into `pixels` by the renderer the first time
  // the sprite is drawn; once they are in the renderer's texture the pixels are dropped and this is kept,
  // to paint them again if the texture must be made again. Headless runs never call it.
  std::function<std::shared_ptr<const Picture>()> paint;
  // Bumped when `pixels` change, so the renderer re-uploads.
  uint64_t version = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Makes a named sprite of a size (no pixels yet).
SpritePtr MakeSprite(std::string name, int width, int height,
                     std::shared_ptr<const Picture> pixels = nullptr);

template <>
struct NodeTraits<SpritePtr> {
  static constexpr bool custom = true;
  static Node Make(const SpritePtr& s) {
    Node n;
    if (!s) return n;
    n.kind = Node::Kind::Text;
    n.text = s->name;
    return n;
  }
};
