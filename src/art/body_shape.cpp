/*
 * Evaluates the doll's surface from formulas and small key tables instead of stored geometry. A
 * shared cubic sampler turns a height or a distance into section sizes and radii. Torso and foot
 * points are then pushed outward along a normal found numerically, while limbs are joint chains
 * that carry a pointer to their radius function. The garment variants reuse the body's own
 * sections and change them only at the hips and between the busts, which keeps cloth close to the
 * skin. Nothing here is modified after start-up, so a result depends on the arguments and the
 * constant proportions alone, and calls may come in any order.
 */
#include "art/body_shape.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Catmull-Rom through (x, value) keys with clamped ends; x ascending.
template <size_t N, size_t K>
std::array<float, K> SampleKeys(const float (&keys)[N][K + 1], float x) {
  // Column 0 of a row is x, so value k sits in column k + 1. Outside the keyed range the end row
  // is returned unchanged, without extrapolation.
  std::array<float, K> out{};
  if (x <= keys[0][0]) {
    for (size_t k = 0; k < K; ++k) out[k] = keys[0][k + 1];
    return out;
  }
  if (x >= keys[N - 1][0]) {
    for (size_t k = 0; k < K; ++k) out[k] = keys[N - 1][k + 1];
    return out;
  }
  // The early returns leave x strictly inside the range, so this stops with keys[i] < x <= keys[i
  // + 1]. For the arm table and x = 0.20 it stops at i = 2, the span from 0.15 to 0.24, and t
  // becomes 0.05 / 0.09 = 0.56.
  size_t i = 0;
  while (i + 2 < N && keys[i + 1][0] < x) ++i;
  // At the first and last span the missing neighbour is replaced by the span's own end. The equal
  // indices then tell the tangent code to use the plain difference p2 - p1.
  size_t i0 = i == 0 ? 0 : i - 1, i1 = i, i2 = i + 1, i3 = std::min(N - 1, i + 2);
  float x1 = keys[i1][0], x2 = keys[i2][0];
  float t = (x - x1) / (x2 - x1);
  float t2 = t * t, t3 = t2 * t;
  for (size_t k = 0; k < K; ++k) {
    float p0 = keys[i0][k + 1], p1 = keys[i1][k + 1], p2 = keys[i2][k + 1], p3 = keys[i3][k + 1];
    // Tangents scaled for uneven key spacing, then limited so the profile never overshoots.
    float m1 = i1 == i0 ? (p2 - p1) : (p2 - p0) * (x2 - x1) / (x2 - keys[i0][0]);
    // The slope over the wider interval is multiplied by this span's width, because the cubic
    // below expects derivatives with respect to t, not x.
    float m2 = i3 == i2 ? (p2 - p1) : (p3 - p1) * (x2 - x1) / (keys[i3][0] - x1);
    float lo = std::min(p1, p2), hi = std::max(p1, p2);
    // Cubic Hermite form: t = 0 yields exactly p1 and t = 1 exactly p2, so neighbouring spans meet
    // at the keys.
    float v = (2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2 + (t3 - t2) * m2;
    // The limit applies where the four values strictly rise or strictly fall. Next to a peak, a
    // plateau or an end of the table the product is not negative and the cubic stays as computed.
    if ((p0 - p1) * (p2 - p1) < 0 && (p1 - p2) * (p3 - p2) < 0) v = std::clamp(v, lo, hi);
    out[k] = v;
  }
  return out;
}

// Signed power used by the superellipse: sign(s) * |s|^(2/n).
float SuperPow(float s, float n) {
  // The absolute value is needed because pow of a negative base with a fractional exponent is NaN.
  // With n = 2 the input comes back unchanged; a larger n pushes it towards 1 and squares the
  // outline, as 0.5 becomes 0.71 for n = 4.
  return std::copysign(std::pow(std::fabs(s), 2.0f / n), s);
}

// The slope is zero at both ends, so motion driven by it starts and stops gently: 0.25 gives
// 0.156, 0.5 gives 0.5.
float Smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// y, half-width, front, back, centre z, exponent.
const float kTorsoKeys[][6] = {
    {0.862f, 0.050f, 0.040f, 0.045f, 0.000f, 2.0f},  {0.885f, 0.106f, 0.062f, 0.070f, 0.000f, 2.2f},
    {0.920f, 0.140f, 0.075f, 0.088f, 0.000f, 2.4f},  {0.950f, 0.150f, 0.078f, 0.094f, 0.000f, 2.4f},
    {0.990f, 0.145f, 0.074f, 0.088f, 0.000f, 2.4f},  {1.040f, 0.119f, 0.068f, 0.071f, -0.001f, 2.3f},
    {1.100f, 0.093f, 0.062f, 0.057f, -0.003f, 2.2f}, {1.160f, 0.101f, 0.066f, 0.057f, -0.006f, 2.2f},
    {1.220f, 0.113f, 0.071f, 0.061f, -0.010f, 2.3f}, {1.270f, 0.122f, 0.076f, 0.063f, -0.012f, 2.4f},
    {1.330f, 0.130f, 0.073f, 0.065f, -0.014f, 2.5f}, {1.370f, 0.138f, 0.067f, 0.065f, -0.015f, 2.6f},
    {1.400f, 0.134f, 0.058f, 0.059f, -0.015f, 2.5f}, {1.428f, 0.110f, 0.049f, 0.050f, -0.015f, 2.3f},
    {1.452f, 0.066f, 0.040f, 0.042f, -0.013f, 2.1f}, {1.468f, 0.033f, 0.031f, 0.033f, -0.012f, 2.0f},
};

// Distance along the arm chain from its first joint, then the radius there. Distances below 0 keep
// 0.037 and those past 0.70 keep 0.018.
const float kArmKeys[][2] = {
    {0.00f, 0.037f}, {0.06f, 0.035f}, {0.15f, 0.030f}, {0.24f, 0.026f}, {0.285f, 0.0245f},
    {0.34f, 0.026f}, {0.44f, 0.022f}, {0.53f, 0.018f}, {0.70f, 0.018f},
};

// Same layout as the arm table. The radius is not monotonic: it narrows to 0.043 at 0.42 and
// swells again to 0.048 at 0.55.
const float kLegKeys[][2] = {
    {0.00f, 0.077f}, {0.10f, 0.071f}, {0.25f, 0.059f}, {0.37f, 0.047f},  {0.42f, 0.043f}, {0.48f, 0.046f},
    {0.55f, 0.048f}, {0.68f, 0.037f}, {0.79f, 0.027f}, {0.855f, 0.024f}, {0.95f, 0.024f},
};

// Foot keys: u, half-width, height above the floor, centre-x shift.
const float kFootKeys[][4] = {
    {0.00f, 0.016f, 0.040f, 0.000f}, {0.08f, 0.024f, 0.062f, 0.000f}, {0.22f, 0.027f, 0.088f, 0.000f},
    {0.40f, 0.029f, 0.068f, 0.002f}, {0.60f, 0.033f, 0.045f, 0.004f}, {0.76f, 0.035f, 0.034f, 0.006f},
    {0.90f, 0.029f, 0.026f, 0.005f}, {1.00f, 0.014f, 0.016f, 0.004f},
};

// Half-width of the thighs' rounded tops, which stand out of the pelvis at the hips.
float ThighTopHalfWidth(float y) {
  const DollProportions& p = Proportions();
  // r equals the first radius in kLegKeys, so the cap modelled here has the width of the leg's
  // upper end.
  const float r = 0.077f, centre = p.hipJoint.y + 0.045f;
  // Zero tells GarmentTorsoSectionAt that no thigh reaches this height and the section needs no
  // widening.
  if (y > centre + 0.85f * r || y < p.crotchY) return 0;
  // k runs from 0 at the cap's centre to 1 at its top, which makes the width a quarter ellipse: at
  // k = 0.6 the root is 0.8 and r counts for 0.0616. Below the centre k stays 0, so the full
  // radius holds down to the crotch.
  float k = y > centre ? (y - centre) / (0.85f * r) : 0.0f;
  return p.hipJoint.x + r * std::sqrt(std::max(0.0f, 1 - k * k)) + 0.002f;
}

glm::vec3 RawTorsoPoint(float y, float t, bool garment) {
  TorsoSection s = garment ? GarmentTorsoSectionAt(y) : TorsoSectionAt(y);
  // Sine drives x and cosine drives z, so t = 0 faces front. Front and back use different depths
  // but meet without a step, since sz is 0 at the sides.
  float sx = SuperPow(std::sin(t), s.exponent);
  float sz = SuperPow(std::cos(t), s.exponent);
  float x = s.halfWidth * sx;
  float z = s.centerZ + (sz > 0 ? s.front : s.back) * sz;
  if (sz > 0) {
    const DollProportions& p = Proportions();
    // Signed distance from the bust centre on that side, negative between the two. Clamping it for
    // garments keeps the full bump there: at x = 0 and bust height the skin rises about 0.006, the
    // cloth the whole 0.029.
    float dx = std::fabs(x) - 0.052f;
    if (garment) dx = std::max(dx, 0.0f);
    float dy = y - p.bustY;
    float bump = 0.029f * std::exp(-(dx * dx) / (0.042f * 0.042f) - (dy * dy) / (0.040f * 0.040f));
    // Fades the bump to nothing at the sides, where the front half joins the back half.
    z += bump * std::pow(sz, 0.5f);
  }
  return {x, y, z};
}

// Offsets a point of a two-parameter surface along its normal, found by central differences.
template <typename F>
glm::vec3 OffsetAlongNormal(F surface, float a, float b, float ha, float hb, float offset,
                            const glm::vec3& hint) {
  glm::vec3 p = surface(a, b);
  if (offset == 0) return p;
  glm::vec3 da = surface(a + ha, b) - surface(a - ha, b);
  glm::vec3 db = surface(a, b + hb) - surface(a, b - hb);
  glm::vec3 n = glm::cross(da, db);
  float len = glm::length(n);
  // Where the surface collapses, the two differences are parallel or zero and give no normal, so
  // the hint is used directly. It must therefore be of unit length.
  if (len < 1e-9f) return p + hint * offset;
  n /= len;
  // The sign of the cross product depends on the order of the parameters, so the hint decides
  // which way is outward.
  if (glm::dot(n, hint) < 0) n = -n;
  return p + n * offset;
}

}  // namespace

