// Eyewear: glasses and sunglasses of several frame shapes (round, cat-eye, aviator, square, heart,
// star, oval, a one-piece visor) with tinted, see-through lenses; rigid on the head.
#include <algorithm>
#include <cmath>

#include "art/accessory_shapes.h"
#include "art/art_color.h"
#include "art/art_skeleton.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The lens outline for a frame shape, in the lens plane (x towards her left, y up), centred on the eye.
// Mirrored for the right lens by the caller; `outer` is +x.
std::vector<glm::vec2> LensOutline(const std::string& frame, int count) {
  std::vector<glm::vec2> out;
  if (frame == "heart") return HeartOutline(0.05f, count);
  if (frame == "star") return StarOutline(0.029f, 0.55f, count);
  if (frame == "square") return RoundedRectOutline({0.026f, 0.019f}, 0.006f, count);
  if (frame == "oval") return EllipseOutline({0.025f, 0.0165f}, count);
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count) * 2 * kPi;
    glm::vec2 d(std::cos(t), std::sin(t));
    glm::vec2 p;
    if (frame == "cateye") {
      p = d * glm::vec2(0.026f, 0.017f);
      // The outer upper corner sweeps up into a point.
      float corner = std::max(0.0f, d.x) * std::max(0.0f, d.y);
      p += glm::vec2(0.006f, 0.008f) * std::pow(corner, 1.5f) * 3.0f;
    } else if (frame == "aviator") {
      p = d * glm::vec2(0.026f, 0.02f);
      // Teardrop: full at the top, dropping low on the inner side.
      if (d.y < 0) p.y *= 1.0f + 0.35f * std::max(0.0f, -d.x);
      if (d.y > 0) p.y *= 0.85f;
    } else {  // round
      p = d * 0.021f;
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

GarmentArt GenerateEyewear(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string frame = look.shape == "visor" || look.frame == "visor" ? "visor" : look.shape;
  const DollProportions& pr = Proportions();
  GarmentCanvas canvas(look, 64);
  glm::vec4 frameRect = canvas.Cell(0, 0, 2, 1), lensRect = canvas.Cell(1, 0, 2, 1);
  canvas.Paint(frameRect, PieceExtent{0.1f, 0.1f, 0.1f}, RegionFill::Primary);
  canvas.PaintCustom(lensRect, PieceExtent{0.1f, 0.1f, 0.1f},
                     [](float, float, float, float) { return glm::vec4(1); });
  PieceLook frameLook{glm::vec4(1), frameRect};
  WeightFn head = [](const glm::vec3&) { return RigidWeights(kHead); };
  bool bold = frame == "square" || frame == "heart" || frame == "star";
  float rim = bold ? 0.0033f : (frame == "round" ? 0.0017f : 0.0024f);
  const float forward = 0.016f;  // lenses sit this far in front of the eyes
  glm::vec4 tint = look.lensTint;
  glm::vec4 sheen = glm::vec4(glm::mix(glm::vec3(tint), glm::vec3(1), 0.45f), tint.a * 0.8f);

  glm::vec3 eyes[2] = {DollEyeCenter(-1), DollEyeCenter(1)};
  float lensZ = std::max(eyes[0].z, eyes[1].z) + forward;
  glm::vec3 hinge[2];
  if (frame == "visor") {
    // One wide curved shield across both eyes.
    const int n = 28;
    std::vector<glm::vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
      float s = glm::mix(-1.0f, 1.0f, float(i) / float(n - 1));
      float x = s * 0.072f;
      float z = lensZ - 0.028f * s * s;
      float dip = 0.004f * (1 - s * s);
      top.push_back(glm::vec3(x, eyes[0].y + 0.02f + dip, z));
      bottom.push_back(
          glm::vec3(x, eyes[0].y - 0.017f - 0.006f * (1 - s * s) + (std::fabs(s) > 0.9f ? 0.01f : 0.0f), z));
    }
    PieceLook lens{glm::vec4(1), lensRect};
    canvas.builder().AddGrid(2, n, false, [&](int r, int c, ArtVertex& v) {
      v.position = r == 0 ? top[size_t(c)] : bottom[size_t(c)];
      v.outward = glm::vec3(v.position.x, 0, v.position.z - pr.headCenter.z);
      v.weights = RigidWeights(kHead);
      v.color = r == 0 ? sheen : tint;
      v.uv = PieceUv(lens, 0.5f, 0.5f);
    });
    AddOutlineTube(canvas.builder(), top, false, 0.0026f, frameLook, head);
    AddOutlineTube(canvas.builder(), bottom, false, 0.0018f, frameLook, head);
    hinge[0] = top.front();
    hinge[1] = top.back();
  } else {
    std::vector<glm::vec2> outline = LensOutline(frame, 32);
    for (auto& p : outline) p *= 1.15f;
    for (int e = 0; e < 2; ++e) {
      int side = e == 0 ? -1 : 1;
      float sx = float(side);
      // Each lens turns a little to follow the face.
      float wrap = 0.16f * sx;
      glm::vec3 x(std::cos(wrap), 0, -std::sin(wrap));
      glm::vec3 y(0, 1, 0);
      glm::vec3 centre(eyes[e].x * 1.04f, eyes[e].y + 0.001f, lensZ - 0.004f * std::fabs(eyes[e].x) / 0.033f);
      std::vector<glm::vec3> ring;
      float maxOuter = -1;
      for (const auto& p : outline) {
        glm::vec3 q = centre + x * (p.x * sx) + y * p.y;
        ring.push_back(q);
        if (p.x > maxOuter && p.y > -0.004f) {
          maxOuter = p.x;
          hinge[e] = q;
        }
      }
      if (side < 0) std::reverse(ring.begin(), ring.end());
      OutlineParams lens;
      lens.outline = ring;
      lens.center = centre + glm::vec3(0, 0.006f, 0);
      lens.normal = glm::normalize(glm::cross(x, y));
      lens.weights = head;
      lens.color = tint;
      // A brighter sheen near the top of the lens.
      MeshBuilder& b = canvas.builder();
      b.BeginPiece();
      ArtVertex cv;
      cv.position = lens.center;
      cv.outward = glm::vec3(0, 0, 1);
      cv.color = sheen;
      cv.weights = RigidWeights(kHead);
      cv.uv = PieceUv({glm::vec4(1), lensRect}, 0.5f, 0.5f);
      uint32_t c0 = b.AddVertex(cv);
      std::vector<uint32_t> ids;
      for (const auto& q : ring) {
        ArtVertex v = cv;
        v.position = q;
        v.color = q.y > centre.y + 0.008f ? sheen : tint;
        ids.push_back(b.AddVertex(v));
      }
      for (size_t i = 0; i < ids.size(); ++i) b.AddTriangle(c0, ids[i], ids[(i + 1) % ids.size()]);
      AddOutlineTube(b, ring, true, rim, frameLook, head);
    }
    // Bridge over the nose between the inner tops of the lenses.
    glm::vec3 a(eyes[0].x * 0.45f, eyes[0].y + 0.006f, lensZ + 0.001f),
        c(eyes[1].x * 0.45f, eyes[1].y + 0.006f, lensZ + 0.001f);
    std::vector<glm::vec3> bridge;
    for (int i = 0; i <= 8; ++i) {
      float s = float(i) / 8.0f;
      glm::vec3 p = glm::mix(a, c, s);
      p.y += 0.004f * std::sin(s * kPi);
      p.z += 0.002f * std::sin(s * kPi);
      bridge.push_back(p);
    }
    AddOutlineTube(canvas.builder(), bridge, false, rim * 0.9f, frameLook, head);
    // Cat-eyes get a little jewel at the outer corners.
    if (frame == "cateye") {
      for (int e = 0; e < 2; ++e) {
        EllipsoidParams gem;
        gem.center = hinge[e] + glm::vec3(0, 0.004f, 0.002f);
        gem.radii = glm::vec3(0.003f);
        gem.weights = head;
        AddEllipsoid(canvas.builder(), gem, {glm::vec4(1, 1, 1, 1), lensRect});
      }
    }
  }
  // Temples from the hinges back over the ears.
  for (int e = 0; e < 2; ++e) {
    int side = e == 0 ? -1 : 1;
    glm::vec3 ear = DollEarCenter(side);
    std::vector<glm::vec3> temple;
    const int n = 10;
    for (int i = 0; i < n; ++i) {
      float s = float(i) / float(n - 1);
      float az = glm::mix(0.95f, 1.62f, s) * float(side);
      glm::vec3 dir(std::sin(az), 0.0f, std::cos(az));
      float y = glm::mix(hinge[e].y, ear.y + 0.012f, s);
      glm::vec3 onHead = HeadPoint(glm::normalize(dir + glm::vec3(0, (y - pr.headCenter.y) / 0.1f, 0)), 0.0f);
      glm::vec3 p(onHead.x + 0.006f * float(side), y, onHead.z);
      if (i == 0) p = hinge[e];
      temple.push_back(p);
    }
    temple.push_back(ear + glm::vec3(0.009f * float(side), -0.006f, -0.012f));
    AddOutlineTube(canvas.builder(), temple, false, rim * 0.8f, frameLook, head);
  }
  return canvas.Finish(item.name);
}
