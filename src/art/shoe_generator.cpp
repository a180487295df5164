// Shoes: flats, sneakers, pumps, stilettos, boots, ankle boots, sandals, platforms, mary janes and
// wedges. A heeled shoe is shaped around the foot as the shoe tilts it (toes down by the heel's
// angle) and then turned back into the rest pose, so it fits when the feet take the footTilt
// orientation; heelLift says how far the doll rises to stand on the soles.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "art/art_color.h"
#include "art/art_skeleton.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Where the sole's back end starts along the foot (0 heel, 1 toe).
constexpr float kSoleHeelU = 0.03f;

struct ShoeFrame {
  int side;
  float tilt;        // radians, toes down
  glm::vec3 ankle;   // pivot
  glm::mat3 rotate;  // rest -> tilted
  float floorY;      // floor level in tilted space
  bool pointed;

  glm::vec3 Tilted(const glm::vec3& p) const { return ankle + rotate * (p - ankle); }
  glm::vec3 Rest(const glm::vec3& p) const { return ankle + glm::transpose(rotate) * (p - ankle); }
  // A point of the foot's surface (pointed toes stretched), tilted.
  glm::vec3 Foot(float u, float t, float offset) const {
    glm::vec3 p = FootPoint(side, u, t, offset);
    if (pointed) {
      float k = Smooth(0.72f, 1.0f, u);
      float cx = ankle.x;
      p.x = cx + (p.x - cx) * (1.0f - 0.35f * k);
      p.z += 0.022f * k * k;
    }
    return Tilted(p);
  }
};

float FootBottomLowest(const ShoeFrame& f) {
  float lowest = 1;
  for (int i = 0; i <= 40; ++i) {
    float u = float(i) / 40.0f;
    lowest = std::min(lowest, f.Foot(u, kPi, 0.0f).y);
  }
  return lowest;
}

// The upper: the foot's shell from u0 to 1, open at the top by open(u) radians either side of t = 0.
void AddUpper(GarmentCanvas& canvas, const ShoeFrame& f, float u0, float offset,
              const std::function<float(float)>& open, const glm::vec4& rect, RegionFill fill,
              const std::function<glm::vec4(float, float, float, float)>& custom = nullptr) {
  const int rows = 14, cols = 16;
  std::vector<glm::vec3> points(size_t(rows * cols));
  std::vector<glm::vec3> outward(points.size());
  for (int r = 0; r < rows; ++r) {
    float u = glm::mix(u0, 1.0f, float(r) / float(rows - 1));
    float o = open(u);
    for (int c = 0; c < cols; ++c) {
      float t = glm::mix(o, 2 * kPi - o, float(c) / float(cols - 1));
      glm::vec3 p = f.Foot(u, t, offset);
      points[size_t(r * cols + c)] = p;
      glm::vec3 centre = f.Foot(u, 0, 0) * 0.5f + f.Foot(u, kPi, 0) * 0.5f;
      outward[size_t(r * cols + c)] = p - centre;
    }
  }
  PieceExtent e;
  for (int c = 0; c + 1 < cols; ++c) {
    e.widthStart += glm::distance(points[size_t(c)], points[size_t(c + 1)]);
    e.widthEnd +=
        glm::distance(points[size_t((rows - 1) * cols + c)], points[size_t((rows - 1) * cols + c + 1)]);
  }
  e.length = FootLength() * (1.0f - u0);
  PieceLook look{glm::vec4(1), rect};
  canvas.builder().AddGrid(rows, cols, false, [&](int r, int c, ArtVertex& v) {
    size_t i = size_t(r * cols + c);
    v.position = points[i];
    v.outward = outward[i];
    v.uv = PieceUv(look, float(c) / float(cols - 1), float(r) / float(rows - 1));
  });
  if (custom)
    canvas.PaintCustom(rect, e, custom);
  else
    canvas.Paint(rect, e, fill);
}

