// Background pictures behind the doll, painted from a few shapes with soft edges: a pink boutique,
// a beach at sunset, a city at night, a rose garden, a fashion runway, a ballroom, a corner cafe and a
// starry sky. The middle stays calm where the doll stands; colours come from the item's look.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art/art_color.h"
#include "art/garment_generators.h"
#include "art/pattern_painter.h"
#include "art/smooth_step.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The salt separates the uses of one index, so that an element's x, y and size draw on different
// hash inputs. Callers scale the result as a fraction, as in w * Rand(i, 21). Changing a salt or
// an index formula rearranges the scene.
float Rand(int i, int salt) {
  return CellHash(i, salt, 4242);
}

// A float canvas in pixels, y down; shapes blend over what is there.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), glm::vec3(0)) {}
  int w() const { return w_; }
  int h() const { return h_; }

  // Pixels off the canvas are dropped, so shapes may hang over the edges without clipping by the
  // caller. Coverage above 1 is capped, and zero or less leaves the pixel alone.
  void Blend(int x, int y, const glm::vec3& c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    glm::vec3& d = px_[size_t(y) * size_t(w_) + size_t(x)];
    d = glm::mix(d, c, std::min(a, 1.0f));
  }
  // Sums light without a cap. A channel may pass 1 here and stay there until Picture clamps it,
  // and a later Blend mixes with the uncapped value.
  void Add(int x, int y, const glm::vec3& c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * size_t(w_) + size_t(x)] += c;
  }
  // Paints every pixel in a box with color(x, y) and coverage alpha(x, y).
  template <typename F>
  void Shade(float x0, float y0, float x1, float y1, F&& f) {
    // The box is rounded outward and cut to the canvas: 2.3 to 4.1 visits pixels 2, 3 and 4. The
    // callback gets pixel centres, hence the added 0.5, and must itself return alpha 0 for visited
    // pixels outside its shape.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        glm::vec4 c = f(float(x) + 0.5f, float(y) + 0.5f);
        Blend(x, y, glm::vec3(c), c.a);
      }
    }
  }
  void Gradient(float y0, float y1, const glm::vec3& top, const glm::vec3& bottom) {
    // Opaque across the full width, so it wipes whatever was painted earlier in these rows. Scenes
    // call it before the things that stand in front.
    Shade(0, y0, float(w_), y1,
          [&](float, float y) { return glm::vec4(glm::mix(top, bottom, Smooth(y0, y1, y)), 1); });
  }
  void Rect(float x0, float y0, float x1, float y1, const glm::vec3& c, float a = 1) {
    Shade(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) {
      // The distance to the nearest edge, plus a half, makes a ramp one pixel wide: 0.2 inside the
      // edge gives 0.7, on the edge 0.5, and half a pixel outside 0. The box is widened by 1 so
      // that the outer half of the ramp is visited.
      float cover = std::clamp(std::min({x - x0, x1 - x, y - y0, y1 - y}) + 0.5f, 0.0f, 1.0f);
      return glm::vec4(c, cover * a);
    });
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r, const glm::vec3& c, float a = 1) {
    Shade(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) {
      // qx and qy measure how far the point lies beyond an inner rectangle shrunk by r on each
      // side; they are zero within it. Their length minus r is the distance to the rounded
      // outline, negative inside. Keep r at or below half the shorter side, or the inner rectangle
      // turns inside out.
      float qx = std::max(std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0f);
      float qy = std::max(std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0f);
      float d = std::sqrt(qx * qx + qy * qy) - r;
      return glm::vec4(c, std::clamp(0.5f - d, 0.0f, 1.0f) * a);
    });
  }
  void Circle(float cx, float cy, float r, const glm::vec3& c, float a = 1, float soft = 1) {
    Shade(cx - r - soft - 1, cy - r - soft - 1, cx + r + soft + 1, cy + r + soft + 1, [&](float x, float y) {
      // soft is roughly the width of the fading rim in pixels. With soft = 12 the fade runs from 6
      // px inside the radius to 6.5 px outside it, which is why the box grows with soft.
      float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
      return glm::vec4(c, (1 - Smooth(-soft * 0.5f, soft * 0.5f + 0.5f, d)) * a);
    });
  }
  // Adds light instead of covering, so it brightens what is already painted and has no effect
  // under opaque shapes drawn later. The falloff is squared: halfway out, a strength of 0.45 adds
  // 0.45 * 0.25 = 0.1125 of the colour.
  void Glow(float cx, float cy, float r, const glm::vec3& c, float strength) {
    int x0 = int(cx - r), x1 = int(cx + r), y0 = int(cy - r), y1 = int(cy + r);
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
        float d = std::sqrt((float(x) - cx) * (float(x) - cx) + (float(y) - cy) * (float(y) - cy)) / r;
        if (d < 1) Add(x, y, c * (strength * (1 - d) * (1 - d)));
      }
    }
  }
  // A filled polygon (even-odd) with antialiased edges by 4x supersampling along x and y.
  void Polygon(const std::vector<glm::vec2>& pts, const glm::vec3& c, float a = 1) {
    // Starts inverted so that the first point sets all four bounds. An empty list leaves it
    // inverted, and Shade then visits no pixel.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : pts) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Shade(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) {
      int inside = 0;
      for (int s = 0; s < 4; ++s) {
        // The four samples sit at different x and different y offsets: y takes steps 0, 3, 2, 1
        // while x takes 0, 1, 2, 3. Near-vertical and near-horizontal edges thus both get
        // intermediate coverage, in quarters.
        float sx = x - 0.375f + 0.25f * float(s), sy = y - 0.375f + 0.25f * float((s * 3) % 4);
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          // An edge counts only if its ends lie on different sides of the sample's row, which also
          // keeps the division away from zero for horizontal edges. Each crossing to the right of
          // the sample flips inside and outside, so either winding direction works.
          if ((pts[i].y > sy) != (pts[j].y > sy) &&
              sx < (pts[j].x - pts[i].x) * (sy - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
            in = !in;
          }
        }
        inside += in ? 1 : 0;
      }
      return glm::vec4(c, float(inside) / 4.0f * a);
    });
  }
  void Star(float cx, float cy, float r, const glm::vec3& c, float a) {
    // A small disc forms the core, and two crossed streaks form the rays. Each streak is a long
    // falloff times a thin one: with r = 4 it reaches 12 px along its axis and 1.4 px to either
    // side. The sum is capped where the streaks cross.
    Circle(cx, cy, r * 0.45f, c, a, 1.0f);
    Shade(cx - r * 3, cy - r * 3, cx + r * 3, cy + r * 3, [&](float x, float y) {
      float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
      float ray = std::max(0.0f, 1 - dx / (r * 3)) * std::max(0.0f, 1 - dy / (r * 0.35f)) +
                  std::max(0.0f, 1 - dy / (r * 3)) * std::max(0.0f, 1 - dx / (r * 0.35f));
      return glm::vec4(c, std::min(1.0f, ray) * a);
    });
  }
  // Converts to 8-bit RGBA, top row first. The clamp cuts off light piled up by Add, and the 0.5
  // rounds to nearest: 0.5 becomes 128. Alpha is 255 throughout, whatever the look's colours hold.
  ArtPicture Picture() const {
    ArtPicture pic;
    pic.width = w_;
    pic.height = h_;
    pic.rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      for (int k = 0; k < 3; ++k)
        pic.rgba[i * 4 + size_t(k)] = uint8_t(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
      pic.rgba[i * 4 + 3] = 255;
    }
    return pic;
  }

 private:
  int w_, h_;
  std::vector<glm::vec3> px_;
};

