// Hair styles: a cap over the skull, optional bangs, a draped curtain for bobs and long hair, and
// tails, buns and braids; painted with strands and a soft sheen.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art/art_color.h"
#include "art/art_skeleton.h"
#include "art/garment_common.h"
#include "art/garment_generators.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Horizontal distance from the head's axis, at height y towards azimuth az, of the head surface pushed out
// by offset(polar, azimuth) (the bare head when none); 0 where that surface does not reach height y or, with
// a lower edge given, where y lies below the edge.
float HeadRadiusAt(float y, float az, const std::function<float(float, float)>& offset = nullptr,
                   const std::function<float(float)>& lowerPolar = nullptr) {
  const DollProportions& pr = Proportions();
  auto point = [&](float polar) {
    glm::vec3 d(std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az));
    return HeadPoint(d, offset ? offset(polar, az) : 0.0f);
  };
  float lo = 0, hi = kPi;
  if (point(0).y < y) return 0;
  if (y < point(kPi).y) return 0;
  for (int i = 0; i < 22; ++i) {
    float mid = 0.5f * (lo + hi);
    if (point(mid).y > y)
      lo = mid;
    else
      hi = mid;
  }
  float polar = 0.5f * (lo + hi);
  if (lowerPolar && polar > lowerPolar(az)) return 0;
  glm::vec3 p = point(polar);
  return glm::length(glm::vec2(p.x - pr.headCenter.x, p.z - pr.headCenter.z));
}

// Horizontal distance of the neck or torso from the head's axis at height y towards az.
float BodyRadiusAt(float y, float az) {
  const DollProportions& pr = Proportions();
  float s = std::sin(az), c = std::cos(az);
  if (y > pr.neckBaseY) return y < 1.54f ? 0.031f : 0.0f;
  TorsoSection t = TorsoSectionAt(y);
  float depth = c > 0 ? t.front : t.back;
  float r = 1.0f / std::sqrt((s / t.halfWidth) * (s / t.halfWidth) + (c / depth) * (c / depth));
  // Measured from the head's axis rather than the torso's.
  return r + (pr.headCenter.z - t.centerZ) * (c < 0 ? 1.0f : -1.0f) * std::fabs(c);
}

struct Hair {
  const ItemLook& look;
  GarmentCanvas& canvas;
  int nextCell = 0;
  // The skull cap's distance off the head and its lower edge (polar angles), for pieces laid over it.
  std::function<float(float polar, float az)> capOffset;
  std::function<float(float az)> capLower;
  glm::vec4 NextRect() {
    int i = nextCell++;
    return canvas.Cell(i % 3, i / 3, 3, 3);
  }
};

// Strands along the piece's length, lighter streaks in the secondary colour, a sheen band across.
glm::vec4 HairColor(const ItemLook& look, float x, float lv, float sheenAt, float seed) {
  glm::vec4 base = look.primary;
  float strand = CellHash(int(std::floor(x / 0.0035f + seed * 13.0f)), 0, 31);
  float strand2 = CellHash(int(std::floor(x / 0.011f + seed * 7.0f)), 0, 57);
  glm::vec4 c = Darken(base, 0.10f * strand + 0.06f * strand2);
  float streak = Smooth(0.82f, 0.95f, CellHash(int(std::floor(x / 0.006f + seed * 3.0f)), 0, 91));
  c = MixColor(c, look.secondary, 0.45f * streak);
  if (sheenAt >= 0) {
    float wob = 0.03f * std::sin(x * 90.0f + seed);
    float band = std::exp(-std::pow((lv - sheenAt - wob) / 0.06f, 2.0f));
    c = MixColor(c, Lighten(look.secondary, 0.35f), 0.55f * band);
  }
  // Slightly darker towards the roots of the crown and the very tips.
  c = Darken(c, 0.08f * (1 - Smooth(0.0f, 0.25f, lv)));
  return c;
}

