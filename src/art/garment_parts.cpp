/*
 * Builds the reusable parts of clothes: bodices, skirts, sleeves, straps, belts, bows, collars,
 * ruffles and buttons. Each part fills in a parameter struct, often with small functions for edge
 * height or extra width, and hands it to the piece builders, which add geometry to the canvas's
 * builder. The part's rectangle is then queued for painting, usually with the extent the piece
 * builder returned, so geometry comes first. Around the body, t is an angle with 0 at the middle
 * of the front and pi at the back; heights are in metres.
 */
#include "art/garment_parts.h"

#include <algorithm>
#include <cmath>

#include "art/art_skeleton.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A bell that is 1 at x = 0 and has dropped to about 0.37 at x = width.
float Gauss(float x, float width) {
  return std::exp(-(x / width) * (x / width));
}

}  // namespace

// Gives the height of the bodice's upper edge at angle t. Only the size of t counts, so left and
// right match. An unknown neckline name is treated as round.
float NecklineTop(const std::string& neckline, const std::string& sleeves, float t) {
  float a = std::fabs(t);
  float top;
  if (neckline == "high") {
    top = 1.457f;
  } else if (neckline == "boat") {
    top = 1.437f - 0.006f * std::cos(a) * std::cos(a);
  } else if (neckline == "v") {
    // The notch is straight-sided and closes at a = 0.72. The front middle lies at 1.452 - 0.11 =
    // 1.342, and the back dips slightly to 1.44.
    top = 1.452f - 0.11f * std::max(0.0f, 1.0f - a / 0.72f) - 0.012f * Gauss(a - kPi, 0.8f);
  } else if (neckline == "square") {
    // Both branches reach 1.45 at the side, a = pi/2, so the edge has no step where they meet.
    top = a < kPi / 2 ? glm::mix(1.372f, 1.45f, Smooth(0.48f, 0.68f, a))
                      : glm::mix(1.45f, 1.42f, Smooth(2.0f, 2.6f, a));
  } else if (neckline == "sweetheart") {
    // Because a is unsigned, the one bump at 0.34 appears on both sides, and the narrow dip at 0
    // parts them.
    float front = 1.335f + 0.014f * Gauss(a - 0.34f, 0.17f) - 0.02f * Gauss(a, 0.1f);
    top = glm::mix(front, 1.30f, Smooth(1.0f, 1.6f, a));
  } else if (neckline == "offshoulder") {
    top = 1.345f - 0.012f * (a / kPi);
  } else if (neckline == "halter") {
    float front = glm::mix(1.452f, 1.31f, Smooth(0.1f, 0.85f, a));
    top = glm::mix(front, 1.22f, Smooth(1.5f, 2.3f, a));
  } else {  // round
    top = 1.452f - 0.05f * Gauss(a, 0.62f) - 0.012f * Gauss(a - kPi, 0.8f);
  }
  // The three excluded necklines already set their own low edge. A round neckline's front comes
  // down from 1.402 to 1.35 here, and its back to 1.33.
  if (sleeves == "strap" && neckline != "sweetheart" && neckline != "offshoulder" && neckline != "halter") {
    // Straps hold the bodice: its edge sits below the shoulders all round.
    float low = a < kPi / 2 ? 1.36f - 0.01f * Gauss(a, 0.4f) : 1.33f;
    if (neckline == "v") low = std::min(low, top);
    top = std::min(top, low);
  }
  return top;
}

void AddBodice(GarmentCanvas& canvas, const BodiceParams& params, const glm::vec4& rect) {
  TorsoPieceParams piece;
  std::string neckline = params.neckline, sleeves = params.sleeves;
  // The edge function holds its own copies of the names, so it does not depend on the lifetime of
  // params.
  piece.topY = [neckline, sleeves](float t) { return NecklineTop(neckline, sleeves, t); };
  float bottom = params.bottomY;
  piece.bottomY = [bottom](float) { return bottom; };
  float offset = params.offset;
  // The cloth stands up to 2 mm further out between heights 1.38 and 1.45.
  piece.offset = [offset](float y, float) { return offset + 0.002f * Smooth(1.38f, 1.45f, y); };
  piece.tStart = params.tStart;
  piece.tEnd = params.tEnd;
  piece.rows = 18;
  piece.cols = 36;
  PieceExtent e = AddTorsoPiece(canvas.builder(), piece, {glm::vec4(1), rect});
  canvas.Paint(rect, e, RegionFill::Pattern, params.trimTop, params.trimBottom);
}

