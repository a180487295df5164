/*
 * Collects vertices and triangles into growing arrays and turns them into a finished mesh. Each
 * vertex is stamped with the current piece number, which later decides which coincident vertices
 * may share a normal. Triangles refer to vertices already added, since their positions and outward
 * hints settle the winding. Build leaves the collected data untouched, derives normals from the
 * triangles and, if bone names are requested, adds skinning data.
 */
#include "art/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "art/art_skeleton.h"

namespace {

// Key of a position quantised to 0.05 mm within a piece, for welding normals across seams.
struct WeldKey {
  int64_t x, y, z;
  uint32_t piece;
  bool operator==(const WeldKey& o) const { return x == o.x && y == o.y && z == o.z && piece == o.piece; }
};
struct WeldHash {
  size_t operator()(const WeldKey& k) const {
    // Negative coordinates wrap on the cast, which is well defined; colliding hashes are still
    // told apart by operator==.
    uint64_t h = uint64_t(k.x) * 73856093u ^ uint64_t(k.y) * 19349663u ^ uint64_t(k.z) * 83492791u ^ k.piece;
    return size_t(h);
  }
};

}  // namespace

void MeshBuilder::BeginPiece() {
  // Affects only vertices added afterwards; those on either side of the call keep separate normals
  // even where they touch.
  ++piece_;
}

uint32_t MeshBuilder::AddVertex(const ArtVertex& v) {
  vertices_.push_back(v);
  pieceOf_.push_back(piece_);
  return uint32_t(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3& pa = vertices_[a].position;
  const glm::vec3& pb = vertices_[b].position;
  const glm::vec3& pc = vertices_[c].position;
  glm::vec3 n = glm::cross(pb - pa, pc - pa);
  if (glm::dot(n, n) < 1e-16f) return;  // collapsed at a pole or cap
  glm::vec3 out = vertices_[a].outward + vertices_[b].outward + vertices_[c].outward;
  // The winding follows the summed outward hints, so callers may pass corners in either order.
  if (glm::dot(n, out) < 0) std::swap(b, c);
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void MeshBuilder::Append(const MeshBuilder& other) {
  uint32_t base = uint32_t(vertices_.size());
  // Starting one past the current number keeps the other builder's piece 0 apart from the piece in
  // progress: with piece_ at 2, its pieces 0 to 3 become 3 to 6.
  uint32_t pieceBase = piece_ + 1;
  uint32_t maxPiece = 0;
  for (size_t i = 0; i < other.vertices_.size(); ++i) {
    vertices_.push_back(other.vertices_[i]);
    pieceOf_.push_back(pieceBase + other.pieceOf_[i]);
    maxPiece = std::max(maxPiece, other.pieceOf_[i]);
  }
  for (uint32_t i : other.indices_) indices_.push_back(base + i);
  piece_ = pieceBase + maxPiece;
}

Mesh MeshBuilder::Build(const std::string& name, std::vector<std::string>* boneNames, bool allBones) const {
  Mesh mesh;
  mesh.name = name;
  size_t n = vertices_.size();
  mesh.positions.resize(n);
  mesh.normals.assign(n, glm::vec3(0));
  mesh.colors.resize(n);
  mesh.uvs.resize(n);
  mesh.indices = indices_;

  for (size_t i = 0; i < n; ++i) {
    mesh.positions[i] = vertices_[i].position;
    mesh.colors[i] = vertices_[i].color;
    mesh.uvs[i] = vertices_[i].uv;
  }
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    glm::vec3 fn = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The cross product is left unnormalised, so larger triangles pull the shared normal more.
    mesh.normals[a] += fn;
    mesh.normals[b] += fn;
    mesh.normals[c] += fn;
  }
  // Weld: coincident vertices of one piece share the sum of their normals.
  std::unordered_map<WeldKey, glm::vec3, WeldHash> welded;
  welded.reserve(n);
  auto keyOf = [&](size_t i) {
    const glm::vec3& p = mesh.positions[i];
    return WeldKey{int64_t(std::llround(p.x * 20000.0)), int64_t(std::llround(p.y * 20000.0)),
                   int64_t(std::llround(p.z * 20000.0)), pieceOf_[i]};
  };
  for (size_t i = 0; i < n; ++i) welded[keyOf(i)] += mesh.normals[i];
  // Needs a second pass, as a sum is complete only once every vertex has been added.
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 s = welded[keyOf(i)];
    float len = glm::length(s);
    // Where normals cancel or no triangle uses the vertex, the outward hint steps in; the tiny z
    // keeps a zero hint from dividing by zero.
    mesh.normals[i] = len > 1e-12f ? s / len : glm::normalize(vertices_[i].outward + glm::vec3(0, 0, 1e-6f));
  }

  if (!boneNames) return mesh;

  const ArtSkeleton& skeleton = DollSkeleton();
  std::vector<int> used(skeleton.bones.size(), allBones ? 1 : 0);
  for (const auto& v : vertices_) {
    for (int k = 0; k < 4; ++k) {
      if (v.weights.weight[size_t(k)] > 0) used[size_t(v.weights.bone[size_t(k)])] = 1;
    }
  }
  std::vector<int> remap(skeleton.bones.size(), -1);
  std::vector<glm::mat4> rest = RestWorldMatrices(skeleton);
  boneNames->clear();
  for (size_t b = 0; b < skeleton.bones.size(); ++b) {
    if (!used[b]) continue;
    // Names, bind poses and remapped indices share one order: if only bones 0, 3 and 5 are used,
    // they become 0, 1 and 2.
    remap[b] = int(boneNames->size());
    boneNames->push_back(skeleton.bones[b].name);
    mesh.bindPoses.push_back(glm::inverse(rest[b]));
  }
  mesh.boneIndices.resize(n);
  mesh.boneWeights.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const BoneWeights& w = vertices_[i].weights;
    glm::uvec4 idx;
    glm::vec4 wt;
    int strongest = remap[size_t(w.bone[0])];
    for (int k = 0; k < 4; ++k) {
      // Weightless slots may name a bone that was dropped, so they borrow slot 0's; the clamp
      // below catches a remaining -1.
      int r = w.weight[size_t(k)] > 0 ? remap[size_t(w.bone[size_t(k)])] : strongest;
      idx[k] = uint32_t(std::max(r, 0));
      wt[k] = w.weight[size_t(k)];
    }
    float total = wt.x + wt.y + wt.z + wt.w;
    mesh.boneIndices[i] = idx;
    // Weights are scaled to sum to 1, so 0.6 and 0.2 become 0.75 and 0.25; with no weight at all,
    // slot 0 takes everything.
    mesh.boneWeights[i] = total > 0 ? wt / total : glm::vec4(1, 0, 0, 0);
  }
  return mesh;
}
