/*
 * Builds surface meshes that follow a doll's body by walking a row-by-column grid, placing each
 * point from body-shape functions and handing the result to a MeshBuilder. The torso, skirt, limb,
 * head and foot generators first fill parallel arrays of position, outward direction, weights,
 * colour and picture coordinates, then pass them through Emit and return what Measure finds. The
 * ellipsoid and the sweep compute their vertices directly inside the grid callback, and the
 * outline fan adds its own triangles. Weights and colour functions see the final point, offset
 * included. No state is kept between calls except in the builder.
 */
#include "art/body_pieces.h"

#include <algorithm>
#include <cmath>

#include "art/art_skeleton.h"
#include "art/face_painter.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Raises |s| to 2/n and puts the sign back, because pow of a negative base with a fractional
// exponent is NaN. With n = 2 the value is unchanged; with n = 4, s = -0.25 becomes -0.5, which
// pushes the section towards a box.
float SuperPow(float s, float n) {
  return std::copysign(std::pow(std::fabs(s), 2.0f / n), s);
}

// Grid bookkeeping shared by the pieces: positions are stored so the extent can be measured.
struct GridPoints {
  // Row-major storage: the piece generators index their parallel arrays with the same r * cols +
  // c, so a change of layout here must be made there and in Emit too.
  int rows, cols;
  std::vector<glm::vec3> p;
  glm::vec3& at(int r, int c) { return p[size_t(r * cols + c)]; }
};

// Angles t0..t1 chosen so that consecutive points of curve(t) are equally far apart along the curve:
// superellipse sections crowd their points at the sides otherwise, stretching patterns at the front.
std::vector<float> EvenAngles(const std::function<glm::vec3(float)>& curve, float t0, float t1, int count) {
  // The curve is measured as a polyline of 128 steps, and `at` holds the running length at each
  // sample. Inverting that table gives the angle for a wanted length.
  const int samples = 128;
  std::vector<float> at(samples + 1, 0.0f);
  glm::vec3 prev = curve(t0);
  for (int i = 1; i <= samples; ++i) {
    glm::vec3 p = curve(glm::mix(t0, t1, float(i) / float(samples)));
    at[size_t(i)] = at[size_t(i - 1)] + glm::distance(p, prev);
    prev = p;
  }
  std::vector<float> ts(static_cast<size_t>(count), 0.0f);
  float total = at.back();
  // The wanted lengths only grow, so j never has to move back. It stops at samples - 1, which
  // keeps at[j + 1] in range for the last point.
  size_t j = 0;
  for (int c = 0; c < count; ++c) {
    float want = total * float(c) / float(std::max(count - 1, 1));
    while (j + 1 < size_t(samples) && at[j + 1] < want) ++j;
    // Coinciding samples give a zero span; the floor avoids dividing by zero, and the clamp keeps
    // the angle inside its sample step.
    float span = std::max(at[j + 1] - at[j], 1e-9f);
    float k = std::clamp((want - at[j]) / span, 0.0f, 1.0f);
    ts[size_t(c)] = glm::mix(t0, t1, (float(j) + k) / float(samples));
  }
  // A curve shrunk to a single point has no length to divide, and the loop above would return t0
  // for each entry. Evenly spaced angles are used instead.
  if (total <= 0) {
    for (int c = 0; c < count; ++c)
      ts[size_t(c)] = glm::mix(t0, t1, float(c) / float(std::max(count - 1, 1)));
  }
  return ts;
}

// Sums the straight distances between neighbouring columns in the first and last rows. A row whose
// points all meet in a pole therefore measures zero width.
PieceExtent Measure(GridPoints& g) {
  PieceExtent e;
  for (int c = 0; c + 1 < g.cols; ++c) {
    e.widthStart += glm::distance(g.at(0, c), g.at(0, c + 1));
    e.widthEnd += glm::distance(g.at(g.rows - 1, c), g.at(g.rows - 1, c + 1));
  }
  float total = 0;
  for (int c = 0; c < g.cols; ++c) {
    for (int r = 0; r + 1 < g.rows; ++r) total += glm::distance(g.at(r, c), g.at(r + 1, c));
  }
  // Edges may be uneven, so the length is the mean over the columns.
  e.length = total / float(std::max(g.cols, 1));
  return e;
}

