// Paints a garment's picture: every piece of the garment owns a rectangle of the picture and is painted
// at its true physical scale (dots stay round on a flared hem), with the item's pattern, colours and trims.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/art_catalogue.h"
#include "art/body_pieces.h"

// How a region is filled.
enum class RegionFill { Pattern, Primary, Secondary, Accent, Custom };

struct PaintRegion {
  glm::vec4 rect{0, 0, 1, 1};  // u0, v0, u1, v1 of the picture
  PieceExtent extent;          // physical size, for true-scale motifs
  RegionFill fill = RegionFill::Pattern;
  // Custom fills get the physical position (x across, y along from the start) and the local 0..1 position.
  std::function<glm::vec4(float x, float y, float lu, float lv)> custom;
  // Bands of accent colour along the region's start (lv near 0) and end (lv near 1), in metres.
  float trimStart = 0, trimEnd = 0;
  float seed = 0;  // offsets the motif layout so pieces do not repeat each other exactly
  // The part of the whole garment's length this region covers, for gradients running across pieces.
  float lvFrom = 0, lvTo = 1;
};

// The look's pattern colour at a physical point; lv is the position along the garment (0 top, 1 hem)
// for gradients, aa the physical size of one texel.
glm::vec4 PatternColor(const ItemLook& look, float x, float y, float lv, float aa, float seed);

// Paints all regions into a width x height RGBA picture (rows from v = 0); uncovered texels are white.
void PaintRegions(const ItemLook& look, const std::vector<PaintRegion>& regions, int width, int height,
                  std::vector<uint8_t>& rgba);

// Stable pseudo-random value in 0..1 for integer cell coordinates.
float CellHash(int x, int y, int salt);