void PaintHair(Hair& h, const glm::vec4& rect, const PieceExtent& extent, float sheenAt, float seed) {
  const ItemLook& look = h.look;
  h.canvas.PaintCustom(rect, extent, [&look, sheenAt, seed](float x, float, float, float lv) {
    return HairColor(look, x, lv, sheenAt, seed);
  });
}

// The skull cap from the crown down to a hairline that is high at the forehead and low at the nape.
void AddCap(Hair& h, float front, float side, float back, float offset, float volumeBack) {
  HeadPieceParams cap;
  cap.lowerPolar = [=](float az) {
    float a = std::fabs(az);
    float v = a < kPi / 2 ? glm::mix(front, side, Smooth(0.0f, 1.0f, a / (kPi / 2)))
                          : glm::mix(side, back, Smooth(0.0f, 1.0f, (a - kPi / 2) / (kPi / 2)));
    // Temples: the hairline rises a little in front of the ears.
    v -= 0.12f * std::exp(-std::pow((a - 1.05f) / 0.25f, 2.0f));
    return v;
  };
  cap.offset = [=](float polar, float az) {
    float backness = std::max(0.0f, -std::cos(az));
    float crown = std::exp(-std::pow((polar - 0.9f) / 0.6f, 2.0f));
    return offset + volumeBack * backness * crown + 0.004f * std::sin(polar) * (1 - backness);
  };
  cap.rows = 16;
  cap.cols = 40;
  cap.weights = HairWeights;
  h.capOffset = cap.offset;
  h.capLower = cap.lowerPolar;
  glm::vec4 rect = h.NextRect();
  PieceExtent e = AddHeadPiece(h.canvas.builder(), cap, {glm::vec4(1), rect});
  PaintHair(h, rect, e, 0.42f, 0.0f);
}

// Bangs: a sheet over the forehead with a shaped lower edge.
void AddBangs(Hair& h, const std::string& kind, float offset) {
  if (kind == "none") return;
  HeadPieceParams bangs;
  float width = kind == "curtain" ? 1.25f : 1.15f;
  bangs.azStart = -width;
  bangs.azEnd = width;
  bangs.lowerPolar = [kind, width](float az) {
    float u = az / width;  // -1 .. 1 across the forehead (+ = her left)
    float edge;
    if (kind == "straight") {
      edge = 1.36f - 0.05f * u * u + 0.025f * std::fabs(std::sin(u * 11.0f));
    } else if (kind == "side") {
      edge = glm::mix(1.02f, 1.42f, Smooth(-1.0f, 1.0f, u)) + 0.02f * std::fabs(std::sin(u * 8.0f));
    } else {  // curtain: parted in the middle, sweeping down to the temples
      edge = 0.95f + 0.5f * std::pow(std::fabs(u), 1.4f);
    }
    // Fade to the cap at the sides.
    return glm::mix(edge, 0.9f, Smooth(0.82f, 1.0f, std::fabs(u)));
  };
  bangs.offset = [offset](float polar, float az) {
    return offset + 0.004f * std::sin(polar) + 0.002f * std::cos(az * 3.0f);
  };
  bangs.rows = 10;
  bangs.cols = 26;
  bangs.weights = HairWeights;
  glm::vec4 rect = h.NextRect();
  PieceExtent e = AddHeadPiece(h.canvas.builder(), bangs, {glm::vec4(1), rect});
  PaintHair(h, rect, e, 0.35f, 1.7f);
}

struct CurtainParams {
  float yTop = 1.62f;
  std::function<float(float az)> hem;             // lowest height at each azimuth
  std::function<float(float y)> openAngle;        // half-angle of the face opening at height y
  std::function<float(float v, float az)> extra;  // waves and volume, v 0 top .. 1 hem
  float offset = 0.012f;
  float drape = 0.3f;  // how fast the hair may fall inward below its widest point (m per m)
  int rows = 34, cols = 40;
};