// The arrays must each hold rows * cols entries in the grid's row-major order, since the callback
// reads them by index without checking.
void Emit(MeshBuilder& b, GridPoints& g, bool wrap, const std::vector<glm::vec3>& outward,
          const std::vector<BoneWeights>& weights, const std::vector<glm::vec4>& colors,
          const std::vector<glm::vec2>& uvs) {
  b.AddGrid(g.rows, g.cols, wrap, [&](int r, int c, ArtVertex& v) {
    size_t i = size_t(r * g.cols + c);
    v.position = g.p[i];
    v.outward = outward[i];
    v.weights = weights[i];
    v.color = colors[i];
    v.uv = uvs[i];
  });
}

}  // namespace

PieceExtent AddTorsoPiece(MeshBuilder& b, const TorsoPieceParams& params, const PieceLook& look) {
  // Each cap costs one more row on top of params.rows; that row is later collapsed onto the axis.
  int extraTop = params.capTop ? 1 : 0, extraBottom = params.capBottom ? 1 : 0;
  GridPoints g{params.rows + extraTop + extraBottom, params.cols, {}};
  size_t n = size_t(g.rows * g.cols);
  g.p.resize(n);
  std::vector<glm::vec3> outward(n);
  std::vector<BoneWeights> weights(n);
  std::vector<glm::vec4> colors(n);
  std::vector<glm::vec2> uvs(n);
  WeightFn wf = params.weights ? params.weights : WeightFn(TorsoWeights);
  for (int r = 0; r < g.rows; ++r) {
    // A cap row reuses the height of the edge row beside it. With rows = 24 and both caps there
    // are 26 rows: r = 0 and 1 give rr = 0, while r = 24 and 25 give rr = 23.
    int rr = std::clamp(r - extraTop, 0, params.rows - 1);
    // Needs at least two rows, otherwise this divides zero by zero.
    float lv = float(rr) / float(params.rows - 1);
    auto rowPoint = [&](float t) {
      float y = glm::mix(params.topY(t), params.bottomY(t), lv);
      return TorsoPoint(y, t, params.offset(y, t), params.garment);
    };
    // A wrapped grid joins its last column to the first, so the range stops one step short of
    // tEnd. For 4 columns over a full turn from -pi it ends at pi/2, and no column is doubled.
    float tEnd = params.wrap ? params.tEnd - (params.tEnd - params.tStart) / float(g.cols) : params.tEnd;
    // Solved again for each row, because the section's shape changes with height. The lambda must
    // place points just as the loop below does, or the spacing no longer matches the surface.
    std::vector<float> ts = EvenAngles(rowPoint, params.tStart, tEnd, g.cols);
    for (int c = 0; c < g.cols; ++c) {
      // Taken from the column index, not the angle: columns are evenly spaced along the surface,
      // so a pattern keeps its scale around the body.
      float lu = params.wrap ? float(c) / float(g.cols) : float(c) / float(g.cols - 1);
      float t = ts[size_t(c)];
      float y = glm::mix(params.topY(t), params.bottomY(t), lv);
      size_t i = size_t(r * g.cols + c);
      TorsoSection s = TorsoSectionAt(y);
      glm::vec3 p;
      glm::vec3 out;
      bool pole = (params.capTop && r == 0) || (params.capBottom && r == g.rows - 1);
      if (pole) {
        // The pole sits on the section's axis, 0.004 beyond the edge, so the cap is a very shallow
        // cone and not a flat disc.
        p = glm::vec3(0, y + (r == 0 ? 0.004f : -0.004f), s.centerZ);
        out = glm::vec3(0, r == 0 ? 1.0f : -1.0f, 0);
      } else {
        p = TorsoPoint(y, t, params.offset(y, t), params.garment);
        // Points horizontally away from the section's centre; a point on the axis has no such
        // direction and falls back to the front.
        out = glm::vec3(p.x, 0, p.z - s.centerZ);
        if (glm::length(out) < 1e-6f) out = glm::vec3(0, 0, 1);
      }
      g.p[i] = p;
      outward[i] = out;
      weights[i] = wf(p);
      colors[i] = params.color ? params.color(lu, lv, p) : look.color;
      uvs[i] = PieceUv(look, lu, lv);
    }
  }
  Emit(b, g, params.wrap, outward, weights, colors, uvs);
  return Measure(g);
}

