// Bottoms: trousers of several cuts (jeans, straight, wide, flared, leggings, cargo), shorts and
// skirts (mini, pencil, pleated, maxi, tutu), each with a waistband.
#include <algorithm>
#include <cmath>

#include "art/art_color.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

bool IsSkirt(const std::string& shape) {
  return shape == "miniskirt" || shape == "pencil" || shape == "pleated" || shape == "maxi" ||
         shape == "tutu";
}

// Where the seat's cloth is at height y in the horizontal direction `dir` (unit, from the section's centre):
// its distance from the centre, found on the seat's outline sampled all round.
float SeatReach(float y, float offset, const glm::vec2& centre, const glm::vec2& dir) {
  constexpr int kSteps = 96;
  float best = 0;
  glm::vec2 prev;
  for (int i = 0; i <= kSteps; ++i) {
    float t = -kPi + float(i) / float(kSteps) * 2 * kPi;
    glm::vec3 q = TorsoPoint(y, t, offset, true);
    glm::vec2 cur = glm::vec2(q.x, q.z) - centre;
    if (i > 0) {
      // Crossing of the ray centre + s * dir with the outline's edge prev..cur.
      glm::vec2 e = cur - prev;
      float den = dir.x * e.y - dir.y * e.x;
      if (std::fabs(den) > 1e-9f) {
        float s = (prev.x * e.y - prev.y * e.x) / den;
        float k = (prev.x * dir.y - prev.y * dir.x) / den;
        if (s > 0 && k >= 0 && k <= 1) best = std::max(best, s);
      }
    }
    prev = cur;
  }
  return best;
}

// The legs reach up inside the seat so no gap opens at the crotch. Left as they are, the tops of the
// thighs (widened for the cut) come out through the seat's facets at the hips and the two pieces of cloth
// interleave in jagged patches; so the legs are drawn in to lie a clear margin inside the seat, more than
// the facets of either piece stray from the true surface. The band just under the seat's lower edge is
// drawn in too, so the leg's facets that cross that edge pass under the seat's rim rather than through it.
// Inside the seat the leg moves as the seat does, so a pose that swings the thigh keeps it under cover.
void TuckUnderSeat(MeshBuilder& b, size_t from, size_t to, float seatBottom, float seatOffset) {
  constexpr float kMargin = 0.003f, kBelowRim = 0.03f;
  b.TransformRange(from, to, [&](ArtVertex& v) {
    float y = v.position.y;
    if (y < seatBottom - kBelowRim) return;
    float rimY = std::max(y, seatBottom);
    glm::vec2 centre(0, TorsoSectionAt(rimY).centerZ);
    glm::vec2 at = glm::vec2(v.position.x, v.position.z) - centre;
    float r = glm::length(at);
    if (r < 1e-5f) return;
    glm::vec2 dir = at / r;
    // Deeper in, the margin grows: a pose turns the thigh under the seat and carries its top outward.
    float depth = std::max(0.0f, y - seatBottom);
    float limit = SeatReach(rimY, seatOffset, centre, dir) - kMargin - 0.25f * depth;
    if (r > limit) {
      glm::vec2 in = centre + dir * std::max(limit, 0.0f);
      v.position.x = in.x;
      v.position.z = in.y;
    }
    float seat = Smooth(seatBottom - 0.01f, seatBottom + 0.02f, y);
    if (seat <= 0) return;
    BoneWeights cloth = TorsoWeights(v.position);
    WeightMix mix;
    for (size_t k = 0; k < 4; ++k) {
      mix.Add(v.weights.bone[k], v.weights.weight[k] * (1 - seat));
      mix.Add(cloth.bone[k], cloth.weight[k] * seat);
    }
    v.weights = mix.Finish();
  });
}

}  // namespace

