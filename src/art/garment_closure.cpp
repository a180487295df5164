#include "art/garment_closure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

constexpr float kSnapPerMetre = 2e4f;  // points on one twentieth-of-a-millimetre grid cell are one

// The index of each vertex's point once points on the same grid cell are taken as one.
std::vector<uint32_t> WeldedPoints(const std::vector<glm::vec3>& positions) {
  using Key = std::tuple<long, long, long>;
  std::vector<std::pair<Key, uint32_t>> keyed(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3& p = positions[i];
    keyed[i] = {Key{std::lround(p.x * kSnapPerMetre), std::lround(p.y * kSnapPerMetre),
                    std::lround(p.z * kSnapPerMetre)},
                uint32_t(i)};
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<uint32_t> point(positions.size());
  uint32_t next = 0;
  for (size_t i = 0; i < keyed.size(); ++i) {
    if (i > 0 && keyed[i].first != keyed[i - 1].first) ++next;
    point[keyed[i].second] = next;
  }
  return point;
}

uint32_t Root(std::vector<uint32_t>& parent, uint32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

bool ShutsInItsVolume(const Mesh& mesh) {
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 || !mesh.IsOpaque()) return false;
  const std::vector<uint32_t> point = WeldedPoints(mesh.positions);
  std::vector<std::pair<uint32_t, uint32_t>> edges;
  edges.reserve(mesh.indices.size());
  std::vector<uint32_t> parent(mesh.positions.size());
  std::iota(parent.begin(), parent.end(), 0u);
  for (size_t t = 0; t < mesh.indices.size(); t += 3)
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t a = point[mesh.indices[t + k]], b = point[mesh.indices[t + (k + 1) % 3]];
      if (a == b) return false;  // a triangle folded onto itself
      edges.emplace_back(a, b);
      parent[Root(parent, a)] = Root(parent, b);
    }
  // Each directed edge once, and its reverse once.
  std::sort(edges.begin(), edges.end());
  if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
  for (const auto& [a, b] : edges)
    if (!std::binary_search(edges.begin(), edges.end(), std::make_pair(b, a))) return false;
  // Each piece outwards: the volume it encloses, summed from its triangles, is positive.
  std::vector<double> volume(mesh.positions.size(), 0.0);
  std::vector<glm::vec3> at(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) at[point[i]] = mesh.positions[i];
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const uint32_t a = point[mesh.indices[t]], b = point[mesh.indices[t + 1]], c = point[mesh.indices[t + 2]];
    volume[Root(parent, a)] += double(glm::dot(at[a], glm::cross(at[b], at[c])));
  }
  for (size_t t = 0; t < mesh.indices.size(); t += 3)
    if (volume[Root(parent, point[mesh.indices[t]])] <= 0) return false;
  return true;
}