// From the hips up this is the garment torso section plus the offset. Below them each extent is
// the larger of what the leg needs and what the taper permits, so the hull can be wider than the
// body but does not cut into the leg's allowance.
TorsoSection SkirtHull(float y, float offset, float taper) {
  const DollProportions& pr = Proportions();
  TorsoSection hip = GarmentTorsoSectionAt(pr.hipY);
  if (y >= pr.hipY) {
    TorsoSection s = GarmentTorsoSectionAt(y);
    s.halfWidth += offset;
    s.front += offset;
    s.back += offset;
    return s;
  }
  // Below the hips: around both legs, never narrowing faster than the taper allows.
  float legY = std::max(y, pr.floorY);
  LimbChain leg = LegChain(1);
  // Turns a height into a distance along the leg, assuming it falls evenly from hip joint to
  // ankle: halfway down in height gives half of JointParameter(2). The clamp holds heights beyond
  // either joint at that joint.
  float d = std::clamp((pr.hipJoint.y - legY) / (pr.hipJoint.y - pr.ankle.y) * leg.JointParameter(2), 0.0f,
                       leg.JointParameter(2));
  glm::vec3 axis = leg.AxisPoint(d);
  float r = LegRadius(d);
  float drop = pr.hipY - y;
  TorsoSection s;
  // Only the leg of side 1 is consulted, and its outer edge serves as the half-width for both
  // sides. With taper 0.08 and a drop of 0.25 the hull may lose at most 0.02 at the sides, 0.016
  // in front and 0.028 behind.
  s.halfWidth = std::max(axis.x + r + 0.004f, hip.halfWidth - taper * drop);
  s.front = std::max(r + 0.01f, hip.front - taper * drop * 0.8f);
  s.back = std::max(r + 0.01f, hip.back - taper * drop * 1.4f);
  // Between hips and crotch the torso is still there beside the thighs, so the hull has to contain
  // it as well.
  if (y > pr.crotchY) {
    TorsoSection t = GarmentTorsoSectionAt(y);
    s.halfWidth = std::max(s.halfWidth, t.halfWidth);
    s.front = std::max(s.front, t.front);
    s.back = std::max(s.back, t.back);
  }
  // Centre and exponent are blended over a band around the hips, so that the section does not jump
  // where the two branches meet.
  float k = Smooth(pr.hipY + 0.01f, pr.hipY - 0.07f, y);
  s.centerZ = glm::mix(hip.centerZ, axis.z, k);
  // Boxier below the hips, so the hull holds both thighs.
  s.exponent = glm::mix(hip.exponent, 3.2f, k);
  // Added after the limits above, so the clearance is the same whichever of them decided the size.
  s.halfWidth += offset;
  s.front += offset;
  s.back += offset;
  return s;
}

