// Shared steps of the garment generators: laying pieces into the garment's picture, finishing a builder
// into a GarmentArt, and small geometry helpers.
#pragma once

#include <string>
#include <vector>

#include "art/art_catalogue.h"
#include "art/body_pieces.h"
#include "art/garment_art.h"
#include "art/mesh_builder.h"
#include "art/pattern_painter.h"

// Collects a garment's pieces and the regions of its picture.
class GarmentCanvas {
 public:
  explicit GarmentCanvas(const ItemLook& look, int textureSize = 256) : look_(look), size_(textureSize) {}

  // A rectangle in a grid of the picture: `columns` x `rows` cells, this one at (col, row), spanning
  // colSpan x rowSpan cells; cells keep a small gap so pieces never bleed into each other.
  glm::vec4 Cell(int col, int row, int columns, int rows, int colSpan = 1, int rowSpan = 1) const;
  // Records how the rectangle is painted.
  void Paint(const glm::vec4& rect, const PieceExtent& extent, RegionFill fill = RegionFill::Pattern,
             float trimStart = 0, float trimEnd = 0);
  // Sets the garment-length range (for gradients) of the region painted last.
  void SetLastRange(float lvFrom, float lvTo);
  void PaintCustom(const glm::vec4& rect, const PieceExtent& extent,
                   std::function<glm::vec4(float, float, float, float)> fill);

  const ItemLook& look() const { return look_; }
  MeshBuilder& builder() { return builder_; }

  // Builds the skinned garment (bone list = the used bones in skeleton order) with its painted picture.
  GarmentArt Finish(const std::string& name);
  // Builds an unskinned mesh with its painted picture, marked closed when it shuts in its volume.
  Mesh FinishRigid(const std::string& name);

 private:
  ItemLook look_;
  int size_;
  MeshBuilder builder_;
  std::vector<PaintRegion> regions_;
};

// True if the look lists the detail.
bool HasDetail(const ItemLook& look, const char* detail);