// The sole: a rounded slab under the foot; under the forefoot it reaches the floor (a platform of
// `platform` extra metres), under the arch and heel it is `thickness` thick unless `wedge` fills it.
void AddSole(GarmentCanvas& canvas, const ShoeFrame& f, float thickness, bool wedge, float widen,
             const glm::vec4& rect, RegionFill fill) {
  const int rows = 18, cols = 14;
  const float ballU = 0.72f;
  std::vector<glm::vec3> points(size_t((rows + 2) * cols));
  std::vector<glm::vec3> outward(points.size());
  auto section = [&](float u, float& top, float& bottom, float& cx, float& half, float& cz) {
    // The foot's shell closes to a point halfway up the back of the heel; a sole section taken there
    // would climb the heel cup and lie level with the upper over it. The back end is rounded off from
    // the last section where the foot still has an underside.
    u = std::max(u, kSoleHeelU);
    glm::vec3 under = f.Foot(u, kPi, 0.0015f);
    glm::vec3 l = f.Foot(u, kPi / 2, 0.0f), r = f.Foot(u, -kPi / 2, 0.0f);
    top = under.y + 0.002f;
    cx = (l.x + r.x) * 0.5f;
    half = std::fabs(l.x - r.x) * 0.5f + widen;
    cz = under.z;
    float reachFloor = wedge ? 1.0f : Smooth(ballU - 0.12f, ballU, u);
    bottom = glm::mix(top - thickness, f.floorY, reachFloor);
    bottom = std::min(bottom, top - thickness * 0.6f);
  };
  for (int r = 0; r < rows + 2; ++r) {
    // Rounded ends: the first and last rows collapse to the centre line.
    int rr = std::clamp(r - 1, 0, rows - 1);
    float u = glm::mix(0.0f, 1.0f, float(rr) / float(rows - 1));
    float top, bottom, cx, half, cz;
    section(u, top, bottom, cx, half, cz);
    float shrink = (r == 0 || r == rows + 1) ? 0.0f : 1.0f;
    float endPush = r == 0 ? -0.006f : (r == rows + 1 ? 0.006f : 0.0f);
    for (int c = 0; c < cols; ++c) {
      float a = float(c) / float(cols - 1) * 2 * kPi;
      float sx = std::cos(a), sy = std::sin(a);
      float px = std::copysign(std::pow(std::fabs(sx), 0.5f), sx);
      float py = std::copysign(std::pow(std::fabs(sy), 0.5f), sy);
      float midY = (top + bottom) * 0.5f, halfH = (top - bottom) * 0.5f;
      glm::vec3 p(cx + px * half * shrink, midY + py * halfH * shrink, cz + endPush);
      points[size_t(r * cols + c)] = p;
      outward[size_t(r * cols + c)] = glm::vec3(px, py, endPush * 100.0f);
    }
  }
  PieceExtent e{0.1f, 0.1f, FootLength()};
  PieceLook look{glm::vec4(1), rect};
  canvas.builder().AddGrid(rows + 2, cols, false, [&](int r, int c, ArtVertex& v) {
    size_t i = size_t(r * cols + c);
    v.position = points[i];
    v.outward = outward[i];
    v.uv = PieceUv(look, float(c) / float(cols - 1), float(r) / float(rows + 1));
  });
  canvas.Paint(rect, e, fill);
}

// A heel column from under the heel straight down to the floor.
void AddHeel(GarmentCanvas& canvas, const ShoeFrame& f, float topRadius, float bottomRadius, float flatten,
             float thickness, const glm::vec4& rect, RegionFill fill) {
  glm::vec3 under = f.Foot(0.1f, kPi, 0.0f);
  float top = under.y - thickness + 0.004f;
  if (top <= f.floorY + 0.004f) return;
  SweepParams heel;
  glm::vec3 at(under.x, top, under.z - 0.004f);
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    float s = float(i) / float(n - 1);
    heel.path.push_back(glm::vec3(at.x, glm::mix(top, f.floorY, s), at.z + 0.008f * s));
    heel.radius.push_back(glm::mix(topRadius, bottomRadius, std::pow(s, 0.7f)));
    heel.flatten.push_back(flatten);
  }
  heel.up = glm::vec3(0, 0, 1);
  heel.cols = 14;
  PieceExtent e = AddSweep(canvas.builder(), heel, {glm::vec4(1), rect});
  canvas.Paint(rect, e, fill);
}