const DollProportions& Proportions() {
  // Built once on the first call and kept until the program ends, so callers may hold the
  // reference.
  static const DollProportions p;
  return p;
}

TorsoSection TorsoSectionAt(float y) {
  // The table columns after y fill TorsoSection in field order; reordering either one means
  // reordering the other.
  auto v = SampleKeys<std::size(kTorsoKeys), 5>(kTorsoKeys, y);
  return {v[0], v[1], v[2], v[3], v[4]};
}

TorsoSection GarmentTorsoSectionAt(float y) {
  TorsoSection s = TorsoSectionAt(y);
  float thigh = ThighTopHalfWidth(y);
  if (thigh <= 0) return s;
  // Hold the thighs' round tops: wide enough, squarer, and deep enough where the thighs sit.
  const DollProportions& p = Proportions();
  // What remains after removing the joint's offset is the thigh cap's own radius at this height,
  // including its 2 mm margin.
  float capRadius = thigh - p.hipJoint.x;
  s.halfWidth = std::max(s.halfWidth, thigh);
  s.exponent = std::max(s.exponent, 2.9f);
  // Relative depth of the superellipse straight in front of the hip joint. It has to use the
  // widened halfWidth and exponent, so those are set first.
  float k =
      std::pow(std::max(0.0f, 1.0f - std::pow(p.hipJoint.x / s.halfWidth, s.exponent)), 1.0f / s.exponent);
  // Solves need * k = capRadius + 0.003, so the section clears the thigh at the joint's x. With a
  // cap of 0.079 and k = 0.8 the depth becomes 0.1025. The floor of 0.2 stops a joint near the
  // section's edge from inflating it without bound.
  float need = (capRadius + 0.003f) / std::max(k, 0.2f);
  s.front = std::max(s.front, need);
  s.back = std::max(s.back, need);
  return s;
}