GarmentArt GenerateBottom(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& shape = look.shape;
  const DollProportions& pr = Proportions();
  GarmentCanvas canvas(look, 256);
  const float waist = 1.075f;
  const float offset = shape == "leggings" ? 0.0035f : 0.0055f;

  if (IsSkirt(shape)) {
    SkirtParams skirt;
    skirt.shape = shape == "maxi" ? "aline" : shape;
    skirt.topY = waist;
    float length = look.length;
    if (shape == "miniskirt" || shape == "tutu") length = std::min(length, 0.3f);
    skirt.hemY = HemForLength(length);
    skirt.flare = shape == "pencil" ? 0.0f : look.flare;
    skirt.offset = offset;
    AddSkirt(canvas, skirt, canvas.Cell(0, 0, 1, 8, 1, shape == "tutu" ? 4 : 7));
    if (shape == "tutu") {
      // Layers of tulle: two shorter, wider skirts over the first.
      for (int layer = 1; layer <= 2; ++layer) {
        SkirtParams over = skirt;
        over.hemY = skirt.hemY + 0.03f * float(layer);
        over.flare = skirt.flare * (1.0f + 0.25f * float(layer));
        over.offset = offset + 0.004f * float(layer);
        AddSkirt(canvas, over, canvas.Cell(0, 3 + 2 * layer - 1, 1, 8, 1, layer == 1 ? 2 : 1));
      }
    }
  } else {
    // Pelvis: from the waist down to the crotch, closed underneath.
    TorsoPieceParams pelvis;
    pelvis.topY = [waist](float t) { return waist - 0.008f * std::cos(t); };
    pelvis.bottomY = [&pr](float) { return pr.crotchY; };
    pelvis.offset = [offset](float, float) { return offset; };
    pelvis.capBottom = true;
    pelvis.rows = 10;
    pelvis.cols = 36;
    glm::vec4 pelvisRect = canvas.Cell(0, 0, 1, 8, 1, 2);
    PieceExtent pe = AddTorsoPiece(canvas.builder(), pelvis, {glm::vec4(1), pelvisRect});
    canvas.Paint(pelvisRect, pe);
    canvas.SetLastRange(0.0f, 0.12f);

    LimbChain chain = LegChain(1);
    float ankle = chain.JointParameter(2);
    float d1;
    if (shape == "shorts") {
      d1 = glm::mix(0.08f, 0.33f, look.length);
    } else {
      d1 = glm::mix(0.45f, ankle + 0.02f, look.length);
    }
    float flare = look.flare;
    float knee = chain.JointParameter(1);
    for (int side = -1; side <= 1; side += 2) {
      LimbPieceParams leg;
      leg.arm = false;
      leg.side = side;
      leg.d0 = -0.045f;
      leg.d1 = d1;
      leg.capStart = true;
      leg.offset = offset;
      std::string cut = shape;
      leg.radius = [cut, flare, knee, ankle](float d, float t) {
        float base = LegRadius(d);
        float loose = 0.0f;
        if (cut == "wideleg") {
          loose = 0.01f + flare * 0.06f * Smooth(0.05f, ankle, d);
          base = std::max(base, 0.062f);
        } else if (cut == "flared") {
          loose = 0.004f + flare * 0.055f * Smooth(knee, ankle, d);
        } else if (cut == "cargo" || cut == "trousers") {
          loose = 0.008f + flare * 0.02f * Smooth(0.1f, ankle, d);
          base = std::max(base, 0.05f);
        } else if (cut == "jeans") {
          loose = 0.003f + flare * 0.015f * Smooth(knee, ankle, d);
        } else if (cut == "shorts") {
          loose = 0.006f + 0.012f * Smooth(0.0f, 0.3f, d);
        }
        // Extra width goes mostly to the outer side, so the legs never meet between the thighs.
        float outer = 0.45f + 0.55f * std::max(0.0f, std::sin(t));
        return base + loose * outer;
      };
      leg.rows = std::clamp(int((d1 + 0.045f) / 0.035f), 5, 28);
      leg.cols = 16;
      glm::vec4 legRect = canvas.Cell(side < 0 ? 0 : 1, 2, 2, 8, 1, 5);
      size_t legFrom = canvas.builder().VertexCount();
      PieceExtent le = AddLimbPiece(canvas.builder(), leg, {glm::vec4(1), legRect});
      TuckUnderSeat(canvas.builder(), legFrom, canvas.builder().VertexCount(), pr.crotchY, offset);
      canvas.Paint(legRect, le, RegionFill::Pattern, 0.0f, shape == "shorts" ? 0.012f : 0.0f);
      canvas.SetLastRange(0.1f, 1.0f);
      if (HasDetail(look, "pocket") && shape == "cargo") {
        EllipsoidParams patch;
        glm::vec3 axis = chain.AxisPoint(0.22f) * glm::vec3(float(side), 1, 1);
        patch.center = axis + glm::vec3(float(side) * (LegRadius(0.22f) + 0.017f), 0, 0);
        patch.radii = glm::vec3(0.006f, 0.04f, 0.03f);
        patch.weights = [side](const glm::vec3& p) { return LegWeights(side, p); };
        AddEllipsoid(canvas.builder(), patch, {glm::vec4(1), canvas.Cell(1, 7, 4, 8)});
      }
    }
    if (HasDetail(look, "pocket"))
      canvas.Paint(canvas.Cell(1, 7, 4, 8), PieceExtent{0.1f, 0.1f, 0.1f}, RegionFill::Secondary);
  }
  // Waistband (with a buckle for belts).
  bool belt = HasDetail(look, "belt");
  AddWaistBand(canvas, waist - 0.006f, belt ? 0.024f : 0.018f, offset + 0.0025f, canvas.Cell(0, 7, 4, 8),
               belt ? RegionFill::Accent : RegionFill::Secondary, belt);
  return canvas.Finish(item.name);
}