// Length 0 puts the hem at 0.84, 0.5 at 0.43 and 1 at 0.02; values outside 0 to 1 are clamped, so
// a hem never goes below the floor.
float HemForLength(float length) {
  return 0.84f - 0.82f * std::clamp(length, 0.0f, 1.0f);
}

void AddSkirt(GarmentCanvas& canvas, const SkirtParams& params, const glm::vec4& rect) {
  SkirtPieceParams piece;
  piece.topY = params.topY;
  float hem = params.hemY;
  piece.hemY = [hem](float) { return hem; };
  piece.offset = params.offset;
  const std::string shape = params.shape;
  float flare = params.flare, top = params.topY;
  float drop = std::max(0.05f, top - hem);
  const DollProportions& pr = Proportions();
  float knee = pr.kneeY;
  // Extra width at fraction v of the way down (0 at the top, 1 at the hem) and angle t. Each shape
  // sets a smooth widening e and a fold depth, which the return line joins.
  piece.extra = [=](float v, float t) {
    float y = glm::mix(top, hem, v);
    float down = top - y;  // metres below the top
    float e = 0;
    float folds = 0;
    if (shape == "ballgown") {
      // The curve widens fastest near the waist: with flare 1, halfway down already gives 0.02 +
      // 0.27 * 0.75 + 0.04 = 0.2625 m of the full 0.33 m.
      e = flare * (0.02f + 0.27f * (1.0f - std::pow(1.0f - v, 2.0f))) + 0.04f * Smooth(0.0f, 0.25f, v);
      folds = 0.018f * v;
    } else if (shape == "mermaid") {
      // The range runs from a high edge to a low one because y falls towards the hem. With a hem
      // below the knee, the flare starts 8 cm above the knee.
      e = 0.004f + flare * 0.26f * std::pow(Smooth(knee + 0.08f, hem, y), 1.4f);
      folds = 0.012f * Smooth(knee, hem, y);
    } else if (shape == "skater" || shape == "tutu") {
      e = flare * 0.5f * std::pow(down, 0.85f) + (shape == "tutu" ? 0.03f * Smooth(0.0f, 0.3f, v) : 0.0f);
      folds = (shape == "tutu" ? 0.01f : 0.014f) * v;
    } else if (shape == "slip" || shape == "sheath" || shape == "pencil") {
      e = flare * 0.12f * down + (shape == "slip" ? 0.004f : 0.0f);
      folds = shape == "slip" ? 0.003f * v : 0.0f;
    } else if (shape == "tiered") {
      // The ledge term restarts from zero at the top of each tier and swells over its first 40
      // percent. At v = 0.5, step is 1/3 and within is 0.5, so it adds the second tier's full 0.02
      // m.
      float tiers = 3;
      float step = std::floor(v * tiers) / tiers;
      float within = v * tiers - std::floor(v * tiers);
      e = flare * 0.34f * down + 0.02f * step * 3.0f * Smooth(0.0f, 0.4f, within) + 0.006f * within;
      folds = 0.008f * (0.3f + step);
    } else if (shape == "pleated") {
      e = flare * 0.3f * down;
      folds = 0.0f;
      // The absolute value turns 18 waves into 36 outward ridges per turn. Folds stays 0 so the
      // common wave below does not blur them.
      e += 0.007f * std::fabs(std::sin(t * 18.0f)) * Smooth(0.0f, 0.15f, v);
    } else {  // aline, mini, empire, maxi, miniskirt
      e = flare * 0.32f * down;
      folds = 0.010f * v * flare;
    }
    // A whole number of waves, 14 per turn, makes the folds meet where t wraps round. They fade in
    // from v = 0.05, leaving the waist smooth.
    return e + folds * std::sin(t * 14.0f + 0.7f) * Smooth(0.05f, 0.5f, v);
  };
  bool tight = shape == "mermaid" || shape == "sheath" || shape == "pencil" || shape == "slip";
  piece.legFollow = tight ? 0.65f : (shape == "ballgown" ? 0.12f : 0.35f);
  piece.hullTaper = tight ? 0.05f : 0.0f;
  piece.drape = tight ? 0.12f : 0.02f;
  // Roughly one row per 3 cm of drop: 0.5 m gives 16 rows, while 0.2 m would give 6 and is raised
  // to 8.
  piece.rows = std::clamp(int(drop / 0.03f), 8, 30);
  piece.cols = shape == "pleated" ? 96 : 48;
  PieceExtent e = AddSkirtPiece(canvas.builder(), piece, {glm::vec4(1), rect});
  canvas.Paint(rect, e, RegionFill::Pattern, 0.0f, params.trimEnd);
}