glm::vec3 TorsoPoint(float y, float t, float offset, bool garment) {
  glm::vec3 p = RawTorsoPoint(y, t, garment);
  TorsoSection s = TorsoSectionAt(y);
  // Points horizontally away from the section's centre. The plain section serves garments too,
  // because widening leaves centerZ alone.
  glm::vec3 hint = glm::vec3(p.x, 0, p.z - s.centerZ);
  if (glm::length(hint) < 1e-6f) hint = glm::vec3(0, y > 1.2f ? 1 : -1, 0);
  hint = glm::normalize(hint);
  return OffsetAlongNormal([&](float yy, float tt) { return RawTorsoPoint(yy, tt, garment); }, y, t, 0.004f,
                           0.02f, offset, hint);
}

float LimbChain::length() const {
  float total = 0;
  for (int i = 0; i + 1 < count; ++i) total += glm::distance(joints[i], joints[i + 1]);
  return total;
}

float LimbChain::JointParameter(int joint) const {
  float d = 0;
  // Joint 0 gives 0, and an index past the last joint gives the full length because the loop stops
  // at count.
  for (int i = 0; i < joint && i + 1 < count; ++i) d += glm::distance(joints[i], joints[i + 1]);
  return d;
}

glm::vec3 LimbChain::AxisPoint(float s) const {
  // s is zero or negative here, so multiplying the first segment's direction by it steps backwards
  // in a straight line.
  if (s <= 0) return joints[0] + glm::normalize(joints[1] - joints[0]) * s;
  float d = s;
  for (int i = 0; i + 1 < count; ++i) {
    float seg = glm::distance(joints[i], joints[i + 1]);
    // The last segment takes whatever distance remains, so the axis continues straight past the
    // end. With segments of 0.3 and 0.2, s = 0.6 lands 0.1 beyond the last joint.
    if (d <= seg || i + 2 == count) return joints[i] + glm::normalize(joints[i + 1] - joints[i]) * d;
    d -= seg;
  }
  return joints[count - 1];
}