// A strap across the top of the foot at u (or round the ankle when ankle is set).
void AddFootStrap(GarmentCanvas& canvas, const ShoeFrame& f, float u, float width, bool ankle,
                  const glm::vec4& rect, RegionFill fill) {
  SweepParams strap;
  if (ankle) {
    const DollProportions& pr = Proportions();
    glm::vec3 centre = f.Tilted(pr.ankle * glm::vec3(float(f.side), 1, 1) + glm::vec3(0, 0.012f, 0.004f));
    for (int i = 0; i <= 20; ++i) {
      float a = float(i) / 20.0f * 2 * kPi;
      strap.path.push_back(centre + glm::vec3(std::sin(a) * 0.03f, 0, std::cos(a) * 0.032f));
    }
    strap.up = glm::vec3(1, 0, 0);
    strap.capStart = strap.capEnd = false;
  } else {
    for (int i = 0; i <= 14; ++i) {
      float t = glm::mix(-kPi * 0.6f, kPi * 0.6f, float(i) / 14.0f);
      strap.path.push_back(f.Foot(u, t, 0.0035f));
    }
    strap.up = glm::vec3(0, 1, 0);
  }
  strap.radius.assign(strap.path.size(), width * 0.5f);
  strap.flatten.assign(strap.path.size(), 0.3f);
  strap.cols = 8;
  PieceExtent e = AddSweep(canvas.builder(), strap, {glm::vec4(1), rect});
  canvas.Paint(rect, e, fill);
}

}  // namespace