// Each row is built in two stages: a fine ring of hanging radii by angle, then a resampling of
// that ring into evenly spaced columns.
PieceExtent AddSkirtPiece(MeshBuilder& b, const SkirtPieceParams& params, const PieceLook& look) {
  GridPoints g{params.rows, params.cols, {}};
  size_t n = size_t(g.rows * g.cols);
  g.p.resize(n);
  std::vector<glm::vec3> outward(n);
  std::vector<BoneWeights> weights(n);
  std::vector<glm::vec4> colors(n);
  std::vector<glm::vec2> uvs(n);
  const DollProportions& pr = Proportions();
  // The hanging radius per angle, draped from the top down; sampled finely, then laid out evenly.
  const int fine = 144;
  // Holds the radius of the row above for each angle, which is why the rows must be processed from
  // the top down.
  std::vector<float> prevRadius(fine + 1, 0.0f);
  float prevY = params.topY;
  for (int r = 0; r < g.rows; ++r) {
    float lv = float(r) / float(g.rows - 1);
    std::vector<glm::vec3> ring(fine + 1);
    std::vector<glm::vec2> dirs(fine + 1);
    float rowY = glm::mix(params.topY, params.hemY(0), lv);
    for (int k = 0; k <= fine; ++k) {
      // The first and last samples are the two ends of a full turn, so the resampled ring closes
      // with a seam whose columns carry lu = 0 and lu = 1.
      float t = glm::mix(-kPi, kPi, float(k) / float(fine));
      float y = glm::mix(params.topY, params.hemY(t), lv);
      TorsoSection s = SkirtHull(y, params.offset, params.hullTaper);
      float sx = SuperPow(std::sin(t), s.exponent), sz = SuperPow(std::cos(t), s.exponent);
      glm::vec3 hull(s.halfWidth * sx, y, s.centerZ + (sz > 0 ? s.front : s.back) * sz);
      // From the hips up the point comes from the same function as torso pieces use, so the skirt
      // follows the garment torso surface there.
      if (y >= pr.hipY) hull = TorsoPoint(y, t, params.offset, true);
      glm::vec2 radial(hull.x, hull.z - s.centerZ);
      float radius = glm::length(radial);
      glm::vec2 dir = radius > 1e-6f ? radial / radius : glm::vec2(0, 1);
      // Cloth never falls inward faster than it drapes.
      if (r > 0) radius = std::max(radius, prevRadius[size_t(k)] - params.drape * (prevY - y));
      // Stored before the extra growth is added, so flare or folds in one row do not widen the
      // rows beneath through the drape rule.
      prevRadius[size_t(k)] = radius;
      float e = params.extra(lv, t);
      ring[size_t(k)] = glm::vec3(dir.x * (radius + e), y, s.centerZ + dir.y * (radius + e));
      dirs[size_t(k)] = dir;
    }
    prevY = rowY;
    // Even spacing along the ring.
    std::vector<float> at(fine + 1, 0.0f);
    // The same length table as in EvenAngles, but points are interpolated and not recomputed,
    // since the draped radius exists only at the fine samples.
    for (int k = 1; k <= fine; ++k)
      at[size_t(k)] = at[size_t(k - 1)] + glm::distance(ring[size_t(k)], ring[size_t(k - 1)]);
    size_t j = 0;
    for (int c = 0; c < g.cols; ++c) {
      float lu = float(c) / float(g.cols - 1);
      float want = at.back() * lu;
      while (j + 1 < size_t(fine) && at[j + 1] < want) ++j;
      float k = std::clamp((want - at[j]) / std::max(at[j + 1] - at[j], 1e-9f), 0.0f, 1.0f);
      glm::vec3 p = glm::mix(ring[j], ring[j + 1], k);
      // The tiny nudge keeps normalize defined if the two directions cancel out.
      glm::vec2 dir = glm::normalize(glm::mix(dirs[j], dirs[j + 1], k) + glm::vec2(0, 1e-6f));
      size_t i = size_t(r * g.cols + c);
      g.p[i] = p;
      outward[i] = glm::vec3(dir.x, 0, dir.y);
      weights[i] = SkirtWeights(p, params.legFollow);
      colors[i] = params.color ? params.color(lu, lv, p) : look.color;
      uvs[i] = PieceUv(look, lu, lv);
    }
  }
  Emit(b, g, false, outward, weights, colors, uvs);
  return Measure(g);
}