// Drops the alpha of a look colour; transparency in the scenes comes from the separate coverage
// argument.
glm::vec3 V(const glm::vec4& c) {
  return glm::vec3(c);
}

// Floor boards or tiles seen in perspective from the horizon at y = horizon.
template <typename F>
void PerspectiveFloor(Canvas& cv, float horizon, F&& color) {
  float w = float(cv.w()), h = float(cv.h());
  cv.Shade(0, horizon, w, h, [&](float x, float y) {
    // Depth is the floor's height divided by the distance below the horizon, so it is 2 halfway
    // down. The lower limit of 1 px prevents a division by zero at the horizon and bounds the
    // depth.
    float depth = (h - horizon) / std::max(y - horizon, 1.0f);  // 1 at the bottom, growing to the horizon
    // Scaling the sideways offset by depth makes lines of equal u meet at the middle of the
    // horizon. At three quarters of the width and depth 2, u = 0.25 * 2 = 0.5.
    float u = (x - w / 2) / w * depth;
    return glm::vec4(color(u, depth), 1);
  });
}

// Shapes carry no depth, so paint order is stacking order: wall, floor, racks, lamps, then mirror
// and plant. Sizes given as plain numbers are pixels of the 540 x 960 canvas, here and in the
// other scenes, while fractions of w and h follow its size.
void Boutique(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 light = V(l.secondary), gold = V(l.accent);
  float floorY = h * 0.74f;
  cv.Gradient(0, floorY, Lighten(l.primary, 0.25f), V(l.primary) * 0.95f);
  // Wallpaper stripes.
  for (int i = 0; i < 14; ++i)
    cv.Rect(float(i) * w / 13.0f - 6, 0, float(i) * w / 13.0f + 6, floorY, light, 0.22f);
  // Wainscot and skirting.
  cv.Rect(0, floorY - 150, w, floorY, Darken(l.primary, 0.06f), 1);
  for (int i = 0; i < 6; ++i)
    cv.RoundRect(float(i) * w / 6 + 12, floorY - 135, float(i + 1) * w / 6 - 12, floorY - 18, 6,
                 Lighten(l.primary, 0.12f), 1);
  cv.Rect(0, floorY - 8, w, floorY, Darken(l.primary, 0.25f));
  // Wooden floor.
  PerspectiveFloor(cv, floorY, [&](float u, float depth) {
    float plank = std::floor(u * 7.0f);
    float shade = 0.85f + 0.15f * Rand(int(plank), 3);
    // A seam lies within 0.03 of a whole plank number: at 4.98 the fraction is 0.98, which is 0.48
    // from the middle and above 0.47, so the wood darkens to 0.8.
    float seam = std::fabs(std::fmod(u * 7.0f + 100.0f, 1.0f) - 0.5f) > 0.47f ? 0.8f : 1.0f;
    glm::vec3 wood(0.78f, 0.58f, 0.42f);
    // Full brightness at the bottom edge, where depth is 1, sinking towards 0.8 at the horizon.
    return wood * shade * seam * (0.8f + 0.2f / depth);
  });
  // Clothes racks left and right with hanging garments.
  for (int side = 0; side < 2; ++side) {
    float x0 = side == 0 ? 8.0f : w - 150.0f, x1 = x0 + 142.0f;
    float rail = h * 0.3f;
    cv.Rect(x0, rail - 3, x1, rail + 3, gold);
    cv.Rect(x0 + 2, rail, x0 + 7, floorY + 20, gold);
    cv.Rect(x1 - 7, rail, x1 - 2, floorY + 20, gold);
    for (int k = 0; k < 6; ++k) {
      // Garments hang 21 px apart but are 32 px wide at the top, so each overlaps the one before
      // it. The side enters the hash index to give the two racks different clothes.
      float cx = x0 + 18 + float(k) * 21.0f;
      glm::vec3 c =
          glm::mix(glm::vec3(Rand(k + side * 10, 1), Rand(k + side * 10, 2), Rand(k + side * 10, 3)),
                   glm::vec3(1), 0.35f);
      float len = 150 + 90 * Rand(k + side * 7, 9);
      cv.Circle(cx, rail + 6, 5, gold, 1, 1);
      cv.Polygon({{cx - 16, rail + 14},
                  {cx + 16, rail + 14},
                  {cx + 22, rail + 14 + len},
                  {cx - 22, rail + 14 + len}},
                 c);
      cv.Rect(cx - 16, rail + 14, cx + 16, rail + 22, c * 0.85f);
    }
  }
  // Pendant lamps.
  for (int i = 0; i < 3; ++i) {
    float cx = w * (0.25f + 0.25f * float(i));
    cv.Rect(cx - 1, 0, cx + 1, 70, Darken(l.accent, 0.3f));
    cv.Polygon({{cx - 24, 96}, {cx + 24, 96}, {cx + 12, 70}, {cx - 12, 70}}, gold);
    cv.Glow(cx, 104, 120, glm::vec3(1.0f, 0.92f, 0.7f), 0.35f);
  }
  // A round mirror behind the doll and a plant.
  cv.Circle(w / 2, h * 0.36f, 118, gold, 1, 1.5f);
  // The glass is 10 px smaller than the gold disc beneath it, which leaves the rim showing.
  cv.Circle(w / 2, h * 0.36f, 108, glm::mix(light, glm::vec3(0.85f, 0.92f, 0.98f), 0.6f), 1, 1.5f);
  cv.Polygon(
      {{w / 2 - 80, h * 0.31f}, {w / 2 - 40, h * 0.27f}, {w / 2 + 40, h * 0.42f}, {w / 2 + 10, h * 0.44f}},
      glm::vec3(1), 0.35f);
  cv.RoundRect(w * 0.76f, floorY - 40, w * 0.9f, floorY + 30, 8, Darken(l.accent, 0.1f));
  for (int k = 0; k < 9; ++k) {
    // Angles are measured from straight up and run from -1.3 to 1.26 radians, so sin gives the
    // sideways reach and cos the height. The middle leaf, at -0.02, stands almost upright.
    float a = -1.3f + 0.32f * float(k);
    cv.Polygon({{w * 0.83f, floorY - 40},
                {w * 0.83f + std::sin(a) * 90, floorY - 40 - std::cos(a) * 110},
                {w * 0.83f + std::sin(a) * 70 + 14, floorY - 40 - std::cos(a) * 80}},
               glm::vec3(0.32f, 0.6f, 0.38f) * (0.85f + 0.2f * Rand(k, 5)));
  }
}

