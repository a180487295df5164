/*
 * Collects a garment's pieces and their picture, then turns both into a mesh. Geometry goes
 * straight into the builder, while Paint and PaintCustom only queue regions. No pixel is made
 * until Finish or FinishRigid runs the queue, so all painting calls must come before them.
 */
#include "art/garment_common.h"

#include <algorithm>

#include "art/garment_closure.h"

glm::vec4 GarmentCanvas::Cell(int col, int row, int columns, int rows, int colSpan, int rowSpan) const {
  // The inset is six texels on each side: at size 256 it is 0.0234, so the first cell of two
  // columns runs from 0.0234 to 0.4766.
  const float gap = 6.0f / float(size_);
  float w = 1.0f / float(columns), h = 1.0f / float(rows);
  return {float(col) * w + gap, float(row) * h + gap, float(col + colSpan) * w - gap,
          float(row + rowSpan) * h - gap};
}

void GarmentCanvas::Paint(const glm::vec4& rect, const PieceExtent& extent, RegionFill fill, float trimStart,
                          float trimEnd) {
  PaintRegion region;
  region.rect = rect;
  region.extent = extent;
  region.fill = fill;
  region.trimStart = trimStart;
  region.trimEnd = trimEnd;
  // The seed depends only on how many regions came before, so the same order of calls repeats the
  // same picture; the third region gets 0.74.
  region.seed = float(regions_.size()) * 0.37f;
  regions_.push_back(region);
}

void GarmentCanvas::SetLastRange(float lvFrom, float lvTo) {
  if (regions_.empty()) return;
  regions_.back().lvFrom = lvFrom;
  regions_.back().lvTo = lvTo;
}

void GarmentCanvas::PaintCustom(const glm::vec4& rect, const PieceExtent& extent,
                                std::function<glm::vec4(float, float, float, float)> fill) {
  PaintRegion region;
  region.rect = rect;
  region.extent = extent;
  region.fill = RegionFill::Custom;
  region.custom = std::move(fill);
  regions_.push_back(region);
}

GarmentArt GarmentCanvas::Finish(const std::string& name) {
  GarmentArt art;
  art.mesh = builder_.Build(name, &art.boneNames);
  PaintRegions(look_, regions_, size_, size_, art.mesh.textureRgba);
  art.mesh.textureWidth = size_;
  art.mesh.textureHeight = size_;
  return art;
}

Mesh GarmentCanvas::FinishRigid(const std::string& name) {
  Mesh mesh = builder_.Build(name, nullptr);
  PaintRegions(look_, regions_, size_, size_, mesh.textureRgba);
  mesh.textureWidth = size_;
  mesh.textureHeight = size_;
  // The closure test also requires opaque texels, so it has to follow the painting.
  mesh.closed = ShutsInItsVolume(mesh);
  return mesh;
}

bool HasDetail(const ItemLook& look, const char* detail) {
  return std::find(look.details.begin(), look.details.end(), detail) != look.details.end();
}
