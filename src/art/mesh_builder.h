// Collects the vertices and triangles of a generated mesh piece by piece, orients every triangle outward
// from per-vertex hints, computes smooth normals (welded within a piece), and produces a Mesh whose bone
// list is the used subset of the doll skeleton in skeleton order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/body_weights.h"
#include "platform/render/mesh.h"

struct ArtVertex {
  glm::vec3 position{0};
  glm::vec3 outward{0, 0, 1};  // which side is the outside; triangles are wound to face this way
  glm::vec4 color{1};
  glm::vec2 uv{0};
  BoneWeights weights;
};

class MeshBuilder {
 public:
  // Starts a new piece: normals are shared only between coincident vertices of one piece.
  void BeginPiece();
  uint32_t AddVertex(const ArtVertex& v);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A grid of rows x cols vertices from fill(row, col, vertex); quads between neighbours, and between the
  // last and first column when `wrap` is set. Starts a piece of its own.
  template <typename Fill>
  void AddGrid(int rows, int cols, bool wrap, Fill fill) {
    BeginPiece();
    uint32_t base = uint32_t(vertices_.size());
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        ArtVertex v;
        fill(r, c, v);
        AddVertex(v);
      }
    }
    int quadCols = wrap ? cols : cols - 1;
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c < quadCols; ++c) {
        uint32_t a = base + uint32_t(r * cols + c), b = base + uint32_t(r * cols + (c + 1) % cols);
        uint32_t d = base + uint32_t((r + 1) * cols + c),
                 e = base + uint32_t((r + 1) * cols + (c + 1) % cols);
        AddTriangle(a, b, e);
        AddTriangle(a, e, d);
      }
    }
  }
  // Appends another builder's geometry as pieces of this one.
  void Append(const MeshBuilder& other);
  // Moves every vertex by a function of its position (after generation, before Build).
  template <typename F>
  void Transform(F f) {
    for (auto& v : vertices_) f(v);
  }

  // Changes the vertices [from, to) in place (for example to move a part into another pose).
  template <typename F>
  void TransformRange(size_t from, size_t to, F f) {
    for (size_t i = from; i < to && i < vertices_.size(); ++i) f(vertices_[i]);
  }

  size_t VertexCount() const { return vertices_.size(); }
  bool Empty() const { return indices_.empty(); }

  // The finished mesh. Skinned: bone indices refer to `boneNames`, which is the whole skeleton when
  // `allBones` is set and otherwise the bones with weight, in skeleton order. Unskinned when boneNames is
  // null.
  Mesh Build(const std::string& name, std::vector<std::string>* boneNames, bool allBones = false) const;

 private:
  std::vector<ArtVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<uint32_t> pieceOf_;
  uint32_t piece_ = 0;
};