void BeachSunset(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  float horizon = h * 0.58f;
  glm::vec3 top = V(l.secondary), low = V(l.primary), sun = V(l.accent);
  cv.Shade(0, 0, w, horizon, [&](float, float y) {
    float t = y / horizon;
    glm::vec3 c = glm::mix(top, glm::mix(glm::vec3(1.0f, 0.45f, 0.5f), low, 0.5f), Smooth(0.0f, 0.7f, t));
    c = glm::mix(c, V(Lighten(l.accent, 0.2f)), Smooth(0.75f, 1.0f, t) * 0.7f);
    return glm::vec4(c, 1);
  });
  // The glow and the sun come after the sky, which is opaque, and before the sea. The sun's centre
  // is 40 px above the horizon with a radius of 70, so its lowest 30 px are covered by the water
  // and it appears to be setting.
  cv.Glow(w * 0.5f, horizon - 40, 330, glm::vec3(1.0f, 0.75f, 0.45f), 0.45f);
  cv.Circle(w * 0.5f, horizon - 40, 70, sun, 1, 2);
  // Soft clouds.
  for (int i = 0; i < 5; ++i) {
    // Four puffs, 28 px apart and wide enough to overlap, make one cloud. Being translucent, they
    // grow denser where they overlap.
    float cx = w * Rand(i, 11), cy = horizon * (0.2f + 0.5f * Rand(i, 12));
    for (int k = 0; k < 4; ++k)
      cv.Circle(cx + float(k) * 28 - 40, cy + (k % 2) * 6.0f, 24 + 8 * Rand(i * 4 + k, 3),
                Lighten(l.primary, 0.3f), 0.45f, 12);
  }
  // Sea with the sun's road of light.
  cv.Shade(0, horizon, w, h * 0.8f, [&](float x, float y) {
    // Runs from 0 at the horizon to 1 at 0.8 h, the end of the sea.
    float t = (y - horizon) / (h * 0.22f);
    glm::vec3 c = glm::mix(glm::mix(top, low, 0.35f) * 0.8f, top * 0.6f, t);
    // A bell curve around the centre line whose width grows from 60 px at the horizon to 200 px at
    // the near end. At one such width from the middle, the light has dropped to about 0.37.
    float road = std::exp(-std::pow((x - w * 0.5f) / (60 + 140 * t), 2.0f));
    // Cuts the road into hard stripes; the inner sine of x bends them so they don't run as
    // straight rows.
    float ripple = std::sin(y * 0.9f + std::sin(x * 0.05f) * 3) > 0.55f ? 1.0f : 0.0f;
    c = glm::mix(c, sun, road * ripple * 0.8f);
    return glm::vec4(c, 1);
  });
  // Sand with foam line.
  cv.Shade(0, h * 0.78f, w, h, [&](float x, float y) {
    // The shoreline swings 8 px around 748.8 and so reaches down to 756.8 at most. The sea was
    // painted to 768, so the transparent pixels above the wave show water and no gap opens.
    float wave = h * 0.78f + 8 * std::sin(x * 0.03f);
    if (y < wave) return glm::vec4(0, 0, 0, 0);
    glm::vec3 sand =
        glm::mix(glm::vec3(0.98f, 0.82f, 0.66f), glm::vec3(0.9f, 0.68f, 0.55f), (y - wave) / (h - wave));
    if (y < wave + 6) sand = glm::vec3(1.0f, 0.96f, 0.92f);
    return glm::vec4(sand, 1);
  });
  // A palm tree silhouette on the left and birds.
  glm::vec3 dark = Darken(l.secondary, 0.55f);
  // The outline goes up the right edge and comes back down the left, so it never crosses itself.
  // Squaring s bends the trunk, and the 4 * s narrows it from 20 px at the foot to 16 at the top,
  // where it meets the crown at x = 100, y = 0.36 h.
  std::vector<glm::vec2> trunk;
  for (int i = 0; i <= 12; ++i) {
    float s = float(i) / 12.0f;
    trunk.push_back({40 + 60 * s * s + 10, h * 0.86f - s * h * 0.5f});
  }
  for (int i = 12; i >= 0; --i) {
    float s = float(i) / 12.0f;
    trunk.push_back({40 + 60 * s * s - 10 + 4 * s, h * 0.86f - s * h * 0.5f});
  }
  cv.Polygon(trunk, dark);
  glm::vec2 crown(100, h * 0.36f);
  for (int k = 0; k < 7; ++k) {
    float a = -2.6f + 0.75f * float(k);
    // With y pointing down, the added 0.35 pulls the tips lower, while the midpoint is raised by
    // 24 px; together they arch the frond.
    glm::vec2 tip = crown + glm::vec2(std::cos(a), std::sin(a) * 0.6f + 0.35f) * 120.0f;
    glm::vec2 mid = (crown + tip) * 0.5f + glm::vec2(0, -24);
    cv.Polygon({crown, mid + glm::vec2(0, -10), tip, mid + glm::vec2(0, 12)}, dark);
  }
  for (int i = 0; i < 4; ++i) {
    float bx = w * (0.6f + 0.08f * float(i)), by = h * (0.18f + 0.03f * Rand(i, 8));
    cv.Polygon({{bx - 12, by}, {bx, by + 5}, {bx + 12, by}, {bx, by + 2}}, dark);
  }
}

