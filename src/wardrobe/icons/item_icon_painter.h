// Paints the picture of one wardrobe item for its icon: a garment in the rest pose (shoes with their foot
// tilt), an accessory at its bone's rest place (one earring of a pair), framed from a flattering side on a
// soft lilac backdrop and drawn by the backend's picture renderer; a background is its own picture,
// cropped square and scaled down.
#pragma once

#include <string>

#include "art/art_catalogue.h"
#include "art/doll_art_cache.h"
#include "platform/render/picture.h"
#include "platform/render/picture_renderer.h"

class ItemIconPainter {
 public:
  ItemIconPainter(DollArtCache& art, PictureRenderer& renderer, int size)
      : art_(art), renderer_(renderer), size_(size) {}

  // Paints item `index` of `category` into `out` (size x size, rows top to bottom). False for an item the
  // art does not have, or when the renderer cannot draw (the reason in `error`).
  bool Paint(WardrobeCategory category, int index, Picture& out, std::string* error = nullptr);
  // Paints a doll's portrait: head and shoulders with her own hair, on the same backdrop.
  bool PaintPortrait(const DollMeshes& doll, Picture& out, std::string* error = nullptr);

 private:
  bool PaintBackground(int index, Picture& out) const;
  bool PaintItem(WardrobeCategory category, int index, Picture& out, std::string* error);

  DollArtCache& art_;
  PictureRenderer& renderer_;
  int size_ = 0;
};

// From the item towards the camera: shoes from the side and above, the rest a little from her left.
glm::vec3 IconViewDirection(WardrobeCategory c);

// The lilac backdrop of every item icon.
inline constexpr glm::vec4 kIconBackdropTop{0.84f, 0.78f, 0.92f, 1};
inline constexpr glm::vec4 kIconBackdropBottom{0.70f, 0.64f, 0.84f, 1};

// Scales the centre square of an RGBA picture (rows top to bottom) down to size x size by averaging.
Picture CropSquare(int width, int height, const uint8_t* rgba, int size);