// Adds a mirrored pair, with side 1 painted in leftRect and side -1 in rightRect. Sleeveless
// styles and unknown names add neither geometry nor a painted region.
void AddSleeves(GarmentCanvas& canvas, const std::string& style, float offset, const glm::vec4& leftRect,
                const glm::vec4& rightRect) {
  if (style == "none" || style == "strap" || style == "halter") return;
  float wrist = ArmChain(1).JointParameter(2);
  float d0 = -0.012f, d1 = 0.1f;
  bool cap = true;
  std::function<float(float)> extra;
  if (style == "cap") {
    d1 = 0.075f;
    // The bulge peaks at 0.014 m near v = 0.36 and is gone by v = 0.71, so the rest of the cap
    // keeps an even 0.006 m.
    extra = [](float v) { return 0.006f + 0.008f * std::sin(kPi * std::min(v * 1.4f, 1.0f)); };
  } else if (style == "short") {
    d1 = 0.13f;
    extra = [](float v) { return 0.006f + 0.01f * v; };
  } else if (style == "puff") {
    d1 = 0.12f;
    // The sine can come out a hair below zero at the clamped end, and a fractional power of a
    // negative number is not a number, hence the floor at 0 before the power.
    extra = [](float v) {
      return 0.004f +
             0.024f * std::pow(std::max(0.0f, std::sin(kPi * std::clamp(v * 1.1f, 0.0f, 1.0f))), 0.7f);
    };
  } else if (style == "elbow") {
    d1 = 0.29f;
    extra = [](float v) { return 0.006f + 0.006f * v; };
  } else if (style == "long") {
    d1 = wrist + 0.004f;
    extra = [](float v) { return 0.005f + 0.002f * v; };
  } else if (style == "bell") {
    d1 = wrist;
    extra = [](float v) { return 0.005f + 0.045f * Smooth(0.55f, 1.0f, v); };
  } else if (style == "offshoulder") {
    d0 = 0.03f;
    d1 = 0.11f;
    cap = false;
    extra = [](float v) { return 0.006f + 0.012f * std::sin(kPi * v); };
  } else {
    return;
  }
  for (int side = -1; side <= 1; side += 2) {
    LimbPieceParams sleeve;
    sleeve.arm = true;
    sleeve.side = side;
    sleeve.d0 = d0;
    sleeve.d1 = d1;
    sleeve.capStart = cap;
    float span = d1 - d0;
    // The style functions expect a fraction of the sleeve, so distance d along the arm is rescaled
    // to 0 at d0 and 1 at d1.
    sleeve.radius = [extra, d0, span](float d, float) { return ArmRadius(d) + extra((d - d0) / span); };
    sleeve.offset = offset;
    sleeve.rows = std::clamp(int(span / 0.028f), 5, 20);
    sleeve.cols = 14;
    const glm::vec4& rect = side > 0 ? leftRect : rightRect;
    PieceExtent e = AddLimbPiece(canvas.builder(), sleeve, {glm::vec4(1), rect});
    canvas.Paint(rect, e, RegionFill::Pattern, 0.0f, style == "puff" ? 0.008f : 0.0f);
    // This changes the region queued last, so it must directly follow this sleeve's Paint. A short
    // sleeve, 0.142 m long, gets the range 0.05 to 0.121.
    canvas.SetLastRange(0.05f, 0.05f + 0.5f * span);
  }
}