void CityNight(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 sky = V(l.primary), glowC = V(l.secondary), lit = V(l.accent);
  cv.Gradient(0, h * 0.75f, sky * 0.8f, glm::mix(sky, glowC, 0.9f));
  // Stars are scattered down to 0.45 h without regard for the skyline; buildings painted later
  // hide those behind them.
  for (int i = 0; i < 90; ++i)
    cv.Circle(w * Rand(i, 1), h * 0.45f * Rand(i, 2), 0.6f + 1.2f * Rand(i, 3), glm::vec3(1), 0.8f, 1);
  cv.Circle(w * 0.78f, h * 0.12f, 38, glm::vec3(1.0f, 0.97f, 0.85f), 1, 2);
  cv.Glow(w * 0.78f, h * 0.12f, 150, glm::vec3(0.6f, 0.6f, 0.8f), 0.25f);
  // Two rows of buildings with windows.
  for (int row = 0; row < 2; ++row) {
    float x = -20;
    // Starting the second row at 50 keeps its hash indices apart from the first row's. Row 0 is
    // the far one, taller and paler, and must be painted first so that row 1 stands before it.
    int k = row * 50;
    glm::vec3 body = row == 0 ? glm::mix(sky, glowC, 0.55f) * 0.75f : sky * 0.55f;
    while (x < w + 20) {
      float bw = 60 + 70 * Rand(k, 4 + row);
      float top = h * (row == 0 ? 0.28f : 0.42f) + h * 0.16f * Rand(k, 6 + row);
      cv.Rect(x, top, x + bw, h * 0.8f, body);
      for (float wy = top + 14; wy < h * 0.78f; wy += 22) {
        for (float wx = x + 9; wx < x + bw - 12; wx += 16) {
          // The index comes from the window's position, so a window keeps its state from one
          // painting to the next. Windows whose hash is 0.45 or more are left as plain wall.
          int id = int(wx * 7 + wy * 13);
          if (Rand(id, 9 + row) < 0.45f) cv.Rect(wx, wy, wx + 8, wy + 11, lit, 0.55f + 0.45f * Rand(id, 2));
        }
      }
      // The 4 px step beyond the building's width leaves a slit through which the layer behind
      // shows.
      x += bw + 4;
      ++k;
    }
  }
  // Wet street with reflections and bokeh lights.
  cv.Gradient(h * 0.8f, h, glm::mix(sky, glowC, 0.4f) * 0.6f, sky * 0.35f);
  for (int i = 0; i < 40; ++i) {
    float x = w * Rand(i, 21), y = h * (0.82f + 0.16f * Rand(i, 22));
    cv.Rect(x - 2, y, x + 2, y + 20 + 30 * Rand(i, 23), lit, 0.25f);
  }
  // Painted last because these stand for blurred lights in front of everything; the low alpha
  // keeps the buildings and street visible through them.
  for (int i = 0; i < 16; ++i) {
    glm::vec3 c = i % 2 ? lit : glm::mix(glowC, glm::vec3(1, 0.5f, 0.8f), 0.5f);
    cv.Circle(w * Rand(i, 31), h * (0.5f + 0.45f * Rand(i, 32)), 10 + 18 * Rand(i, 33), c, 0.22f, 6);
  }
}