glm::vec3 LimbChain::AxisDirection(float s) const {
  // Directions blend smoothly across each joint so tubes do not crease.
  const float blend = 0.05f;
  float d = 0;
  glm::vec3 dirs[4] = {glm::vec3(0, -1, 0), glm::vec3(0, -1, 0), glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)};
  float at[4] = {0, 0, 0, 0};
  int segs = count - 1;
  for (int i = 0; i < segs; ++i) {
    // Consecutive joints within count must differ, since a zero-length segment cannot be
    // normalised.
    dirs[i] = glm::normalize(joints[i + 1] - joints[i]);
    at[i] = d;
    d += glm::distance(joints[i], joints[i + 1]);
  }
  glm::vec3 dir = dirs[0];
  for (int i = 1; i < segs; ++i) {
    // The weight is 0 until 5 cm before the joint, one half at the joint and 1 from 5 cm after it.
    float w = glm::smoothstep(at[i] - blend, at[i] + blend, s);
    dir = glm::normalize(glm::mix(dir, dirs[i], w));
  }
  return dir;
}

LimbChain ArmChain(int side) {
  const DollProportions& p = Proportions();
  // Flips x for side -1, so one set of joint positions serves both arms.
  glm::vec3 m(float(side), 1, 1);
  LimbChain chain;
  chain.joints = {p.upperArm * m, p.elbow * m, p.wrist * m, p.handEnd * m};
  chain.count = 4;
  chain.radius = &ArmRadius;
  return chain;
}

LimbChain LegChain(int side) {
  const DollProportions& p = Proportions();
  glm::vec3 m(float(side), 1, 1);
  LimbChain chain;
  chain.joints = {p.hipJoint * m, p.knee * m, p.ankle * m, p.ankle * m + glm::vec3(0, -0.05f, 0)};
  // The fourth joint only fills the array: with a count of 3 the length, point and direction
  // methods stop at the ankle.
  chain.count = 3;
  chain.radius = &LegRadius;
  return chain;
}

void ChainFrame(const LimbChain& chain, float s, glm::vec3& outward, glm::vec3& forward) {
  glm::vec3 axis = chain.AxisDirection(s);
  // Removes the part of +z that runs along the axis, leaving a perpendicular forward. An axis
  // parallel to z would leave nothing to normalise, so chains must not run straight forward or
  // back.
  glm::vec3 f = glm::vec3(0, 0, 1) - axis * axis.z;
  forward = glm::normalize(f);
  // For a limb hanging straight down, axis (0, -1, 0) and forward (0, 0, 1) give (1, 0, 0)
  // whichever side the limb is on.
  outward = glm::normalize(glm::cross(forward, axis));
}

float ArmRadius(float s) {
  return SampleKeys<std::size(kArmKeys), 1>(kArmKeys, s)[0];
}
float LegRadius(float s) {
  return SampleKeys<std::size(kLegKeys), 1>(kLegKeys, s)[0];
}