void AddStraps(GarmentCanvas& canvas, const std::string& style, float topFront, const glm::vec4& rect,
               RegionFill fill) {
  if (style == "strap") {
    for (int side = -1; side <= 1; side += 2) {
      SweepParams strap;
      strap.path = ShoulderStrapPath(0.074f * float(side), topFront - 0.012f, 1.315f, 0.005f, 16);
      // Radius and flatten hold one entry per path point, so they are sized only once the path
      // exists.
      strap.radius.assign(strap.path.size(), 0.0055f);
      strap.flatten.assign(strap.path.size(), 0.3f);
      strap.up = glm::vec3(0, 0, 1);
      strap.cols = 8;
      strap.weights = TorsoWeights;
      PieceExtent e = AddSweep(canvas.builder(), strap, {glm::vec4(1), rect});
      canvas.Paint(rect, e, fill);
    }
  } else if (style == "halter") {
    SweepParams strap;
    const DollProportions& pr = Proportions();
    // The loop runs once round the neck and ends on its starting point. The front term is 1 at the
    // front middle and 0 from the sides backwards, so only the front half dips and stands out.
    for (int i = 0; i <= 24; ++i) {
      float phi = float(i) / 24.0f * 2 * kPi;
      float front = std::max(0.0f, std::cos(phi));
      // At the front the strap crosses the bodice's upper edge; it stands a little further out there so
      // it lies over the bodice instead of running level with it.
      strap.path.push_back(glm::vec3(0.038f * std::sin(phi), 1.472f - 0.03f * front * front,
                                     pr.neck.z + 0.036f * std::cos(phi) + 0.014f * front));
    }
    strap.radius.assign(strap.path.size(), 0.007f);
    strap.flatten.assign(strap.path.size(), 0.35f);
    strap.up = glm::vec3(0, 0, 1);
    // The path closes on itself, so end caps would only sit hidden inside the strap.
    strap.capStart = strap.capEnd = false;
    strap.cols = 8;
    strap.weights = NeckWeights;
    PieceExtent e = AddSweep(canvas.builder(), strap, {glm::vec4(1), rect});
    canvas.Paint(rect, e, fill);
  }
}

void AddWaistBand(GarmentCanvas& canvas, float y, float width, float offset, const glm::vec4& rect,
                  RegionFill fill, bool buckle) {
  SweepParams band;
  for (int i = 0; i <= 48; ++i) {
    float t = -kPi + float(i) / 48.0f * 2 * kPi;
    band.path.push_back(TorsoPoint(y, t, offset, true));
  }
  band.radius.assign(band.path.size(), width * 0.5f);
  band.flatten.assign(band.path.size(), 0.22f);
  band.up = glm::vec3(0, 0, -1);
  // The first and last points, at -pi and pi, coincide, so the band needs no caps.
  band.capStart = band.capEnd = false;
  band.cols = 10;
  band.weights = TorsoWeights;
  PieceExtent e = AddSweep(canvas.builder(), band, {glm::vec4(1), rect});
  canvas.Paint(rect, e, fill);
  // The buckle reuses the band's rectangle and gets its own tint from the vertex colour, so no
  // further region is queued. It is taller than the band: a 4 cm band gets one 4.8 cm high and 6
  // cm wide.
  if (buckle) {
    EllipsoidParams b;
    b.center = TorsoPoint(y, 0, offset + 0.004f, true);
    b.radii = glm::vec3(width * 0.75f, width * 0.6f, 0.004f);
    b.weights = TorsoWeights;
    glm::vec4 r = rect;
    AddEllipsoid(canvas.builder(), b, {glm::vec4(0.85f, 0.75f, 0.45f, 1), r});
  }
}

void AddBow(GarmentCanvas& canvas, const glm::vec3& at, const glm::vec3& normal, float size,
            const glm::vec4& rect, RegionFill fill) {
  glm::vec3 n = glm::normalize(normal);
  glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), n));
  if (glm::length(side) < 0.5f) side = glm::vec3(1, 0, 0);
  glm::vec3 up = glm::normalize(glm::cross(n, side));
  // The whole bow takes the weights found at its anchor, so it moves as one stiff piece instead of
  // bending between bones.
  BoneWeights w = NearestBodyWeights(at);
  WeightFn weights = [w](const glm::vec3&) { return w; };
  PieceLook look{glm::vec4(1), rect};
  for (int s = -1; s <= 1; s += 2) {
    EllipsoidParams loop;
    glm::vec3 x = glm::normalize(side * float(s) + up * 0.25f);
    glm::vec3 z = n;
    // Deriving y from z and x keeps the axes right-handed for both loops; plain mirroring would
    // turn one loop's surface inside out.
    glm::vec3 y = glm::normalize(glm::cross(z, x));
    // The centre lies 0.27 out and the radius is 0.26, so the loop's inner end stops just short of
    // the anchor, where the knot covers it.
    loop.center = at + x * size * 0.27f + n * size * 0.03f;
    loop.radii = glm::vec3(size * 0.26f, size * 0.16f, size * 0.07f);
    loop.axes = glm::mat3(x, y, z);
    loop.weights = weights;
    AddEllipsoid(canvas.builder(), loop, look);
    EllipsoidParams tail;
    glm::vec3 tx = glm::normalize(-up + side * float(s) * 0.35f);
    glm::vec3 ty = glm::normalize(glm::cross(n, tx));
    tail.center = at + tx * size * 0.25f + n * size * 0.02f;
    tail.radii = glm::vec3(size * 0.24f, size * 0.06f, size * 0.03f);
    tail.axes = glm::mat3(tx, ty, n);
    tail.weights = weights;
    AddEllipsoid(canvas.builder(), tail, look);
  }
  EllipsoidParams knot;
  knot.center = at + n * size * 0.06f;
  knot.radii = glm::vec3(size * 0.09f, size * 0.11f, size * 0.07f);
  knot.axes = glm::mat3(side, up, n);
  knot.weights = weights;
  AddEllipsoid(canvas.builder(), knot, look);
  // All five ellipsoids share this rectangle, so it is painted once, with a nominal extent based
  // on size.
  canvas.Paint(rect, PieceExtent{size * 2, size * 2, size}, fill);
}