void Garden(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 leaf = V(l.secondary), rose = V(l.accent);
  cv.Gradient(0, h * 0.6f, Lighten(l.primary, 0.1f), Lighten(l.primary, 0.55f));
  for (int i = 0; i < 4; ++i) {
    float cx = w * (0.15f + 0.25f * float(i)), cy = h * (0.08f + 0.08f * Rand(i, 4));
    for (int k = 0; k < 5; ++k)
      cv.Circle(cx + float(k - 2) * 26, cy + (k % 2 ? -10.0f : 4.0f), 26, glm::vec3(1), 0.85f, 3);
  }
  // Far hedge, arch, near hedges with roses.
  cv.Shade(0, h * 0.42f, w, h * 0.62f, [&](float x, float y) {
    // Two sines of different wavelength keep the crest from looking regular. The highest crest is
    // 441.6 - 16 = 425.6, below the top of the shaded box at 403.2, so it is never cut flat.
    float top = h * 0.46f + 10 * std::sin(x * 0.05f) + 6 * std::sin(x * 0.13f);
    return glm::vec4(leaf * 0.8f, y > top ? 1.0f : 0.0f);
  });
  cv.Gradient(h * 0.6f, h, leaf * 0.95f, Lighten(l.secondary, 0.25f));
  glm::vec3 white(0.97f, 0.96f, 0.94f);
  cv.Rect(w * 0.22f, h * 0.3f, w * 0.22f + 16, h * 0.72f, white);
  cv.Rect(w * 0.78f - 16, h * 0.3f, w * 0.78f, h * 0.72f, white);
  cv.Shade(w * 0.2f, h * 0.12f, w * 0.8f, h * 0.32f, [&](float x, float y) {
    // The outer radius of 0.28 w puts the ring's ends at 0.22 w and 0.78 w, the outer sides of the
    // two posts, and its 16 px thickness equals theirs. Change the posts and the ring together.
    float cx = w * 0.5f, r = w * 0.28f;
    float d = std::sqrt((x - cx) * (x - cx) + (y - h * 0.3f) * (y - h * 0.3f));
    return glm::vec4(white, (d < r && d > r - 16 && y < h * 0.3f) ? 1.0f : 0.0f);
  });
  for (int i = 0; i < 70; ++i) {
    float a = Rand(i, 40) * kPi;
    // The ring's middle line lies 8 px inside its outer radius; the hash scatters leaves to both
    // sides of it. Sine is subtracted below because y points down.
    float r = w * 0.28f - 8 + 14 * (Rand(i, 41) - 0.5f);
    float x = w * 0.5f - std::cos(a) * r, y = h * 0.3f - std::sin(a) * r;
    cv.Circle(x, y, 6 + 4 * Rand(i, 42), leaf * (0.9f + 0.2f * Rand(i, 43)), 1, 1);
    if (i % 4 == 0) cv.Circle(x, y, 5, rose, 1, 1);
  }
  for (int side = 0; side < 2; ++side) {
    // Each hedge starts 20 px beyond the canvas, which hides its outer rounded corners, and stops
    // at 0.28 w from its side. That leaves the middle free for the doll.
    float x0 = side == 0 ? -20.0f : w * 0.72f, x1 = side == 0 ? w * 0.28f : w + 20;
    cv.RoundRect(x0, h * 0.55f, x1, h * 0.8f, 40, leaf);
    for (int i = 0; i < 24; ++i) {
      float x = glm::mix(x0 + 20, x1 - 20, Rand(i + side * 30, 51)),
            y = h * (0.57f + 0.2f * Rand(i + side * 30, 52));
      cv.Circle(x, y, 7, rose, 1, 1);
      cv.Circle(x - 2, y - 2, 3, Lighten(l.accent, 0.4f), 1, 1);
    }
  }
  // Opaque from 0.78 h, it covers the last 19 px of the near hedges, which end at 0.8 h, so they
  // seem to stand in the grass. The flowers must follow it.
  cv.Gradient(h * 0.78f, h, Lighten(l.secondary, 0.2f), leaf * 0.85f);
  for (int i = 0; i < 60; ++i) {
    float x = w * Rand(i, 61), y = h * (0.8f + 0.19f * Rand(i, 62));
    glm::vec3 c = i % 3 == 0 ? glm::vec3(1) : (i % 3 == 1 ? rose : glm::vec3(1.0f, 0.85f, 0.3f));
    cv.Circle(x, y, 3 + 2 * Rand(i, 63), c, 1, 1);
  }
}

void Runway(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 dark = V(l.primary), neon = V(l.secondary), light = V(l.accent);
  cv.Gradient(0, h, dark * 1.4f, dark);
  // Neon band and sign.
  cv.Rect(0, h * 0.1f, w, h * 0.1f + 10, neon);
  cv.Glow(w * 0.5f, h * 0.1f + 5, 300, neon, 0.25f);
  // Spotlight beams.
  for (int i = 0; i < 4; ++i) {
    float x = w * (0.1f + 0.27f * float(i));
    // The beams lean inward: lamps spread over the width aim at points only 60 px apart around the
    // centre. At alpha 0.08 each, they brighten where they overlap.
    float target = w * 0.5f + (float(i) - 1.5f) * 60;
    cv.Polygon({{x - 8, 0}, {x + 8, 0}, {target + 90, h * 0.75f}, {target - 90, h * 0.75f}}, light, 0.08f);
    cv.Circle(x, 8, 16, light, 0.9f, 3);
  }
  // Back wall panels.
  for (int i = 0; i < 7; ++i)
    cv.Rect(float(i) * w / 7 + 3, h * 0.13f, float(i + 1) * w / 7 - 3, h * 0.55f, dark * 1.8f, 0.6f);
  // The runway in perspective.
  float horizon = h * 0.55f;
  cv.Polygon({{w * 0.42f, horizon}, {w * 0.58f, horizon}, {w * 1.05f, h}, {-w * 0.05f, h}},
             glm::mix(dark, light, 0.55f));
  cv.Shade(0, horizon, w, h, [&](float x, float y) {
    float t = (y - horizon) / (h - horizon);
    float half = glm::mix(w * 0.08f, w * 0.55f, t);
    float edge = std::fabs(std::fabs(x - w * 0.5f) - half);
    return glm::vec4(neon, edge < 3.0f ? 0.9f : 0.0f);
  });
  // Crowd silhouettes on both sides with camera flashes.
  for (int side = 0; side < 2; ++side) {
    // Rows go from back to front, each lower, larger and further out as the runway widens, so
    // nearer figures cover those behind.
    for (int row = 0; row < 3; ++row) {
      for (int k = 0; k < 5; ++k) {
        float t = float(row) / 3.0f;
        // Every other figure stands 0.03 h lower, about 29 px, which breaks up the straight rows.
        float y = glm::mix(h * 0.6f, h * 0.9f, t + 0.1f * float(k % 2));
        float xEdge = glm::mix(w * 0.38f, w * 0.08f, t);
        float x = side == 0 ? xEdge - float(k) * 30 - 10 : w - xEdge + float(k) * 30 + 10;
        float s = 0.7f + 0.5f * t;
        glm::vec3 c = dark * 0.6f;
        cv.Circle(x, y, 13 * s, c, 1, 1);
        cv.RoundRect(x - 22 * s, y + 12 * s, x + 22 * s, y + 60 * s, 14 * s, c);
        if (Rand(row * 10 + k + side * 50, 7) > 0.75f) cv.Star(x + 10, y - 5, 4, glm::vec3(1), 0.9f);
      }
    }
  }
}