// A draped curtain of hair from the head down, open in front of the face.
void AddCurtain(Hair& h, const CurtainParams& params) {
  const DollProportions& pr = Proportions();
  MeshBuilder& b = h.canvas.builder();
  glm::vec4 rect = h.NextRect();
  PieceLook look{glm::vec4(1), rect};
  // Radii per column, draped from the top down.
  std::vector<glm::vec3> points(size_t(params.rows * params.cols));
  std::vector<glm::vec3> outward(points.size());
  for (int c = 0; c < params.cols; ++c) {
    float lu = float(c) / float(params.cols - 1);
    float prevR = 0, prevY = params.yTop;
    for (int r = 0; r < params.rows; ++r) {
      float v = float(r) / float(params.rows - 1);
      float azProbe = glm::mix(-kPi, kPi, lu);
      float hem = params.hem(azProbe);
      float y = glm::mix(params.yTop, hem, v);
      float open = params.openAngle(y);
      // Columns spread over the back arc, from one edge of the opening round to the other.
      float az = glm::mix(open, 2 * kPi - open, lu);
      float surface = std::max(HeadRadiusAt(y, az), BodyRadiusAt(y, az));
      float radius = surface + params.offset;
      if (r > 0) radius = std::max(radius, prevR - params.drape * (prevY - y));
      prevR = radius;
      prevY = y;
      float extra = params.extra ? params.extra(v, az) : 0.0f;
      // Over the cap (whose crown is fuller at the back) the curtain keeps clear of it, more than the
      // facets of either stray from the true surface; running level with it, the two would take turns
      // in jagged streaks across the back of the head.
      constexpr float kOverCap = 0.0025f;
      float cap = h.capOffset ? HeadRadiusAt(y, az, h.capOffset, h.capLower) : 0.0f;
      float rr = std::max(radius + extra, cap > 0 ? cap + kOverCap : 0.0f);
      glm::vec3 centre(pr.headCenter.x, y, pr.headCenter.z);
      glm::vec3 dir(std::sin(az), 0, std::cos(az));
      points[size_t(r * params.cols + c)] = centre + dir * rr;
      outward[size_t(r * params.cols + c)] = dir;
    }
  }
  PieceExtent extent;
  for (int c = 0; c + 1 < params.cols; ++c) {
    extent.widthStart += glm::distance(points[size_t(c)], points[size_t(c + 1)]);
    extent.widthEnd += glm::distance(points[size_t((params.rows - 1) * params.cols + c)],
                                     points[size_t((params.rows - 1) * params.cols + c + 1)]);
  }
  extent.length = params.yTop - params.hem(kPi);
  b.AddGrid(params.rows, params.cols, false, [&](int r, int c, ArtVertex& v) {
    size_t i = size_t(r * params.cols + c);
    v.position = points[i];
    v.outward = outward[i];
    v.weights = HairWeights(points[i]);
    v.uv = PieceUv(look, float(c) / float(params.cols - 1), float(r) / float(params.rows - 1));
  });
  PaintHair(h, rect, extent, 0.12f, 3.1f);
}

