// Layers of a garment (pockets, waistbands, collars, the tops of trouser legs under the seat, hair over
// the skull cap, a shoe's sole under its upper) must never lie so close to the surface under them that
// the depth test picks one or the other pixel by pixel. The check rasterises the posed item along several
// views, keeping at each spot the nearest surface and the nearest one of any other piece, and looks for
// broad patches where two pieces are nearly level. Crossings (a bow meeting the bodice) leave only a thin line of such spots and pass.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

#include <gtest/gtest.h>

#include "art/art_pose.h"
#include "art/art_skeleton.h"
#include "art/doll_clips.h"
#include "art_fixture.h"

namespace {

// Triangles joined by a shared or coincident vertex belong to one piece.
std::vector<int> PieceOfVertex(const std::vector<glm::vec3>& positions,
                               const std::vector<uint32_t>& indices) {
  std::vector<int> parent(positions.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int v) {
    while (parent[size_t(v)] != v) v = parent[size_t(v)] = parent[size_t(parent[size_t(v)])];
    return v;
  };
  auto join = [&](int a, int b) { parent[size_t(find(a))] = find(b); };
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    join(int(indices[i]), int(indices[i + 1]));
    join(int(indices[i]), int(indices[i + 2]));
  }
  std::map<std::tuple<long, long, long>, int> seen;
  for (size_t v = 0; v < positions.size(); ++v) {
    const glm::vec3& p = positions[v];
    auto key = std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    auto [it, fresh] = seen.emplace(key, int(v));
    if (!fresh) join(int(v), it->second);
  }
  std::vector<int> piece(positions.size());
  for (size_t v = 0; v < positions.size(); ++v) piece[v] = find(int(v));
  return piece;
}

// The mesh's positions under the skeleton's world matrices.
std::vector<glm::vec3> Skinned(const LabelledMesh& m, const std::vector<glm::mat4>& world) {
  std::vector<glm::mat4> palette;
  BuildPalette(DollSkeleton(), world, *m.boneNames, m.mesh->bindPoses, palette);
  std::vector<glm::vec3> out(m.mesh->positions.size());
  for (size_t v = 0; v < out.size(); ++v) {
    glm::vec4 p(m.mesh->positions[v], 1), sum(0);
    for (int k = 0; k < 4; ++k) sum += m.mesh->boneWeights[v][k] * (palette[m.mesh->boneIndices[v][k]] * p);
    out[v] = glm::vec3(sum);
  }
  return out;
}

constexpr float kPixel = 0.0005f;  // metres per spot of the check's picture
// Two pieces nearer each other than this along a view fight for the pixel once the pose or the camera
// moves a little (skinning, interpolation, 24-bit depth at the doll's distance are all far finer).
constexpr float kLevel = 0.0004f;
// A spot counts when every spot within this many of it lies level too (a 2.5 mm square): a clean crossing
// leaves a narrower line.
constexpr int kReach = 2;
// About one pixel of the doll in the 540x960 window (3 mm square); smaller patches never show.
constexpr float kScreenPixelArea = 0.003f * 0.003f;