void AddCollar(GarmentCanvas& canvas, float offset, const glm::vec4& rect, RegionFill fill) {
  for (int s = -1; s <= 1; s += 2) {
    float t = 0.34f * float(s);
    glm::vec3 at = TorsoPoint(1.428f, t, offset + 0.004f, true);
    glm::vec3 nearby = TorsoPoint(1.428f, t + 0.05f * float(s), offset + 0.004f, true);
    glm::vec3 below = TorsoPoint(1.41f, t, offset + 0.004f, true);
    // The step to the nearby point is mirrored with s, and multiplying by s undoes that, so x
    // points towards growing t on both sides.
    glm::vec3 x = glm::normalize(nearby - at) * float(s);
    glm::vec3 yv = glm::normalize(at - below);
    glm::vec3 z = glm::normalize(glm::cross(x, yv));
    if (z.z < 0) z = -z;
    EllipsoidParams flap;
    flap.center = at + glm::vec3(0, -0.006f, 0);
    flap.radii = glm::vec3(0.032f, 0.022f, 0.0035f);
    // The long axis leans down as it goes outward, by 0.35 in 1 or about 19 degrees, and the short
    // axis leans by the same amount to stay square to it.
    flap.axes =
        glm::mat3(glm::normalize(x * float(s) - yv * 0.35f), glm::normalize(yv + x * float(s) * 0.35f), z);
    flap.rows = 8;
    flap.cols = 16;
    flap.weights = TorsoWeights;
    AddEllipsoid(canvas.builder(), flap, {glm::vec4(1), rect});
  }
  canvas.Paint(rect, PieceExtent{0.2f, 0.2f, 0.05f}, fill);
}

void AddRuffle(GarmentCanvas& canvas, float y, float baseRadiusExtra, float depth, float offset,
               const glm::vec4& rect, RegionFill fill) {
  SkirtPieceParams piece;
  // Starting 4 mm above y tucks the ruffle's top over the edge it hangs from.
  piece.topY = y + 0.004f;
  piece.hemY = [y, depth](float) { return y - depth; };
  piece.offset = offset;
  piece.extra = [baseRadiusExtra](float v, float t) {
    // The 26 waves deepen downwards, from 0.0024 m at the top to 0.0104 m at the hem.
    return baseRadiusExtra + 0.03f * v + 0.008f * std::sin(t * 26.0f) * (0.3f + v);
  };
  piece.legFollow = 0.2f;
  piece.drape = 0.0f;
  piece.rows = 5;
  piece.cols = 96;
  PieceExtent e = AddSkirtPiece(canvas.builder(), piece, {glm::vec4(1), rect});
  canvas.Paint(rect, e, fill);
}

void AddButtons(GarmentCanvas& canvas, float yTop, float yBottom, int count, float offset,
                const glm::vec4& rect) {
  for (int i = 0; i < count; ++i) {
    // A single button sits at yTop, which also avoids dividing by zero. Three buttons between 1.3
    // and 1.1 land at 1.3, 1.2 and 1.1.
    float y = glm::mix(yTop, yBottom, count > 1 ? float(i) / float(count - 1) : 0.0f);
    EllipsoidParams b;
    b.center = TorsoPoint(y, 0, offset + 0.002f, true);
    b.radii = glm::vec3(0.0055f, 0.0055f, 0.0025f);
    b.rows = 6;
    b.cols = 10;
    b.weights = TorsoWeights;
    AddEllipsoid(canvas.builder(), b, {glm::vec4(1), rect});
  }
  canvas.Paint(rect, PieceExtent{0.03f, 0.03f, 0.03f}, RegionFill::Accent);
}