GarmentArt GenerateShoes(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& style = look.shape;
  const DollProportions& pr = Proportions();
  float heel = std::clamp(look.heel, 0.0f, 0.14f);
  // The foot turns about the ankle so the heel stands `heel` above the front of the sole.
  float tilt = std::atan(heel / 0.19f);
  if (style == "platforms" || style == "wedges") tilt = std::atan(heel * 0.55f / 0.19f);
  GarmentCanvas canvas(look, 256);
  auto cell = [&](int i) { return canvas.Cell(i % 4, 4 + i / 4, 4, 8); };
  glm::quat tiltQ = glm::angleAxis(tilt, glm::vec3(1, 0, 0));
  float lift = 0;

  for (int side = -1; side <= 1; side += 2) {
    MeshBuilder before;
    ShoeFrame f;
    f.side = side;
    f.tilt = tilt;
    f.ankle = pr.ankle * glm::vec3(float(side), 1, 1);
    f.rotate = glm::mat3_cast(tiltQ);
    f.pointed = style == "stilettos" || style == "pumps";
    float platform = style == "platforms" ? 0.03f : (style == "sneakers" ? 0.012f : 0.0f);
    float soleThick =
        style == "sneakers" ? 0.02f : (style == "boots" || style == "ankle_boots" ? 0.012f : 0.007f);
    f.floorY = FootBottomLowest(f) - soleThick - platform;
    lift = -f.floorY;
    size_t firstVertex = canvas.builder().VertexCount();
    // Region cells are shared by both shoes.
    glm::vec4 upperRect = canvas.Cell(0, 0, 1, 8, 1, 4);
    bool closedTop =
        style == "sneakers" || style == "boots" || style == "ankle_boots" || style == "platforms";
    auto open = [&](float u) {
      if (closedTop) return glm::mix(0.75f, 0.0f, Smooth(0.28f, 0.4f, u));
      float heelCounter = glm::mix(1.05f, 1.45f, Smooth(0.0f, 0.2f, u));
      return glm::mix(heelCounter, 0.0f, Smooth(0.5f, 0.66f, u));
    };
    const ItemLook& l = look;
    if (style == "sneakers") {
      AddUpper(canvas, f, 0.0f, 0.0045f, open, upperRect, RegionFill::Custom,
               [&l](float, float, float lu, float lv) {
                 glm::vec4 c = l.primary;
                 // A sweeping side stripe and a toe cap.
                 float stripe = std::fabs(lu - 0.5f) > 0.18f && std::fabs(lu - 0.5f) < 0.32f &&
                                std::fabs((lv - 0.45f) - (std::fabs(lu - 0.5f) - 0.25f) * 1.5f) < 0.09f;
                 if (stripe) c = l.secondary;
                 if (lv > 0.9f) c = Darken(l.primary, 0.06f);
                 return c;
               });
    } else if (style == "sandals") {
      // Sandals: no upper, only straps.
    } else {
      AddUpper(canvas, f, 0.0f, 0.0042f, open, upperRect, RegionFill::Pattern);
    }
    glm::vec4 soleRect = cell(0);
    bool wedge = style == "wedges" || style == "platforms";
    AddSole(canvas, f, soleThick, wedge, style == "sneakers" ? 0.007f : 0.003f, soleRect,
            style == "sneakers" ? RegionFill::Accent : RegionFill::Secondary);
    if (!wedge && heel > 0.015f) {
      bool stiletto = style == "stilettos";
      AddHeel(canvas, f, stiletto ? 0.011f : 0.016f, stiletto ? 0.0035f : 0.012f, stiletto ? 1.0f : 0.75f,
              soleThick, cell(1), RegionFill::Secondary);
    }
    if (style == "sandals") {
      AddFootStrap(canvas, f, 0.78f, 0.012f, false, cell(2), RegionFill::Primary);
      AddFootStrap(canvas, f, 0.6f, 0.01f, false, cell(2), RegionFill::Primary);
      AddFootStrap(canvas, f, 0.0f, 0.01f, true, cell(2), RegionFill::Primary);
    }
    if (style == "mary_janes") AddFootStrap(canvas, f, 0.45f, 0.012f, false, cell(2), RegionFill::Primary);
    if (style == "platforms") AddFootStrap(canvas, f, 0.0f, 0.01f, true, cell(2), RegionFill::Primary);
    if (HasDetail(look, "laces") || style == "sneakers") {
      for (int i = 0; i < 4; ++i) {
        SweepParams lace;
        float u = 0.36f + 0.07f * float(i);
        for (int k = 0; k <= 6; ++k)
          lace.path.push_back(f.Foot(u, glm::mix(-0.45f, 0.45f, float(k) / 6.0f), 0.0065f));
        lace.radius.assign(lace.path.size(), 0.0022f);
        lace.cols = 6;
        PieceExtent e = AddSweep(canvas.builder(), lace, {glm::vec4(1), cell(3)});
        canvas.Paint(cell(3), e, RegionFill::Accent);
      }
    }
    if (HasDetail(look, "bow")) {
      glm::vec3 at = f.Foot(0.72f, 0.0f, 0.008f);
      AddBow(canvas, at, glm::vec3(0, 1, 0.4f), 0.035f, cell(3), RegionFill::Accent);
    }
    if (HasDetail(look, "buckle") && style != "boots") {
      EllipsoidParams b;
      b.center = f.Foot(0.45f, 1.1f * float(side), 0.008f);
      b.radii = glm::vec3(0.006f);
      AddEllipsoid(canvas.builder(), b, {glm::vec4(1), cell(3)});
    }
    // Everything above was shaped in the tilted pose; turn it back to the rest pose.
    size_t lastVertex = canvas.builder().VertexCount();
    canvas.builder().TransformRange(firstVertex, lastVertex, [&](ArtVertex& v) {
      v.position = f.Rest(v.position);
      v.outward = glm::transpose(f.rotate) * v.outward;
      v.weights = RigidWeights(side > 0 ? kLeftFoot : kRightFoot);
    });
    // Shafts follow the leg, not the foot.
    if (style == "boots" || style == "ankle_boots") {
      LimbPieceParams shaft;
      shaft.arm = false;
      shaft.side = side;
      LimbChain leg = LegChain(side);
      float ankleD = leg.JointParameter(2);
      shaft.d0 = style == "boots" ? leg.JointParameter(1) + 0.06f : ankleD - 0.11f;
      shaft.d1 = ankleD + 0.012f;
      shaft.offset = 0.005f;
      float d0 = shaft.d0, d1 = shaft.d1;
      shaft.radius = [d0, d1](float d, float) {
        float v = (d - d0) / (d1 - d0);
        return LegRadius(d) + 0.004f + 0.006f * Smooth(0.75f, 1.0f, v) + 0.004f * (1 - v);
      };
      shaft.rows = 10;
      shaft.cols = 16;
      glm::vec4 shaftRect = canvas.Cell(0, 6, 2, 8, 2, 2);
      PieceExtent e = AddLimbPiece(canvas.builder(), shaft, {glm::vec4(1), shaftRect});
      canvas.Paint(shaftRect, e, RegionFill::Pattern, 0.008f, 0.0f);
      if (HasDetail(look, "buckle") && style == "boots") {
        EllipsoidParams b;
        b.center = leg.AxisPoint(d0 + 0.03f) + glm::vec3(0, 0, LegRadius(d0 + 0.03f) + 0.011f);
        b.radii = glm::vec3(0.008f, 0.006f, 0.003f);
        b.weights = [side](const glm::vec3& p) { return LegWeights(side, p); };
        AddEllipsoid(canvas.builder(), b, {glm::vec4(1), cell(3)});
        canvas.Paint(cell(3), PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Accent);
      }
    }
  }
  if (HasDetail(look, "buckle")) canvas.Paint(cell(3), PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Accent);
  GarmentArt art = canvas.Finish(item.name);
  art.footTilt = {tiltQ, tiltQ};
  art.heelLift = std::max(0.0f, lift);
  return art;
}
