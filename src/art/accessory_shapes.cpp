/*
 * Samples closed 2D curves into point lists and builds plates, boxes and tubes into a MeshBuilder.
 * The outline functions do not repeat their first point at the end, so AddPlate and AddOutlineTube
 * close the loop themselves. AddPlate's rim and AddRoundedBox pass finished positions to the
 * weights callback, in the same space as center.
 */
#include "art/accessory_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

std::vector<glm::vec2> HeartOutline(float width, int count) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count) * 2 * kPi;
    // The classic heart curve, point down, normalised to the width.
    float x = 16 * std::pow(std::sin(t), 3.0f);
    // This is 5 at t = 0 (the notch) and -17 at t = pi (the point); adding 2.5 below roughly
    // centres the height on zero.
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    out.push_back(glm::vec2(x, y + 2.5f) * (width / 34.0f));
  }
  // The curve runs clockwise as t grows, so it is reversed to match the other outlines.
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<glm::vec2> StarOutline(float radius, float inner, int count) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count) * 2 * kPi + kPi / 2;
    // k runs from 0 to 2 five times per turn: 0 is a tip at full radius, 1 a notch at radius *
    // inner. A count of 10 alternates tips and notches; other multiples of 10 add points between
    // them.
    float k = std::fmod(float(i) / float(count) * 10.0f, 2.0f);
    float r = radius * glm::mix(1.0f, inner, k < 1 ? k : 2 - k);
    out.push_back(glm::vec2(std::cos(t), std::sin(t)) * r);
  }
  return out;
}

std::vector<glm::vec2> EllipseOutline(glm::vec2 radii, int count) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count) * 2 * kPi;
    out.push_back(glm::vec2(std::cos(t), std::sin(t)) * radii);
  }
  return out;
}

std::vector<glm::vec2> RoundedRectOutline(glm::vec2 half, float corner, int count) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < count; ++i) {
    float t = float(i) / float(count) * 2 * kPi;
    glm::vec2 d(std::cos(t), std::sin(t));
    // Superellipse: squarer as the corner shrinks.
    float n = glm::mix(8.0f, 2.2f, std::clamp(corner / std::min(half.x, half.y), 0.0f, 1.0f));
    // The sign is put back afterwards because a negative base with a fractional exponent gives
    // NaN. At 45 degrees 0.707 becomes about 0.92 for n = 8.
    glm::vec2 p(std::copysign(std::pow(std::fabs(d.x), 2.0f / n), d.x),
                std::copysign(std::pow(std::fabs(d.y), 2.0f / n), d.y));
    out.push_back(p * half);
  }
  return out;
}

void AddPlate(MeshBuilder& b, const std::vector<glm::vec2>& outline, const glm::vec3& center,
              const glm::vec3& x, const glm::vec3& y, float thickness, const PieceLook& look,
              const WeightFn& weights) {
  glm::vec3 z = glm::normalize(glm::cross(x, y));
  glm::vec2 mid(0);
  for (const auto& p : outline) mid += p;
  mid /= float(std::max<size_t>(outline.size(), 1));
  for (int face = -1; face <= 1; face += 2) {
    OutlineParams fan;
    fan.center = center + x * mid.x + y * mid.y + z * (thickness * 0.5f * float(face));
    for (const auto& p : outline)
      fan.outline.push_back(center + x * p.x + y * p.y + z * (thickness * 0.5f * float(face)));
    fan.normal = z * float(face);
    fan.weights = weights;
    fan.color = look.color;
    AddOutlineFan(b, fan, look);
  }
  size_t n = outline.size();
  // The extra column repeats the first point with u = 1, so the texture does not run backwards
  // across the closing quad.
  b.AddGrid(2, int(n) + 1, false, [&](int r, int c, ArtVertex& v) {
    const glm::vec2& p = outline[size_t(c) % n];
    v.position = center + x * p.x + y * p.y + z * (thickness * (r == 0 ? 0.5f : -0.5f));
    glm::vec2 radial = p - mid;
    v.outward = x * radial.x + y * radial.y;
    v.weights = weights(v.position);
    v.color = look.color;
    v.uv = PieceUv(look, float(c) / float(n), float(r));
  });
}

void AddRoundedBox(MeshBuilder& b, const glm::vec3& center, const glm::vec3& half, const glm::mat3& axes,
                   float round, const PieceLook& look, const WeightFn& weights, float taperTop) {
  const int rows = 10, cols = 18;
  float n = glm::mix(10.0f, 2.0f, std::clamp(round, 0.0f, 1.0f));
  auto sp = [n](float s) { return std::copysign(std::pow(std::fabs(s), 2.0f / n), s); };
  b.AddGrid(rows + 1, cols + 1, false, [&](int r, int c, ArtVertex& v) {
    float lv = float(r) / float(rows), lu = float(c) / float(cols);
    float polar = lv * kPi, az = lu * 2 * kPi;
    float sy = sp(std::cos(polar)), sr = sp(std::sin(polar));
    float sx = sp(std::cos(az)) * sr, sz = sp(std::sin(az)) * sr;
    // Only x and z narrow: with taperTop 0.8 the scale is 1 at the bottom, 0.9 halfway and 0.8 at
    // the top.
    float taper = glm::mix(1.0f, taperTop, (sy + 1) * 0.5f);
    glm::vec3 local(sx * half.x * taper, sy * half.y, sz * half.z * taper);
    v.position = center + axes * local;
    // Dividing by the half extents tilts the direction as on an ellipsoid, so they must not be
    // zero.
    v.outward = axes * glm::vec3(sx / half.x, sy / half.y, sz / half.z);
    v.weights = weights(v.position);
    v.color = look.color;
    v.uv = PieceUv(look, lu, lv);
  });
}

void AddOutlineTube(MeshBuilder& b, const std::vector<glm::vec3>& points, bool closed, float radius,
                    const PieceLook& look, const WeightFn& weights) {
  SweepParams tube;
  tube.path = points;
  if (closed && !points.empty()) tube.path.push_back(points.front());
  // Sized after the closing point is added, so each path point has a radius.
  tube.radius.assign(tube.path.size(), radius);
  tube.capStart = tube.capEnd = !closed;
  tube.cols = 6;
  tube.weights = weights;
  tube.color = [c = look.color](float, float, const glm::vec3&) { return c; };
  AddSweep(b, tube, look);
}