PieceExtent AddLimbPiece(MeshBuilder& b, const LimbPieceParams& params, const PieceLook& look) {
  LimbChain chain = params.arm ? ArmChain(params.side) : LegChain(params.side);
  // Rows: rounded caps of a few rings each, then the tube itself.
  struct Ring {
    // Both scale and push are multiples of the local radius: scale shrinks the ring across the
    // axis, push shifts it along the axis. lv is the picture coordinate, held at 0 or 1 throughout
    // a cap.
    float d, scale, push, lv;
    bool pole;
  };
  std::vector<Ring> rings;
  // Angles from the pole of a dome 0.85 radii high. At 1.25 the ring keeps 0.95 of the radius and
  // moves out by 0.27; at 0.42 it keeps 0.41 and moves out by 0.78.
  const float capAngles[3] = {1.25f, 0.85f, 0.42f};  // from the tube towards the pole
  if (params.capStart) {
    rings.push_back({params.d0, 0, -0.85f, 0, true});
    // Runs backwards so the rows go from pole to tube; the end cap uses the opposite order. Each
    // cap adds four rows, and a wrong order would fold the surface over itself.
    for (int i = 2; i >= 0; --i) {
      rings.push_back({params.d0, std::sin(capAngles[i]), -0.85f * std::cos(capAngles[i]), 0, false});
    }
  }
  for (int r = 0; r < params.rows; ++r) {
    float lv = float(r) / float(params.rows - 1);
    rings.push_back({glm::mix(params.d0, params.d1, lv), 1, 0, lv, false});
  }
  if (params.capEnd) {
    for (int i = 0; i < 3; ++i)
      rings.push_back({params.d1, std::sin(capAngles[i]), 0.85f * std::cos(capAngles[i]), 1, false});
    rings.push_back({params.d1, 0, 0.85f, 1, true});
  }
  GridPoints g{int(rings.size()), params.cols, {}};
  size_t n = size_t(g.rows * g.cols);
  g.p.resize(n);
  std::vector<glm::vec3> outward(n);
  std::vector<BoneWeights> weights(n);
  std::vector<glm::vec4> colors(n);
  std::vector<glm::vec2> uvs(n);
  int side = params.side;
  WeightFn wf = params.weights ? params.weights : WeightFn([side, arm = params.arm](const glm::vec3& p) {
    return arm ? ArmWeights(side, p) : LegWeights(side, p);
  });
  for (int r = 0; r < g.rows; ++r) {
    const Ring& ring = rings[size_t(r)];
    float d = ring.d;
    glm::vec3 axis = chain.AxisPoint(d), dir = chain.AxisDirection(d), out, fwd;
    ChainFrame(chain, d, out, fwd);
    for (int c = 0; c < g.cols; ++c) {
      float lu = float(c) / float(g.cols - 1);
      float t = glm::mix(-kPi, kPi, lu);
      size_t i = size_t(r * g.cols + c);
      // The offset is added to a caller's own radius function too, not just to the body radius.
      float rad = (params.radius ? params.radius(d, t) : chain.radius(d)) + params.offset;
      // Angle 0 lies along fwd, and the sideways term changes sign with the side. The radius
      // function is given the same t.
      glm::vec3 radial = std::sin(t) * out * float(side) + std::cos(t) * fwd;
      glm::vec3 p = axis + radial * rad * ring.scale + dir * rad * ring.push;
      g.p[i] = p;
      // On the tube this is purely radial; over the cap rings it tilts progressively towards the
      // axis, which makes the rounding continuous.
      outward[i] = ring.pole ? dir * (ring.push < 0 ? -1.0f : 1.0f) : radial * ring.scale + dir * ring.push;
      weights[i] = wf(p);
      colors[i] = params.color ? params.color(lu, ring.lv, p) : look.color;
      uvs[i] = PieceUv(look, lu, ring.lv);
    }
  }
  Emit(b, g, false, outward, weights, colors, uvs);
  return Measure(g);
}

PieceExtent AddHeadPiece(MeshBuilder& b, const HeadPieceParams& params, const PieceLook& look) {
  GridPoints g{params.rows, params.cols, {}};
  size_t n = size_t(g.rows * g.cols);
  g.p.resize(n);
  std::vector<glm::vec3> outward(n);
  std::vector<BoneWeights> weights(n);
  std::vector<glm::vec4> colors(n);
  std::vector<glm::vec2> uvs(n);
  WeightFn wf = params.weights ? params.weights : WeightFn(HeadWeights);
  const DollProportions& pr = Proportions();
  for (int c = 0; c < g.cols; ++c) {
    float lu = float(c) / float(g.cols - 1);
    float az = glm::mix(params.azStart, params.azEnd, lu);
    // The lower edge depends on azimuth alone, hence columns in the outer loop. Row 0 has polar
    // angle 0 in every column, so the columns meet at the crown.
    float lower = params.lowerPolar(az);
    for (int r = 0; r < g.rows; ++r) {
      float lv = float(r) / float(g.rows - 1);
      float polar = lower * lv;
      glm::vec3 dir(std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az));
      size_t i = size_t(r * g.cols + c);
      float off = params.offset ? params.offset(polar, az) : 0.0f;
      glm::vec3 p = HeadPoint(dir, off);
      g.p[i] = p;
      outward[i] = p - pr.headCenter;
      weights[i] = wf(p);
      colors[i] = params.color ? params.color(lu, lv, p) : look.color;
      // The face mapping uses the point at zero offset, so a shell pushed off the head lines up
      // with the picture on the skin beneath it. The look's rectangle is not used in that case.
      uvs[i] = params.faceUv ? FaceUv(HeadPoint(dir, 0)) : PieceUv(look, lu, lv);
    }
  }
  Emit(b, g, false, outward, weights, colors, uvs);
  return Measure(g);
}