void Ballroom(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 wall = V(l.primary), curtain = V(l.secondary), gold = V(l.accent);
  float floorY = h * 0.7f;
  cv.Gradient(0, floorY, Lighten(l.primary, 0.15f), Darken(l.primary, 0.08f));
  // Arched windows with curtains between columns.
  for (int i = 0; i < 3; ++i) {
    float cx = w * (0.17f + 0.33f * float(i)), top = h * 0.22f;
    // A radius of 55 is half the 110 px width, so the top of the window closes in a full
    // semicircle. The curtains come afterwards and overlap its sides.
    cv.RoundRect(cx - 55, top, cx + 55, floorY - 40, 55, glm::vec3(0.72f, 0.8f, 0.95f));
    cv.Rect(cx - 2, top + 10, cx + 2, floorY - 40, Lighten(l.primary, 0.3f));
    cv.Rect(cx - 55, top + 120, cx + 55, top + 124, Lighten(l.primary, 0.3f));
    cv.Polygon({{cx - 70, top - 10}, {cx - 30, top - 10}, {cx - 50, floorY - 30}, {cx - 78, floorY - 30}},
               curtain);
    cv.Polygon({{cx + 30, top - 10}, {cx + 70, top - 10}, {cx + 78, floorY - 30}, {cx + 50, floorY - 30}},
               curtain);
    cv.Rect(cx - 80, top - 18, cx + 80, top - 6, gold);
  }
  for (int i = 0; i < 4; ++i) {
    // Columns stand at 0, 1/3, 2/3 and 1 of the width, between the windows; the outer two are half
    // cut off by the canvas edges.
    float cx = w * (float(i) / 3.0f);
    cv.Rect(cx - 16, h * 0.08f, cx + 16, floorY, Lighten(l.primary, 0.25f));
    cv.Rect(cx - 22, h * 0.08f, cx + 22, h * 0.08f + 14, gold);
    cv.Rect(cx - 22, floorY - 16, cx + 22, floorY, gold);
  }
  // Chandelier.
  float cx = w * 0.5f, cy = h * 0.13f;
  cv.Rect(cx - 1.5f, 0, cx + 1.5f, cy - 20, gold);
  cv.Glow(cx, cy, 190, glm::vec3(1.0f, 0.9f, 0.6f), 0.45f);
  for (int tier = 0; tier < 3; ++tier) {
    // The tiers have radii of 30, 56 and 82 px and carry 7, 10 and 13 lights. Squashing the circle
    // to a quarter of its height makes it look like a ring seen from the side.
    float r = 30.0f + 26.0f * float(tier);
    for (int k = 0; k < 7 + tier * 3; ++k) {
      float a = float(k) / float(7 + tier * 3) * 2 * kPi;
      float x = cx + std::cos(a) * r, y = cy + float(tier) * 14 + std::sin(a) * r * 0.25f;
      cv.Circle(x, y, 3.5f, gold, 1, 1);
      cv.Star(x, y + 8, 2.5f, glm::vec3(1), 0.85f);
    }
  }
  // Checkerboard floor in perspective.
  PerspectiveFloor(cv, floorY, [&](float u, float depth) {
    float v = depth * 1.6f;
    // Neighbouring squares differ in the parity of column plus row. At u = 0.2 and depth 1, the
    // column is 101 and the row 1, so 102 is even and dark. Comparing with 0 also suits negative
    // sums, where an odd one leaves -1.
    bool dark = (int(std::floor(u * 6.0f + 100)) + int(std::floor(v))) % 2 == 0;
    glm::vec3 c = dark ? glm::mix(curtain, glm::vec3(0.1f), 0.5f) : glm::vec3(0.96f, 0.93f, 0.88f);
    // Distant squares fade into the wall colour, which calms the pattern where it becomes finer
    // than the pixels can show.
    return glm::mix(c, wall * 0.9f, Smooth(1.5f, 5.0f, depth));
  });
}

