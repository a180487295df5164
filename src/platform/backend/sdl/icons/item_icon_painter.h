// Renders the picture of one wardrobe item for its icon: a garment in the rest pose (shoes with their
// foot tilt), an accessory at its bone's rest place (one earring of a pair), framed from a flattering side
// on a soft lilac backdrop; a background is its own picture, cropped square and scaled down.
#pragma once

#include <string>

#include "art/art_catalogue.h"
#include "art/doll_art_cache.h"
#include "platform/backend/sdl/gl/gl_icon_renderer.h"
#include "platform/backend/sdl/gl/gl_mesh_renderer.h"
#include "platform/render/picture.h"

class ItemIconPainter {
 public:
  explicit ItemIconPainter(DollArtCache& art) : art_(art) {}

  // Compiles the shaders and creates a `size` x `size` target; needs a current GL context. False with the
  // reason on failure.
  bool Initialize(int size, std::string* error);
  // Paints item `index` of `category` into `out` (size x size, rows top to bottom). False for an item
  // the art does not have.
  bool Paint(ArtCategory category, int index, Picture& out);
  // Paints a doll's portrait into `out`: head and shoulders with her own hair, from a little to her left.
  bool PaintPortrait(const DollMeshes& doll, Picture& out);

 private:
  bool PaintBackground(int index, Picture& out) const;

  DollArtCache& art_;
  GlMeshRenderer renderer_;
  GlIconRenderer icons_;
  int size_ = 0;
};

// Scales the centre square of an RGBA picture (rows top to bottom) down to size x size by averaging.
Picture CropSquare(int width, int height, const uint8_t* rgba, int size);