PieceExtent AddFootPiece(MeshBuilder& b, const FootPieceParams& params, const PieceLook& look) {
  GridPoints g{params.rows, params.cols, {}};
  size_t n = size_t(g.rows * g.cols);
  g.p.resize(n);
  std::vector<glm::vec3> outward(n);
  std::vector<BoneWeights> weights(n);
  std::vector<glm::vec4> colors(n);
  std::vector<glm::vec2> uvs(n);
  int side = params.side;
  WeightFn wf =
      params.weights ? params.weights : WeightFn([side](const glm::vec3& p) { return FootWeights(side, p); });
  const DollProportions& pr = Proportions();
  for (int r = 0; r < g.rows; ++r) {
    float lv = float(r) / float(g.rows - 1);
    float u = glm::mix(params.u0, params.u1, lv);
    for (int c = 0; c < g.cols; ++c) {
      float lu = float(c) / float(g.cols - 1);
      float t = glm::mix(params.tStart, params.tEnd, lu);
      size_t i = size_t(r * g.cols + c);
      float off = params.offset ? params.offset(u, t) : 0.0f;
      glm::vec3 p = FootPoint(side, u, t, off);
      g.p[i] = p;
      // A reference point inside the foot that slides from 30% to 70% of its length as u goes from
      // 0 to 1. At the heel it lies ahead of the surface and at the toe behind it, so outward
      // directions fan out at both ends.
      glm::vec3 center(pr.ankle.x * float(side), 0.03f, FootHeelZ() + glm::mix(0.3f, 0.7f, u) * FootLength());
      outward[i] = p - center;
      weights[i] = wf(p);
      colors[i] = params.color ? params.color(lu, lv, p) : look.color;
      uvs[i] = PieceUv(look, lu, lv);
    }
  }
  Emit(b, g, false, outward, weights, colors, uvs);
  return Measure(g);
}

