#include "art/currency_icons.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace {

constexpr float kPi = 3.14159265f;

// Four samples per pixel, so the edges are smooth at any size.
template <class Shade>
Picture Paint(int size, Shade shade) {
  Picture out;
  out.width = out.height = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec4 sum(0);
      for (const auto& o : offsets) {
        // -1..1 across the picture, y up.
        const glm::vec2 p((x + o[0]) / size * 2 - 1, 1 - (y + o[1]) / size * 2);
        const glm::vec4 c = shade(p);
        sum += glm::vec4(glm::vec3(c) * c.a, c.a);
      }
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      const float a = sum.a / 4;
      const glm::vec3 rgb = a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
      for (int k = 0; k < 3; ++k)
        px[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
      px[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
  return out;
}

glm::vec3 Rgb(int r, int g, int b) {
  return glm::vec3(r, g, b) / 255.0f;
}

// Whether p lies inside a five-pointed star of outer radius `r`, one point up.
bool InStar(glm::vec2 p, float r) {
  const float angle = std::atan2(p.x, p.y);
  const float sector = 2 * kPi / 5;
  const float a = std::fmod(angle + kPi + sector / 2, sector) - sector / 2;  // -sector/2..sector/2
  const float len = glm::length(p);
  // The edge runs from an outer point (a = 0, radius r) to an inner corner (a = sector/2, radius 0.45 r).
  const float t = std::fabs(a) / (sector / 2);
  return len < r * (1 - t * 0.55f);
}

}  // namespace

Picture PaintCoinIcon(int size) {
  return Paint(size, [](glm::vec2 p) {
    const float r = glm::length(p);
    if (r > 0.96f) return glm::vec4(0);
    // Lit from the upper left: lighter there, deeper gold to the lower right.
    const float light = 0.5f + 0.5f * glm::dot(glm::normalize(p + glm::vec2(1e-4f)), glm::vec2(-0.6f, 0.8f));
    glm::vec3 c;
    if (r > 0.8f)
      c = glm::mix(Rgb(214, 140, 24), Rgb(255, 214, 92), light);  // rim
    else if (r > 0.74f)
      c = Rgb(196, 120, 20);  // groove inside the rim
    else
      c = glm::mix(Rgb(255, 200, 60), Rgb(255, 226, 120), 0.5f + 0.5f * p.y);  // face
    if (r <= 0.74f && InStar(p - glm::vec2(0, 0.02f), 0.5f)) c = Rgb(255, 246, 196);
    return glm::vec4(c, 1);
  });
}

Picture PaintGemIcon(int size) {
  return Paint(size, [](glm::vec2 p) {
    // A brilliant seen from the side: a flat table on top, a crown of facets, a pointed pavilion below.
    const float top = 0.62f, girdle = 0.2f, bottom = -0.9f;
    const float halfTop = 0.5f, halfGirdle = 0.92f;
    float half;
    if (p.y > top || p.y < bottom) return glm::vec4(0);
    if (p.y >= girdle)
      half = glm::mix(halfGirdle, halfTop, (p.y - girdle) / (top - girdle));
    else
      half = halfGirdle * (p.y - bottom) / (girdle - bottom);
    if (std::fabs(p.x) > half) return glm::vec4(0);
    // Facets: bands of lighter and deeper blue, split at fractions of the width.
    const float u = p.x / std::max(half, 1e-3f);  // -1..1 across
    glm::vec3 c;
    if (p.y >= girdle) {
      const float band = std::fabs(u) < 0.45f ? 0 : 1;
      c = band == 0 ? Rgb(190, 236, 255) : (u < 0 ? Rgb(150, 216, 255) : Rgb(96, 180, 240));
    } else {
      const int facet = std::clamp(static_cast<int>((u + 1) * 2), 0, 3);
      const glm::vec3 shades[4] = {Rgb(120, 200, 255), Rgb(80, 168, 236), Rgb(60, 140, 220),
                                   Rgb(40, 112, 200)};
      c = shades[facet];
    }
    // A thin darker outline and a glint on the table.
    if (std::fabs(p.x) > half - 0.06f || p.y > top - 0.05f || std::fabs(p.y - girdle) < 0.025f)
      c = Rgb(40, 100, 180);
    if (glm::length(p - glm::vec2(-0.2f, 0.45f)) < 0.08f) c = glm::vec3(1);
    return glm::vec4(c, 1);
  });
}