void Cafe(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 awning = V(l.secondary), red = V(l.accent);
  float floorY = h * 0.78f;
  cv.Gradient(0, floorY, Lighten(l.primary, 0.1f), Darken(l.primary, 0.05f));
  // Brick hints.
  for (int row = 0; row < 40; ++row) {
    for (int k = 0; k < 12; ++k) {
      // Bricks sit in cells of 48 x 20 px, with odd rows shifted by half a brick. Only cells with
      // a low hash are drawn, so the wall is hinted at and not tiled.
      float x = float(k) * 48 + (row % 2 ? 24.0f : 0.0f), y = float(row) * 20;
      if (Rand(row * 12 + k, 70) < 0.25f)
        cv.RoundRect(x + 2, y + 2, x + 46, y + 18, 3, Darken(l.primary, 0.08f), 0.6f);
    }
  }
  // Striped awning with a scalloped edge.
  float aTop = h * 0.14f, aBottom = h * 0.24f;
  cv.Shade(0, aTop, w, aBottom + 14, [&](float x, float y) {
    float stripe = std::fmod(x, 60.0f) < 30.0f ? 1.0f : 0.0f;
    // Each 30 px of width hangs in a half ellipse 12 px deep: nothing extra at x = 0, the full 12
    // at x = 15. Stripes are also 30 px wide, so each ends in one scallop. The box reaches 14 px
    // below aBottom to leave room for it.
    float scallop =
        aBottom + 12 * std::sqrt(std::max(0.0f, 1 - std::pow((std::fmod(x, 30.0f) - 15) / 15, 2.0f)));
    glm::vec3 c = stripe > 0 ? awning : glm::vec3(0.98f);
    c *= glm::mix(1.0f, 0.85f, (y - aTop) / (aBottom - aTop));
    return glm::vec4(c, y < scallop ? 1.0f : 0.0f);
  });
  cv.Rect(0, aTop - 8, w, aTop, Darken(l.secondary, 0.3f));
  // Windows with warm light and a sign.
  for (int side = 0; side < 2; ++side) {
    float x0 = side == 0 ? 20.0f : w - 190.0f;
    // The frame is painted first and 8 px larger on the sides, and the warm glass then covers its
    // middle.
    cv.RoundRect(x0 - 8, h * 0.29f, x0 + 178, h * 0.6f + 8, 6, Darken(l.secondary, 0.2f));
    cv.Shade(x0, h * 0.29f + 8, x0 + 170, h * 0.6f, [&](float, float y) {
      return glm::vec4(
          glm::mix(glm::vec3(1.0f, 0.88f, 0.6f), glm::vec3(0.95f, 0.7f, 0.45f), (y - h * 0.3f) / (h * 0.3f)),
          1);
    });
    cv.Rect(x0 + 83, h * 0.29f, x0 + 87, h * 0.6f, Darken(l.secondary, 0.2f));
    for (int k = 0; k < 3; ++k)
      cv.Circle(x0 + 30 + float(k) * 55, h * 0.52f, 14, glm::vec3(0.5f, 0.33f, 0.25f), 0.5f, 2);
    cv.RoundRect(x0 + 20, h * 0.6f, x0 + 150, h * 0.63f, 6, glm::vec3(0.55f, 0.35f, 0.25f));
    for (int k = 0; k < 6; ++k)
      cv.Circle(x0 + 30 + float(k) * 22, h * 0.595f, 10, k % 2 ? red : glm::vec3(0.35f, 0.62f, 0.35f), 1, 1);
  }
  cv.RoundRect(w * 0.32f, h * 0.06f, w * 0.68f, h * 0.115f, 10, Darken(l.secondary, 0.25f));
  for (int k = 0; k < 5; ++k)
    cv.Circle(w * (0.38f + 0.06f * float(k)), h * 0.0875f, 7, glm::vec3(1.0f, 0.95f, 0.85f), 1, 1);
  // Cobbled street.
  cv.Rect(0, floorY - 10, w, floorY, Darken(l.primary, 0.3f));
  PerspectiveFloor(cv, floorY, [&](float u, float depth) {
    float v = depth * 3.0f;
    // Odd rows are shifted by half a stone. fx and fy are positions within a stone, and the
    // smallest distance to its four sides decides the joint: fx = 0.97 is 0.03 from a side, under
    // 0.06, and so darkens.
    float fx = std::fmod(u * 10.0f + (int(std::floor(v)) % 2 ? 0.5f : 0.0f) + 100.0f, 1.0f),
          fy = std::fmod(v + 100.0f, 1.0f);
    float stone = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
    glm::vec3 c = glm::vec3(0.62f, 0.58f, 0.56f) * (0.9f + 0.15f * Rand(int(u * 10) * 31 + int(v), 5));
    return stone < 0.06f ? c * 0.7f : c;
  });
  // A little table and chair on the right.
  float tx = w * 0.84f, ty = h * 0.83f;
  cv.Rect(tx - 3, ty - 60, tx + 3, ty + 30, glm::vec3(0.2f));
  // Covers the upper end of the leg. The cup's lowest point, at ty - 65, lies just within the
  // table top.
  cv.RoundRect(tx - 46, ty - 66, tx + 46, ty - 56, 4, glm::vec3(0.95f));
  cv.Circle(tx - 12, ty - 74, 9, glm::vec3(1.0f), 1, 1);
  cv.Rect(tx - 70, ty - 40, tx - 60, ty + 34, red);
  cv.RoundRect(tx - 90, ty - 10, tx - 50, ty, 3, red);
}