// A tail: a swept tube from an anchor along a path, thick in the middle, thin at the tip; with a tie.
void AddTail(Hair& h, const std::vector<glm::vec3>& path, float radius, bool tie) {
  SweepParams tail;
  tail.path = path;
  size_t n = path.size();
  for (size_t i = 0; i < n; ++i) {
    float s = float(i) / float(n - 1);
    float r =
        radius * (0.7f + 0.6f * std::sin(std::min(s * 1.3f, 1.0f) * kPi * 0.5f)) * (1.0f - 0.75f * s * s);
    tail.radius.push_back(std::max(r, 0.003f));
  }
  tail.cols = 14;
  tail.up = glm::vec3(1, 0, 0);
  tail.weights = HairWeights;
  glm::vec4 rect = h.NextRect();
  PieceExtent e = AddSweep(h.canvas.builder(), tail, {glm::vec4(1), rect});
  PaintHair(h, rect, e, 0.15f, 5.3f);
  if (tie) {
    SweepParams ring;
    glm::vec3 d = glm::normalize(path[1] - path[0]);
    glm::vec3 a =
        glm::normalize(glm::cross(d, std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    glm::vec3 bb = glm::cross(d, a);
    glm::vec3 at = path[0] + d * 0.012f;
    for (int i = 0; i <= 16; ++i) {
      float t = float(i) / 16.0f * 2 * kPi;
      ring.path.push_back(at + (a * std::cos(t) + bb * std::sin(t)) * (tail.radius[0] * 0.95f + 0.004f));
      ring.radius.push_back(0.0045f);
    }
    ring.cols = 8;
    ring.capStart = ring.capEnd = false;
    ring.weights = HairWeights;
    glm::vec4 tieRect = h.NextRect();
    PieceExtent te = AddSweep(h.canvas.builder(), ring, {glm::vec4(1), tieRect});
    h.canvas.Paint(tieRect, te, RegionFill::Accent);
  }
}

void AddBun(Hair& h, const glm::vec3& centre, const glm::vec3& radii) {
  EllipsoidParams bun;
  bun.center = centre;
  bun.radii = radii;
  bun.rows = 14;
  bun.cols = 20;
  bun.weights = HairWeights;
  glm::vec4 rect = h.NextRect();
  PieceLook look{glm::vec4(1), rect};
  AddEllipsoid(h.canvas.builder(), bun, look);
  PieceExtent e{2 * kPi * radii.x, 2 * kPi * radii.x, kPi * radii.y};
  // Wrapped strands: a spiral painted across the bun.
  const ItemLook& il = h.look;
  h.canvas.PaintCustom(rect, e, [&il](float x, float y, float, float lv) {
    return HairColor(il, x + y * 1.4f, lv, 0.3f, 7.0f);
  });
}

// A braid: a chain of plump segments leaning left and right along a path, ending in a tuft.
void AddBraid(Hair& h, const std::vector<glm::vec3>& path, float radius) {
  std::vector<float> at(path.size(), 0.0f);
  for (size_t i = 1; i < path.size(); ++i) at[i] = at[i - 1] + glm::distance(path[i], path[i - 1]);
  float total = at.back();
  int segments = std::max(3, int(total / (radius * 1.15f)));
  glm::vec4 rect = h.NextRect();
  PieceLook look{glm::vec4(1), rect};
  for (int s = 0; s < segments; ++s) {
    float want = (float(s) + 0.5f) / float(segments) * total;
    size_t j = 0;
    while (j + 2 < path.size() && at[j + 1] < want) ++j;
    float k = std::clamp((want - at[j]) / std::max(at[j + 1] - at[j], 1e-6f), 0.0f, 1.0f);
    glm::vec3 p = glm::mix(path[j], path[j + 1], k);
    glm::vec3 d = glm::normalize(path[j + 1] - path[j]);
    glm::vec3 side = glm::normalize(glm::cross(d, glm::vec3(0, 0, 1)));
    float taper = 1.0f - 0.3f * (float(s) / float(segments));
    float lean = (s % 2 == 0 ? 1.0f : -1.0f) * radius * 0.28f;
    EllipsoidParams seg;
    seg.center = p + side * lean;
    seg.radii = glm::vec3(radius * 0.85f, radius * 1.05f, radius * 0.8f) * taper;
    glm::vec3 up = -d;
    glm::vec3 x = glm::normalize(side + up * (lean > 0 ? 0.5f : -0.5f));
    glm::vec3 z = glm::normalize(glm::cross(x, up));
    glm::vec3 y = glm::cross(z, x);
    seg.axes = glm::mat3(x, y, z);
    seg.rows = 8;
    seg.cols = 12;
    seg.weights = HairWeights;
    AddEllipsoid(h.canvas.builder(), seg, look);
  }
  PieceExtent e{2 * kPi * radius, 2 * kPi * radius, radius * 2};
  PaintHair(h, rect, e, 0.3f, 9.0f);
  // Tie and tuft at the end.
  glm::vec3 end = path.back();
  glm::vec3 d = glm::normalize(path.back() - path[path.size() - 2]);
  std::vector<glm::vec3> tuft = {end - d * 0.01f, end + d * 0.02f, end + d * 0.045f};
  AddTail(h, tuft, radius * 0.9f, true);
}

// A path from behind the ear over the shoulder and down the front of the body at lateral position x,
// resting `radius` off the surface, ending at height yEnd.
std::vector<glm::vec3> FrontDrape(const glm::vec3& anchor, float x, float yEnd, float radius) {
  std::vector<glm::vec3> path = {anchor};
  float top = TorsoTopAt(x);
  glm::vec3 over(x, top + radius + 0.006f, Proportions().chest.z + 0.01f);
  for (int i = 1; i <= 4; ++i) {
    float s = float(i) / 4.0f;
    glm::vec3 p = glm::mix(anchor, over, s);
    p.z += 0.03f * std::sin(s * kPi);
    path.push_back(p);
  }
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    float y = glm::mix(top - 0.01f, yEnd, float(i) / float(steps));
    float z = TorsoSurfaceZ(y, x, true, true) + radius + 0.007f;
    path.push_back(glm::vec3(x, y, std::max(z, path.back().z - 0.01f)));
  }
  return path;
}

std::vector<glm::vec3> Curve(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int count) {
  std::vector<glm::vec3> out;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count - 1);
    out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c);
  }
  return out;
}

}  // namespace