void AddEllipsoid(MeshBuilder& b, const EllipsoidParams& params, const PieceLook& look) {
  // rows and cols count cells here, not points: 10 by 14 gives 11 by 15 vertices, with the last
  // column repeating the first so that lu can reach 1.
  b.AddGrid(params.rows + 1, params.cols + 1, false, [&](int r, int c, ArtVertex& v) {
    float lv = float(r) / float(params.rows), lu = float(c) / float(params.cols);
    float polar = lv * kPi, az = lu * 2 * kPi;
    glm::vec3 dir(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
    glm::vec3 p = params.center + params.axes * (dir * params.radii);
    v.position = p;
    // A stretched sphere's normal divides by the radii where the position multiplies. For radii
    // (2, 1, 1), the direction (0.71, 0.71, 0) gives (0.35, 0.71, 0). This needs nonzero radii and
    // holds while `axes` is a rotation.
    v.outward = params.axes * (dir / params.radii);
    v.weights = params.weights ? params.weights(p) : RigidWeights(kHead);
    v.color = params.color ? params.color(lu, lv, p) : look.color;
    v.uv = PieceUv(look, lu, lv);
  });
}

PieceExtent AddSweep(MeshBuilder& b, const SweepParams& params, const PieceLook& look) {
  size_t count = params.path.size();
  PieceExtent extent;
  // A single point has no direction, so nothing is added and the extent stays zero.
  if (count < 2) return extent;
  // Frames by parallel transport from an initial normal.
  std::vector<glm::vec3> tangent(count), normal(count), binormal(count);
  for (size_t i = 0; i < count; ++i) {
    // Inner points take the direction between their two neighbours, the ends that of their only
    // segment. The two points used must differ, or normalize has nothing to work on.
    glm::vec3 a = params.path[i == 0 ? 0 : i - 1], c = params.path[i + 1 < count ? i + 1 : i];
    tangent[i] = glm::normalize(c - a);
  }
  // Removes the part of `up` along the path. If the path starts along `up`, nothing is left, and a
  // cross product supplies a perpendicular: a path along z gets a normal along y.
  glm::vec3 n0 = params.up - tangent[0] * glm::dot(params.up, tangent[0]);
  if (glm::length(n0) < 1e-4f) n0 = glm::cross(tangent[0], glm::vec3(1, 0, 0));
  normal[0] = glm::normalize(n0);
  for (size_t i = 1; i < count; ++i) {
    // Each normal is the previous one projected off the new tangent, so the section turns with the
    // path without twisting around it. Computing each from `up` alone could make it flip on a
    // bend.
    glm::vec3 n = normal[i - 1] - tangent[i] * glm::dot(normal[i - 1], tangent[i]);
    normal[i] = glm::length(n) > 1e-6f ? glm::normalize(n) : normal[i - 1];
  }
  for (size_t i = 0; i < count; ++i) binormal[i] = glm::cross(tangent[i], normal[i]);
  int extraStart = params.capStart ? 1 : 0, extraEnd = params.capEnd ? 1 : 0;
  int rows = int(count) + extraStart + extraEnd;
  float pathLength = 0;
  for (size_t i = 0; i + 1 < count; ++i) pathLength += glm::distance(params.path[i], params.path[i + 1]);
  extent.length = pathLength;
  // Circumferences of the round section: a radius of 0.01 gives about 0.063. Flattening and cap
  // tips do not enter the extent.
  extent.widthStart = 2 * kPi * params.radius.front();
  extent.widthEnd = 2 * kPi * params.radius.back();
  b.AddGrid(rows, params.cols + 1, false, [&](int r, int c, ArtVertex& v) {
    // A cap row borrows the data of the path end beside it. radius, and flatten if given, need an
    // entry for each path point because they are indexed by it.
    int i = std::clamp(r - extraStart, 0, int(count) - 1);
    float lu = float(c) / float(params.cols);
    float t = lu * 2 * kPi;
    float flat = params.flatten.empty() ? 1.0f : params.flatten[size_t(i)];
    float rad = params.radius[size_t(i)];
    glm::vec3 radial = std::cos(t) * binormal[size_t(i)] + std::sin(t) * normal[size_t(i)] * flat;
    glm::vec3 p = params.path[size_t(i)] + radial * rad;
    // Flattening squeezes the position along the normal, so the outward direction is divided by
    // the same factor. The floor of 0.05 keeps a section of zero thickness from dividing by zero.
    glm::vec3 out =
        std::cos(t) * binormal[size_t(i)] + std::sin(t) * normal[size_t(i)] / std::max(flat, 0.05f);
    if (params.capStart && r == 0) {
      // The whole row collapses to a tip 0.3 radii beyond the path's end, closing the tube with a
      // low cone.
      p = params.path[0] - tangent[0] * rad * 0.3f;
      out = -tangent[0];
    } else if (params.capEnd && r == rows - 1) {
      p = params.path[count - 1] + tangent[count - 1] * rad * 0.3f;
      out = tangent[count - 1];
    }
    // Cap rows take a share of lv here, unlike in the limb piece: 5 path points with both caps
    // make 7 rows, and the first path point lies at 1/6.
    float lv = float(r) / float(rows - 1);
    v.position = p;
    v.outward = out;
    v.weights = params.weights ? params.weights(p) : RigidWeights(kHead);
    v.color = params.color ? params.color(lu, lv, p) : look.color;
    v.uv = PieceUv(look, lu, lv);
  });
  return extent;
}

void AddOutlineFan(MeshBuilder& b, const OutlineParams& params, const PieceLook& look) {
  b.BeginPiece();
  auto vertex = [&](const glm::vec3& p) {
    ArtVertex v;
    v.position = p;
    v.outward = params.normal;
    v.weights = params.weights ? params.weights(p) : RigidWeights(kHead);
    v.color = params.color;
    // The fan has one flat colour, so its vertices share the middle of the look's rectangle; the
    // colour comes from params and not from the look.
    v.uv = PieceUv(look, 0.5f, 0.5f);
    return b.AddVertex(v);
  };
  uint32_t center = vertex(params.center);
  std::vector<uint32_t> ring;
  for (const auto& p : params.outline) ring.push_back(vertex(p));
  // The modulo joins the last point to the first, so the outline need not repeat its start.
  // Triangles keep the outline's order, which thus decides the side they face. An empty outline
  // leaves just the centre vertex.
  for (size_t i = 0; i < ring.size(); ++i) b.AddTriangle(center, ring[i], ring[(i + 1) % ring.size()]);
}