void StarrySky(Canvas& cv, const ItemLook& l) {
  float w = float(cv.w()), h = float(cv.h());
  glm::vec3 top = V(l.primary), low = V(l.secondary), star = V(l.accent);
  cv.Gradient(0, h, top, glm::mix(low, glm::vec3(0.9f, 0.5f, 0.7f), 0.25f));
  // Milky way: a soft diagonal band of haze and dust.
  cv.Shade(0, 0, w, h * 0.8f, [&](float x, float y) {
    // Distance from a line through (w / 2, 0.45 h) that climbs to the right, in units of 0.12 h.
    // The haze is 0.35 on the line and about 0.13 at one unit away.
    float d = std::fabs((y - h * 0.45f) + (x - w * 0.5f) * 0.7f) / (h * 0.12f);
    float haze = std::exp(-d * d) * 0.35f;
    // Dividing by 3 gives each block of 3 x 3 pixels one grain value, coarse enough to survive as
    // visible dust.
    float grain = CellHash(int(x / 3), int(y / 3), 7);
    return glm::vec4(glm::mix(glm::vec3(0.8f, 0.75f, 1.0f), glm::vec3(1), grain),
                     haze * (0.6f + 0.4f * grain));
  });
  for (int i = 0; i < 260; ++i) {
    float x = w * Rand(i, 1), y = h * 0.82f * Rand(i, 2), s = Rand(i, 3);
    // Squaring s favours small stars: 0.5 gives a radius of 0.85 px, while 1 gives 1.9.
    cv.Circle(x, y, 0.5f + 1.4f * s * s, glm::mix(star, glm::vec3(1), 0.5f), 0.6f + 0.4f * s, 1);
  }
  for (int i = 0; i < 12; ++i)
    cv.Star(w * Rand(i, 81), h * 0.7f * Rand(i, 82), 3 + 3 * Rand(i, 83), star, 0.9f);
  // Crescent moon.
  cv.Glow(w * 0.76f, h * 0.14f, 140, glm::vec3(0.5f, 0.5f, 0.7f), 0.3f);
  cv.Circle(w * 0.76f, h * 0.14f, 42, glm::vec3(1.0f, 0.97f, 0.86f), 1, 2);
  // A smaller disc in a sky-like colour, shifted right and up, covers part of the moon and leaves
  // the crescent. The glow has to come first, or it would light up this disc as well.
  cv.Circle(w * 0.76f + 18, h * 0.14f - 10, 38, glm::mix(top, low, 0.2f), 1, 2);
  // A shooting star.
  for (int k = 0; k < 40; ++k) {
    // Discs 3.5 px apart in x shrink and fade along the path, so the bright head is at the upper
    // left and the tail ends at the lower right.
    float s = float(k) / 40.0f;
    cv.Circle(w * 0.15f + s * 140, h * 0.1f + s * 70, 2.2f * (1 - s) + 0.5f, glm::vec3(1), 0.9f * (1 - s), 1);
  }
  // Hills.
  glm::vec3 hill = glm::mix(top, glm::vec3(0), 0.5f);
  // The hills come last to hide the stars, which are scattered as far down as 0.82 h. The nearer,
  // darker range is painted over the first.
  cv.Shade(0, h * 0.72f, w, h, [&](float x, float y) {
    float ridge = h * 0.8f - 40 * std::sin(x * 0.008f + 1) - 20 * std::sin(x * 0.021f);
    return glm::vec4(hill, y > ridge ? 1.0f : 0.0f);
  });
  cv.Shade(0, h * 0.8f, w, h, [&](float x, float y) {
    float ridge = h * 0.87f - 30 * std::sin(x * 0.011f + 3);
    return glm::vec4(hill * 0.6f, y > ridge ? 1.0f : 0.0f);
  });
}

}  // namespace

ArtPicture GenerateBackground(const CatalogueItem& item, int width, int height) {
  // The size is limited before use, so the picture can differ from the request: asking for 8 x 8
  // yields 16 x 16. Read the size from the result.
  width = std::clamp(width, 16, 4096);
  height = std::clamp(height, 16, 4096);
  // Scenes are laid out for 540 x 960 and scaled to the requested size.
  Canvas cv(540, 960);
  const ItemLook& l = item.look;
  // The names must match exactly; one that matches none of the branches gets the starry sky.
  const std::string& s = l.scene;
  if (s == "boutique")
    Boutique(cv, l);
  else if (s == "beach_sunset")
    BeachSunset(cv, l);
  else if (s == "city_night")
    CityNight(cv, l);
  else if (s == "garden")
    Garden(cv, l);
  else if (s == "runway")
    Runway(cv, l);
  else if (s == "ballroom")
    Ballroom(cv, l);
  else if (s == "cafe")
    Cafe(cv, l);
  else
    StarrySky(cv, l);
  ArtPicture full = cv.Picture();
  // At the native size the picture is returned as painted, without resampling.
  if (width == full.width && height == full.height) return full;
  ArtPicture out;
  out.width = width;
  out.height = height;
  out.rgba.resize(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Bilinear sample of the full picture.
      float fx = (float(x) + 0.5f) * float(full.width) / float(width) - 0.5f;
      // Maps pixel centres to pixel centres. For a height of 480, row 0 lands at 0.5 * 2 - 0.5 =
      // 0.5, midway between source rows 0 and 1. Width and height scale separately, so another
      // aspect ratio stretches the scene.
      float fy = (float(y) + 0.5f) * float(full.height) / float(height) - 0.5f;
      // When enlarging, the first positions fall below 0: for a height of 1920, row 0 maps to
      // -0.25. Clamping both the index and the weight repeats the border pixel there instead of
      // reading outside the picture.
      int x0 = std::clamp(int(std::floor(fx)), 0, full.width - 1),
          y0 = std::clamp(int(std::floor(fy)), 0, full.height - 1);
      // On the last column or row both neighbours are the same pixel.
      int x1 = std::min(x0 + 1, full.width - 1), y1 = std::min(y0 + 1, full.height - 1);
      float ax = std::clamp(fx - float(x0), 0.0f, 1.0f), ay = std::clamp(fy - float(y0), 0.0f, 1.0f);
      for (int k = 0; k < 4; ++k) {
        auto at = [&](int xx, int yy) {
          return float(full.rgba[(size_t(yy) * size_t(full.width) + size_t(xx)) * 4 + size_t(k)]);
        };
        float v = glm::mix(glm::mix(at(x0, y0), at(x1, y0), ax), glm::mix(at(x0, y1), at(x1, y1), ax), ay);
        out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(k)] = uint8_t(v + 0.5f);
      }
    }
  }
  return out;
}