GarmentArt GenerateHair(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& style = look.shape;
  const DollProportions& pr = Proportions();
  GarmentCanvas canvas(look, 256);
  Hair h{look, canvas, 0, nullptr, nullptr};
  const glm::vec3 c = pr.headCenter;

  bool longHair = style == "long_straight" || style == "long_waves" || style == "curly";
  bool tied = style == "ponytail" || style == "high_ponytail" || style == "bun" || style == "space_buns" ||
              style == "updo" || style == "braids" || style == "side_braid" || style == "pigtails";
  float capOffset = tied ? 0.006f : (style == "pixie" ? 0.007f : 0.009f);
  float volume = style == "curly" ? 0.016f : (tied ? 0.006f : 0.011f);
  float nape = style == "pixie" ? 2.15f : 2.45f;
  AddCap(h, 0.98f, style == "pixie" ? 1.45f : 1.62f, nape, capOffset, volume);
  AddBangs(h, look.bangs, capOffset + 0.004f);

  auto faceOpening = [](float from, float to) {
    return [from, to](float y) {
      const float chin = 1.50f;
      return glm::mix(to, from, Smooth(chin - 0.06f, chin + 0.1f, y));
    };
  };

  if (style == "bob" || style == "lob") {
    CurtainParams curtain;
    float end = style == "bob" ? 1.495f : 1.45f;
    curtain.yTop = c.y + 0.035f;
    curtain.hem = [end](float az) { return end + 0.025f * std::cos(az); };
    curtain.openAngle = faceOpening(1.18f, style == "bob" ? 1.0f : 1.35f);
    bool bob = style == "bob";
    curtain.extra = [bob](float v, float az) {
      // A bob turns its ends under; a lob flips them out.
      float endTurn = bob ? -0.012f * Smooth(0.75f, 1.0f, v) : 0.011f * Smooth(0.75f, 1.0f, v);
      return 0.006f * Smooth(0.1f, 0.5f, v) + endTurn + 0.0015f * std::sin(az * 14.0f);
    };
    curtain.offset = capOffset + 0.002f;
    curtain.drape = 0.15f;
    AddCurtain(h, curtain);
  } else if (longHair) {
    CurtainParams curtain;
    float end = style == "long_straight" ? 1.12f : (style == "curly" ? 1.2f : 1.15f);
    curtain.yTop = c.y + 0.035f;
    curtain.hem = [end](float az) { return end + 0.05f * (1.0f + std::cos(az)) * 0.5f; };
    curtain.openAngle = faceOpening(1.2f, 1.95f);
    bool curly = style == "curly", waves = style == "long_waves";
    curtain.extra = [curly, waves](float v, float az) {
      float amp = curly ? 0.014f : (waves ? 0.008f : 0.002f);
      float freq = curly ? 38.0f : 22.0f;
      float wave = amp * std::sin(v * freq + az * (curly ? 5.0f : 2.0f)) * Smooth(0.1f, 0.35f, v);
      float volume = (curly ? 0.02f : 0.008f) * Smooth(0.05f, 0.4f, v);
      return wave + volume + 0.0015f * std::sin(az * 18.0f);
    };
    curtain.offset = capOffset + 0.002f;
    curtain.drape = 0.35f;
    curtain.rows = 44;
    AddCurtain(h, curtain);
  } else if (style == "ponytail") {
    glm::vec3 anchor = c + glm::vec3(0, 0.03f, -0.095f);
    AddTail(h,
            Curve(anchor, anchor + glm::vec3(0, -0.02f, -0.07f), anchor + glm::vec3(0, -0.33f, -0.045f), 12),
            0.026f, true);
  } else if (style == "high_ponytail") {
    glm::vec3 anchor = c + glm::vec3(0, 0.085f, -0.07f);
    AddTail(h, Curve(anchor, anchor + glm::vec3(0, 0.06f, -0.1f), anchor + glm::vec3(0, -0.3f, -0.07f), 14),
            0.027f, true);
  } else if (style == "bun") {
    AddBun(h, c + glm::vec3(0, 0.095f, -0.05f), glm::vec3(0.042f, 0.036f, 0.042f));
    AddTail(h, {c + glm::vec3(0, 0.075f, -0.04f), c + glm::vec3(0, 0.085f, -0.045f)}, 0.03f, true);
  } else if (style == "space_buns") {
    for (int s = -1; s <= 1; s += 2) {
      AddBun(h, c + glm::vec3(0.058f * float(s), 0.082f, -0.015f), glm::vec3(0.034f));
    }
  } else if (style == "updo") {
    AddBun(h, c + glm::vec3(0, 0.0f, -0.1f), glm::vec3(0.058f, 0.045f, 0.035f));
    AddBun(h, c + glm::vec3(0, 0.04f, -0.095f), glm::vec3(0.045f, 0.035f, 0.03f));
    for (int s = -1; s <= 1; s += 2) {
      glm::vec3 at = c + glm::vec3(0.07f * float(s), 0.02f, 0.045f);
      AddTail(h,
              Curve(at, at + glm::vec3(0.012f * float(s), -0.05f, 0.005f),
                    at + glm::vec3(0.004f * float(s), -0.11f, 0.0f), 8),
              0.006f, false);
    }
  } else if (style == "braids") {
    for (int s = -1; s <= 1; s += 2) {
      AddBraid(h, FrontDrape(c + glm::vec3(0.074f * float(s), -0.04f, -0.03f), 0.1f * float(s), 1.2f, 0.017f),
               0.017f);
    }
  } else if (style == "side_braid") {
    AddBraid(h, FrontDrape(c + glm::vec3(0.072f, -0.045f, -0.035f), 0.085f, 1.13f, 0.02f), 0.02f);
  } else if (style == "pigtails") {
    for (int s = -1; s <= 1; s += 2) {
      float sx = float(s);
      glm::vec3 at = c + glm::vec3(0.082f * sx, 0.03f, -0.035f);
      AddTail(
          h,
          Curve(at, at + glm::vec3(0.07f * sx, 0.0f, -0.02f), at + glm::vec3(0.08f * sx, -0.24f, -0.01f), 12),
          0.022f, true);
    }
  }
  return canvas.Finish(item.name);
}