glm::vec3 HeadPoint(const glm::vec3& dirIn, float offset) {
  const DollProportions& p = Proportions();
  glm::vec3 dir = glm::normalize(dirIn);
  auto shape = [&](const glm::vec3& d) {
    glm::vec3 q = d * p.headRadii;
    // Zero for the upper half of the head, so the jaw terms act only below the centre and grow
    // towards the chin. At d.y = -0.5 the width factor is 0.94.
    float below = std::max(0.0f, -d.y);
    // A short, rounded chin keeps the face young.
    if (d.y < 0) q.y *= 0.9f;
    // Jaw: narrower towards the chin, the back of the skull tucks in above the neck.
    q.x *= 1.0f - 0.20f * std::pow(below, 1.8f);
    if (d.z < 0) q.z *= 1.0f - 0.22f * std::pow(below, 1.2f);
    // Soft chin forward, fuller cheeks.
    if (d.z > 0) {
      // Both forward shifts are scaled by d.z, so they vanish at the sides of the head.
      q.z += 0.010f * std::pow(below, 2.0f) * d.z;
      q.z -= 0.006f * std::pow(std::max(0.0f, d.y), 2.0f) * d.z;
      q.x *= 1.0f + 0.07f * std::exp(-std::pow((d.y + 0.30f) / 0.3f, 2.0f));
    }
    // A slightly flattened face plane.
    if (d.z > 0.6f) q.z -= 0.006f * (d.z - 0.6f) / 0.4f;
    return p.headCenter + q;
  };
  glm::vec3 base = shape(dir);
  if (offset == 0) return base;
  // Normal by differences over two tangents of the direction.
  glm::vec3 t1 =
      glm::normalize(glm::cross(dir, std::fabs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  // Near the poles t1 is built from the x axis, as a cross product with y would shrink to zero
  // there. t2 needs no normalising because dir and t1 are perpendicular unit vectors.
  glm::vec3 t2 = glm::cross(dir, t1);
  const float h = 0.01f;
  glm::vec3 a = shape(glm::normalize(dir + t1 * h)) - shape(glm::normalize(dir - t1 * h));
  glm::vec3 b = shape(glm::normalize(dir + t2 * h)) - shape(glm::normalize(dir - t2 * h));
  glm::vec3 n = glm::cross(a, b);
  if (glm::dot(n, dir) < 0) n = -n;
  return base + glm::normalize(n) * offset;
}

float FootLength() {
  return 0.205f;
}
float FootHeelZ() {
  // With the foot 0.205 long, the toe tip lies 0.153 in front of the ankle.
  return Proportions().ankle.z - 0.052f;
}

glm::vec3 FootPoint(int side, float u, float t, float offset) {
  const DollProportions& p = Proportions();
  auto raw = [&](float uu, float tt) {
    auto k = SampleKeys<std::size(kFootKeys), 3>(kFootKeys, std::clamp(uu, 0.0f, 1.0f));
    float halfWidth = k[0], height = k[1], shift = k[2];
    // Round both ends into caps.
    float e = 1.0f - std::pow(std::fabs(2 * uu - 1), 10.0f);
    // e is 1 at mid-foot, 0.81 at u = 0.05 and 0 at both tips. The normal's differencing steps u
    // slightly outside 0 to 1, where the power exceeds 1, so the max keeps the root real.
    e = std::sqrt(std::max(e, 0.0f));
    float cx = (p.ankle.x + shift) * float(side);
    float half = height * 0.5f;
    float sy = std::cos(tt);
    float sx = std::sin(tt);
    // Flat sole: the lower half is squarer than the top.
    float yy = sy >= 0 ? half + half * sy : half + half * -std::pow(-sy, 0.35f);
    // Both formulas give the full half-width at sy = 0, so the squarer sole joins the upper part
    // without a gap.
    float xx = sy >= 0 ? halfWidth * sx : halfWidth * SuperPow(sx, 3.0f);
    // Shrinks towards mid-height, so heel and toe close to a point there and not on the floor.
    yy = half + (yy - half) * e;
    xx *= e;
    return glm::vec3(cx + xx, std::max(yy, 0.0f) + p.floorY, FootHeelZ() + uu * FootLength());
  };
  glm::vec3 hint = glm::normalize(glm::vec3(std::sin(t), std::cos(t), (u - 0.5f) * 0.5f));
  return OffsetAlongNormal(raw, u, t, 0.01f, 0.05f, offset, hint);
}

float TorsoSurfaceZ(float y, float x, bool front, bool garment) {
  // Here the garment flag affects the bust bridging alone; the section is the body's own, without
  // the hip widening.
  TorsoSection s = TorsoSectionAt(y);
  float k = std::clamp(std::fabs(x) / s.halfWidth, 0.0f, 1.0f);
  // Superellipse: |x/a|^n + |z/b|^n = 1.
  float zn = std::pow(std::max(0.0f, 1.0f - std::pow(k, s.exponent)), 1.0f / s.exponent);
  float z = s.centerZ + (front ? s.front : -s.back) * zn;
  if (front) {
    const DollProportions& p = Proportions();
    float dx = std::fabs(x) - 0.052f;
    if (garment) dx = std::max(dx, 0.0f);
    float dy = y - p.bustY;
    float bump = 0.029f * std::exp(-(dx * dx) / (0.042f * 0.042f) - (dy * dy) / (0.040f * 0.040f));
    // zn raised to half the exponent recovers the cosine of the section's angle, so the bump dies
    // out at the outline.
    z += bump * std::pow(std::pow(zn, s.exponent / 2.0f), 0.5f);
  }
  return z;
}

float TorsoTopAt(float x) {
  // Bisection in which lo is either the start height or one whose half-width reaches |x|. If no
  // tried height is wide enough, lo stays put and 1.33 is returned.
  float lo = 1.33f, hi = Proportions().neckBaseY;
  for (int i = 0; i < 30; ++i) {
    float mid = 0.5f * (lo + hi);
    if (TorsoSectionAt(mid).halfWidth >= std::fabs(x))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

std::vector<glm::vec3> ShoulderStrapPath(float x, float yFront, float yBack, float offset, int count) {
  float top = TorsoTopAt(x);
  float cz = TorsoSectionAt(top).centerZ;
  // Walk an arc in the y-z plane: angle 0 at the front bottom, pi at the back bottom.
  std::vector<glm::vec3> raw;
  const int samples = 64;
  for (int i = 0; i <= samples; ++i) {
    float u = float(i) / float(samples);
    glm::vec3 p;
    if (u < 0.5f) {
      // The easing crowds samples near the ends and the top, which is why the path is resampled by
      // length afterwards.
      float y = glm::mix(yFront, top, Smooth01(u * 2));
      p = glm::vec3(x, y, TorsoSurfaceZ(y, x, true, true));
    } else {
      float y = glm::mix(top, yBack, Smooth01((u - 0.5f) * 2));
      p = glm::vec3(x, y, TorsoSurfaceZ(y, x, false, true));
    }
    raw.push_back(p);
  }
  // Resample evenly by length, then push off along the path's normal in the y-z plane.
  std::vector<float> at(raw.size(), 0.0f);
  for (size_t i = 1; i < raw.size(); ++i) at[i] = at[i - 1] + glm::distance(raw[i], raw[i - 1]);
  std::vector<glm::vec3> out;
  size_t j = 0;
  for (int i = 0; i < count; ++i) {
    // count must be at least 2, as the spacing divides by count - 1. want grows with i, so j moves
    // forward and never has to restart.
    float want = at.back() * float(i) / float(count - 1);
    while (j + 2 < raw.size() && at[j + 1] < want) ++j;
    float span = std::max(at[j + 1] - at[j], 1e-6f);
    glm::vec3 p = glm::mix(raw[j], raw[j + 1], std::clamp((want - at[j]) / span, 0.0f, 1.0f));
    glm::vec3 tangent = glm::normalize(raw[j + 1] - raw[j]);
    glm::vec3 normal = glm::normalize(glm::vec3(0, tangent.z, -tangent.y));
    // A reference point 5 cm below the top of the shoulder; the normal is flipped to face away
    // from it, so the offset lifts the strap off the body.
    glm::vec3 centre(x, top - 0.05f, cz);
    if (glm::dot(normal, p - centre) < 0) normal = -normal;
    out.push_back(p + normal * offset);
  }
  return out;
}

glm::vec3 DollEarCenter(int side) {
  const DollProportions& p = Proportions();
  return glm::vec3(float(side) * p.headRadii.x * 0.95f, p.headCenter.y - 0.008f, p.headCenter.z - 0.016f);
}

glm::vec3 DollEyeCenter(int side) {
  const DollProportions& p = Proportions();
  // The eye offsets are given for a head half-width of 0.079 and scale with it: 0.0869 gives 1.1
  // and a sideways offset of 0.0336.
  float scale = p.headRadii.x / 0.079f;
  float x = float(side) * 0.0305f * scale, y = p.headCenter.y - 0.010f * scale;
  // Walk out from the head's centre to the face surface through (x, y).
  glm::vec3 dir = glm::normalize(glm::vec3(x, y - p.headCenter.y, 0.09f));
  for (int i = 0; i < 12; ++i) {
    glm::vec3 s = HeadPoint(dir, 0);
    glm::vec3 want(x, y, s.z);
    dir = glm::normalize(want - p.headCenter);
  }
  return HeadPoint(dir, 0);
}