// Area (square metres) of the broad patches where two pieces lie level along `view`.
float LevelPatchArea(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                     const std::vector<int>& piece, const glm::vec3& view) {
  glm::vec3 right = glm::normalize(glm::cross(view, glm::vec3(0, 1, 0)));
  glm::vec3 up = glm::cross(right, view);
  std::vector<glm::vec3> s(positions.size());
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (size_t v = 0; v < positions.size(); ++v) {
    s[v] = glm::vec3(glm::dot(positions[v], right) / kPixel, glm::dot(positions[v], up) / kPixel,
                     glm::dot(positions[v], view));
    lo = glm::min(lo, glm::vec2(s[v]));
    hi = glm::max(hi, glm::vec2(s[v]));
  }
  int w = int(hi.x - lo.x) + 3, h = int(hi.y - lo.y) + 3;
  const float far = std::numeric_limits<float>::max();
  std::vector<float> z1(size_t(w) * size_t(h), far), z2(z1.size(), far);
  std::vector<int> p1(z1.size(), -1);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    glm::vec3 a = s[indices[i]], b = s[indices[i + 1]], c = s[indices[i + 2]];
    int id = piece[indices[i]];
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-9f) continue;
    int x0 = int(std::floor(std::min({a.x, b.x, c.x}) - lo.x)),
        x1 = int(std::ceil(std::max({a.x, b.x, c.x}) - lo.x));
    int y0 = int(std::floor(std::min({a.y, b.y, c.y}) - lo.y)),
        y1 = int(std::ceil(std::max({a.y, b.y, c.y}) - lo.y));
    for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y) {
      for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) {
        float px = float(x) + lo.x, py = float(y) + lo.y;
        float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
        float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
        float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        float z = wa * a.z + wb * b.z + wc * c.z;
        size_t at = size_t(y) * size_t(w) + size_t(x);
        if (id == p1[at]) {
          z1[at] = std::min(z1[at], z);
        } else if (z < z1[at]) {
          z2[at] = z1[at];
          z1[at] = z;
          p1[at] = id;
        } else {
          z2[at] = std::min(z2[at], z);
        }
      }
    }
  }
  auto level = [&](int x, int y) {
    size_t at = size_t(y) * size_t(w) + size_t(x);
    return z2[at] < far && z2[at] - z1[at] < kLevel;
  };
  int count = 0;
  for (int y = kReach; y + kReach < h; ++y) {
    for (int x = kReach; x + kReach < w; ++x) {
      bool broad = true;
      for (int dy = -kReach; dy <= kReach && broad; ++dy)
        for (int dx = -kReach; dx <= kReach && broad; ++dx) broad = level(x + dx, y + dy);
      count += broad;
    }
  }
  return float(count) * kPixel * kPixel;
}

// Cloth items, shoes, the doll's bikini and hair in the rest pose and in every pose of the play panel,
// seen from the front, the back, the sides and the front three-quarters.
TEST(GarmentLayers, NoTwoPiecesLieLevelOverAPatchInAnyPoseOrView) {
  const ArtSkeleton& skeleton = DollSkeleton();
  std::vector<AnimationClip> clips = GenerateDollClips();
  std::vector<std::pair<std::string, std::vector<glm::mat4>>> poses;
  poses.push_back({"rest", PoseWorld(skeleton, RestPose(skeleton))});
  for (const std::string& name : DollPoseNames()) {
    const AnimationClip* clip = FindClip(clips, name);
    ASSERT_NE(clip, nullptr) << name;
    poses.push_back({name, PoseWorld(skeleton, SampleClip(skeleton, *clip, 0.5f))});
  }
  const glm::vec3 views[] = {{0, 0, -1}, {0, 0, 1},         {-1, 0, 0},
                             {1, 0, 0},  {-0.7f, 0, -0.7f}, {0.7f, 0, -0.7f}};
  const std::string layered[] = {"Dress_", "Top_", "Bottom_", "Hair_", "Defult_Hair", "Shoes_", "Bikini_"};
  for (const LabelledMesh& m : AllSkinnedMeshes()) {
    if (std::none_of(std::begin(layered), std::end(layered),
                     [&](const std::string& c) { return m.label.rfind(c, 0) == 0; }))
      continue;
    std::vector<int> piece = PieceOfVertex(m.mesh->positions, m.mesh->indices);
    for (const auto& [poseName, world] : poses) {
      std::vector<glm::vec3> posed = Skinned(m, world);
      for (const glm::vec3& view : views) {
        float area = LevelPatchArea(posed, m.mesh->indices, piece, glm::normalize(view));
        EXPECT_LT(area, kScreenPixelArea)
            << m.label << " in " << poseName << " seen along (" << view.x << ", " << view.y << ", " << view.z
            << "): " << area * 1e4f << " cm2";
      }
    }
  }
}

}  // namespace
