// Shapes are signed distances in a unit square (0..1, y down); a pixel's cover is how far inside the edge
// its centre lies, which smooths the edges over about one pixel.
#include "scenes/level_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/shape_field.h"
#include "platform/ui/painted_sprite.h"

namespace {

using shape_field::Box;
using shape_field::Circle;
using shape_field::Cover;
using shape_field::Ellipse;
using shape_field::Segment;

// Turns glyph names and level categories into square sprites painted from formulas. Two cached
// entry points, one for glyphs and one for category art, hand out a named sprite at once and leave
// its pixels to a paint callback that runs later. The callback calls a painter, which evaluates
// shape functions at each point, turns the distances into cover and blends flat colours by it.
// Shapes combine by one arithmetic: min joins two, max keeps their overlap, and max with a negated
// distance cuts one out of the other. The caches are static maps without a lock, so calls must not
// overlap on different threads.
constexpr float kPi = 3.14159265f;
// Used both for the size CategoryArtSprite declares and for the pixels PaintCategory produces, so
// the two agree.
constexpr int kCategoryArtPixels = 384;

// A five-pointed star around `c` with outer radius `r` (polar: the radius swings between r and r * 0.45).
float Star(glm::vec2 p, glm::vec2 c, float r) {
  glm::vec2 d = p - c;
  // Zero points straight up and grows clockwise, because y runs down.
  float angle = std::atan2(d.x, -d.y);
  float sector = 2 * kPi / 5;
  // The angle lies within 2.5 sectors either side of zero, so adding 10.5 keeps fmod's input
  // positive and puts a point at the top. At 18 degrees from a point t is 0.5 and the edge lies at
  // 0.725 r.
  float a = std::fmod(angle + sector * 10.5f, sector) - sector / 2;
  float t = std::abs(a) / (sector / 2);
  float edge = glm::mix(r, r * 0.45f, t);
  return glm::length(d) - edge;
}

float Heart(glm::vec2 p, glm::vec2 c, float r) {
  glm::vec2 q = (p - c) / r;
  // Flips y so that up is positive in the lines below; the mirrored x then lets one lobe and one
  // side describe both halves.
  q.y = -q.y + 0.25f;
  float x = std::abs(q.x);
  float lobes = glm::length(glm::vec2(x - 0.45f, q.y - 0.2f)) - 0.5f;
  float tip = std::max(q.y - 0.45f, (x * 0.9f - q.y * 0.65f) - 0.52f);
  float bottom = std::max(-q.y - 1.05f + x * 1.1f, -1.0f);
  // The shape is worked out for a radius of 1, so the result is scaled back to unit-square
  // distance, which Cover needs for an edge of the right softness.
  return std::min(lobes, std::max(tip, bottom)) * r;
}

float Flower(glm::vec2 p, glm::vec2 c, float r) {
  float d = Circle(p, c, r * 0.3f);
  for (int k = 0; k < 5; ++k) {
    float a = k * 2 * kPi / 5;
    // Petals stand 72 degrees apart, the first straight up, and reach 0.55 + 0.38 = 0.93 of r.
    d = std::min(d, Circle(p, c + r * 0.55f * glm::vec2(std::sin(a), -std::cos(a)), r * 0.38f));
  }
  return d;
}

float Gem(glm::vec2 p, glm::vec2 c, float r) {
  glm::vec2 d = glm::abs(p - c);
  // A diamond with its top cut flat 0.55 r above the centre. It is widest, 0.8 r each way, at the
  // centre, and its lower point is 0.8 / 0.7 = 1.14 r down, which the twice-the-radius test in
  // PaintCategory leaves room for.
  return std::max((d.x + d.y * 0.7f) - r * 0.8f, (p.y - c.y) * -1 - r * 0.55f);
}

float Sun(glm::vec2 p, glm::vec2 c, float r) {
  float d = Circle(p, c, r * 0.5f);
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    glm::vec2 dir(std::sin(a), -std::cos(a));
    // Rays begin at 0.68 r, clear of the disc's edge at 0.5 r, so a gap shows between them.
    d = std::min(d, Segment(p, c + dir * r * 0.68f, c + dir * r * 0.95f, r * 0.07f));
  }
  return d;
}

float Moon(glm::vec2 p, glm::vec2 c, float r) {
  // Cuts a smaller circle, shifted right and up, out of the disc, leaving a crescent open to the
  // upper right.
  return std::max(Circle(p, c, r * 0.8f), -Circle(p, c + glm::vec2(r * 0.38f, -r * 0.22f), r * 0.66f));
}

float Crown(glm::vec2 p, glm::vec2 c, float r) {
  glm::vec2 q = (p - c) / r;
  float band = Box(q, {0, 0.45f}, {0.75f, 0.15f}, 0.05f);
  float body = Box(q, {0, 0.1f}, {0.75f, 0.35f});
  // Three points cut from the top of the body.
  float x = q.x + 0.75f;
  // fmod keeps the sign of its input, so 3.0 is added for pixels left of the crown; being four
  // whole periods of 0.75, it does not shift the pattern.
  float w = std::fmod(x + 3.0f, 0.75f) / 0.75f;  // 0..1 across each point
  float top = -0.55f + std::abs(w - 0.5f) * 1.6f;
  float pointed = std::max(body, top - q.y);
  float gems = std::min(
      {Circle(q, {-0.75f, -0.6f}, 0.12f), Circle(q, {0, -0.6f}, 0.12f), Circle(q, {0.75f, -0.6f}, 0.12f)});
  return std::min({band, pointed, gems}) * r;
}

float Snow(glm::vec2 p, glm::vec2 c, float r) {
  float d = Circle(p, c, r * 0.12f);
  for (int k = 0; k < 6; ++k) {
    float a = k * kPi / 3;
    glm::vec2 dir(std::sin(a), -std::cos(a));
    // The arm's direction turned by a right angle, so dir + side and dir - side give the two barbs
    // at 45 degrees to the arm.
    glm::vec2 side(dir.y, -dir.x);
    d = std::min(d, Segment(p, c, c + dir * r * 0.9f, r * 0.06f));
    glm::vec2 at = c + dir * r * 0.55f;
    d = std::min(d, Segment(p, at, at + (dir + side) * r * 0.22f, r * 0.05f));
    d = std::min(d, Segment(p, at, at + (dir - side) * r * 0.22f, r * 0.05f));
  }
  return d;
}

float Ring(glm::vec2 p, glm::vec2 c, float r) {
  // The absolute value of a circle's distance, less a half-width, makes a band: here from 0.45 r
  // to 0.65 r around a centre moved down to make room for the gem.
  float band = std::abs(Circle(p, c + glm::vec2(0, r * 0.2f), r * 0.55f)) - r * 0.1f;
  return std::min(band, Gem(p, c + glm::vec2(0, -r * 0.55f), r * 0.35f));
}

// Names must match the emblem strings in CategoryLook exactly; one that matches nothing draws the
// ring.
float Emblem(const std::string& name, glm::vec2 p, glm::vec2 c, float r) {
  if (name == "Heart") return Heart(p, c, r);
  if (name == "Flower") return Flower(p, c, r);
  if (name == "Gem") return Gem(p, c, r);
  if (name == "Sun") return Sun(p, c, r);
  if (name == "Moon") return Moon(p, c, r);
  if (name == "Crown") return Crown(p, c, r);
  if (name == "Snow") return Snow(p, c, r);
  return Ring(p, c, r);
}

glm::vec4 Rgba(Color c) {
  return {c.r * 255, c.g * 255, c.b * 255, c.a * 255};
}

// Ink over paper: `ink` where `inkCover`, over `paper` where `paperCover`.
glm::vec4 Layer(glm::vec4 paper, float paperCover, glm::vec4 ink, float inkCover) {
  glm::vec4 out = glm::mix(paper, ink, inkCover);
  // Replaces the mixed alpha with the stronger of the two covers. Half-covered paper without ink
  // keeps its full colour at alpha 127.5, so only transparency softens the outer edge.
  out.a = std::max(paper.a * paperCover, ink.a * inkCover);
  return out;
}

SpritePtr PaintGlyph(LevelGlyph glyph, int size) {
  const glm::vec4 white(255, 255, 255, 255);
  const glm::vec4 gold(255, 196, 60, 255), grey(205, 190, 200, 255);
  const glm::vec4 rose(240, 81, 140, 255), petal(248, 187, 208, 255), plum(122, 46, 92, 255);
  const glm::vec4 green(76, 190, 120, 255), shade(60, 30, 55, 255);
  const glm::vec2 mid(0.5f);
  switch (glyph) {
    case LevelGlyph::Star:
    case LevelGlyph::StarEmpty: {
      const bool full = glyph == LevelGlyph::Star;
      return PaintPicture(full ? "Star" : "StarEmpty", size, [&](glm::vec2 p) {
        // The same star at two radii gives a rim around the fill. The centre sits at 0.53 because
        // the lower points reach down only 0.39 while the top one reaches up 0.48, so the star
        // spans about 0.05 to 0.92.
        float outer = Cover(Star(p, {0.5f, 0.53f}, 0.48f), size);
        float inner = Cover(Star(p, {0.5f, 0.53f}, 0.38f), size);
        return Layer(full ? glm::vec4(230, 150, 20, 255) : glm::vec4(170, 150, 165, 255), outer,
                     full ? gold : grey, inner);
      });
    }
    case LevelGlyph::Lock:
      return PaintPicture("Lock", size, [&](glm::vec2 p) {
        float disc = Cover(Circle(p, mid, 0.48f), size);
        float shackle = std::abs(Circle(p, {0.5f, 0.42f}, 0.14f)) - 0.04f;
        // Ends the shackle at y 0.45, exactly where the body's top edge begins (0.6 - 0.15).
        shackle = std::max(shackle, p.y - 0.45f);
        float body = Box(p, {0.5f, 0.6f}, {0.2f, 0.15f}, 0.04f);
        float hole = Circle(p, {0.5f, 0.58f}, 0.04f);
        float ink = Cover(std::max(std::min(shackle, body), -hole), size);
        // Multiplying ink by the disc's cover keeps the mark from adding alpha beyond the disc's
        // edge.
        return Layer(shade, disc, white, ink * disc);
      });
    case LevelGlyph::Done:
      return PaintPicture("Done", size, [&](glm::vec2 p) {
        float disc = Cover(Circle(p, mid, 0.48f), size);
        float tick = std::min(Segment(p, {0.28f, 0.52f}, {0.44f, 0.68f}, 0.055f),
                              Segment(p, {0.44f, 0.68f}, {0.73f, 0.35f}, 0.055f));
        return Layer(green, disc, white, Cover(tick, size) * disc);
      });
    case LevelGlyph::Pending:
      return PaintPicture("Pending", size, [&](glm::vec2 p) {
        float ring = std::abs(Circle(p, mid, 0.42f)) - 0.035f;
        float angle = std::atan2(p.y - 0.5f, p.x - 0.5f);
        // Cuts twelve gaps, one every 30 degrees and 9 degrees wide, leaving dashes of 21. Adding
        // 4 pi keeps fmod's input positive, and 0.3 scales radians down towards the ring's
        // distance units.
        ring = std::max(ring, -(std::abs(std::fmod(angle + 4 * kPi, kPi / 6) - kPi / 12) - kPi / 40) * 0.3f);
        float plus = std::min(Box(p, mid, {0.2f, 0.04f}, 0.03f), Box(p, mid, {0.04f, 0.2f}, 0.03f));
        float ink = Cover(std::min(ring, plus), size);
        // A paper cover of 0 leaves everything but the ink transparent.
        return Layer(white, 0, rose, ink);
      });
    case LevelGlyph::ToolOn:
    case LevelGlyph::ToolOff: {
      const bool on = glyph == LevelGlyph::ToolOn;
      return PaintPicture(on ? "ToolSelected" : "ToolUnselected", size, [&](glm::vec2 p) {
        float body = Cover(Box(p, mid, {0.48f, 0.48f}, 0.14f), size);
        if (!on) return Layer(petal, body, petal, 0);
        float inner = Cover(Box(p, mid, {0.4f, 0.4f}, 0.1f), size);
        return Layer(white, body, rose, inner);
      });
    }
    case LevelGlyph::Trophy:
      return PaintPicture("Trophy", size, [&](glm::vec2 p) {
        float disc = Cover(Circle(p, mid, 0.48f), size);
        float cup = std::max(Circle(p, {0.5f, 0.3f}, 0.22f), p.y - 0.48f);
        // Trims the circle's top at y 0.1; with the cut above, the cup keeps 0.1 to 0.48, where
        // the stem starts.
        cup = std::max(cup, 0.3f - p.y - 0.2f);
        float handles = std::min(std::abs(Circle(p, {0.3f, 0.36f}, 0.08f)) - 0.025f,
                                 std::abs(Circle(p, {0.7f, 0.36f}, 0.08f)) - 0.025f);
        float stem = Box(p, {0.5f, 0.58f}, {0.04f, 0.1f});
        float foot = Box(p, {0.5f, 0.72f}, {0.16f, 0.05f}, 0.02f);
        float ink = Cover(std::min({cup, handles, stem, foot}), size);
        return Layer(plum, disc, gold, ink * disc);
      });
    case LevelGlyph::Podium:
      return PaintPicture("Podium", size, [&](glm::vec2 p) {
        float disc = Cover(Circle(p, mid, 0.48f), size);
        // All three bars end at y 0.75, for example 0.62 + 0.13, so changing a height means moving
        // that bar's centre too.
        float bars =
            std::min({Box(p, {0.5f, 0.55f}, {0.1f, 0.2f}, 0.02f), Box(p, {0.3f, 0.62f}, {0.1f, 0.13f}, 0.02f),
                      Box(p, {0.7f, 0.67f}, {0.1f, 0.08f}, 0.02f)});
        float star = Star(p, {0.5f, 0.25f}, 0.09f);
        float ink = Cover(std::min(bars, star), size);
        return Layer(plum, disc, gold, ink * disc);
      });
  }
  // Reached only by a value without a case. LevelGlyphSprite reads pixels from the result, so a
  // new glyph needs a case here and in GlyphName.
  return nullptr;
}

SpritePtr PaintCategory(int category) {
  const LevelCategoryLook look = CategoryLook(category);
  const glm::vec4 light = Rgba(look.light), deep = Rgba(look.deep);
  const glm::vec4 white(255, 255, 255, 255);
  // Converted once here, since Emblem takes a std::string and would otherwise build one on each
  // call.
  const std::string emblem = look.emblem;
  constexpr int kSize = kCategoryArtPixels;
  // Scattered small emblems at fixed places (the same for every category, so the pages read as a set).
  const glm::vec3 scatter[] = {{0.16f, 0.14f, 0.07f}, {0.82f, 0.2f, 0.05f}, {0.12f, 0.78f, 0.06f},
                               {0.86f, 0.84f, 0.08f}, {0.5f, 0.1f, 0.04f},  {0.28f, 0.9f, 0.04f},
                               {0.9f, 0.52f, 0.045f}, {0.08f, 0.46f, 0.04f}};
  return PaintPicture("Category" + std::to_string(category), kSize, [&](glm::vec2 p) {
    float body = Cover(Box(p, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.1f), kSize);
    // Runs mostly downwards and slightly to the right: 0 at the top left, 0.55 in the middle,
    // clamped from 1.1 to 1 at the bottom right.
    glm::vec4 colour = glm::mix(light, deep, std::clamp(p.y * 0.9f + p.x * 0.2f, 0.0f, 1.0f));
    // A distance far outside any edge, so a pixel near no small emblem gets no cover from them.
    float small = 1;
    // Every emblem lies within its radius, so one more than twice its radius away cannot reach the pixel.
    for (const glm::vec3& s : scatter)
      if (glm::distance(p, glm::vec2(s.x, s.y)) < 2 * s.z)
        small = std::min(small, Emblem(emblem, p, {s.x, s.y}, s.z));
    colour = glm::mix(colour, white, 0.45f * Cover(small, kSize));
    float halo = Cover(Circle(p, {0.5f, 0.5f}, 0.3f), kSize);
    colour = glm::mix(colour, white, 0.35f * halo);
    float big = Cover(Emblem(emblem, p, {0.5f, 0.5f}, 0.22f), kSize);
    // Blended last so that the large emblem stays pure white over the scatter and the halo.
    colour = glm::mix(colour, white, big);
    // Set after the blends, which also mix alpha, so that the rounded body alone decides
    // transparency.
    colour.a = 255 * body;
    return colour;
  });
}

// Gives the sprite its name before anything is painted; the strings are the same ones PaintGlyph
// uses.
const char* GlyphName(LevelGlyph glyph) {
  switch (glyph) {
    case LevelGlyph::Star:
      return "Star";
    case LevelGlyph::StarEmpty:
      return "StarEmpty";
    case LevelGlyph::Lock:
      return "Lock";
    case LevelGlyph::Done:
      return "Done";
    case LevelGlyph::Pending:
      return "Pending";
    case LevelGlyph::ToolOn:
      return "ToolSelected";
    case LevelGlyph::ToolOff:
      return "ToolUnselected";
    case LevelGlyph::Trophy:
      return "Trophy";
    case LevelGlyph::Podium:
      return "Podium";
  }
  return "";
}

}  // namespace

SpritePtr LevelGlyphSprite(LevelGlyph glyph, int size) {
  static std::map<std::pair<LevelGlyph, int>, SpritePtr> painted;
  // The size is part of the key, so one glyph at 140 and at 150 is two sprites. A missing key
  // inserts a null pointer, which the next test fills.
  SpritePtr& cached = painted[{glyph, size}];
  // Painted when first drawn: none of them is on the first screen a launch shows.
  if (!cached) {
    cached = MakeSprite(GlyphName(glyph), size, size);
    // Captures by value because the callback outlives this call.
    cached->paint = [glyph, size] { return PaintGlyph(glyph, size)->pixels; };
  }
  return cached;
}

LevelCategoryLook CategoryLook(int category) {
  // Row order is the category number, and the emblem pointers are string literals that stay valid
  // after the look is copied.
  static const LevelCategoryLook looks[] = {
      {Color::FromBytes(255, 214, 230), Color::FromBytes(240, 81, 140), "Heart"},
      {Color::FromBytes(214, 245, 205), Color::FromBytes(88, 170, 110), "Flower"},
      {Color::FromBytes(230, 222, 250), Color::FromBytes(120, 100, 190), "Gem"},
      {Color::FromBytes(200, 240, 250), Color::FromBytes(250, 170, 60), "Sun"},
      {Color::FromBytes(150, 140, 220), Color::FromBytes(40, 30, 90), "Moon"},
      {Color::FromBytes(250, 225, 160), Color::FromBytes(150, 60, 150), "Crown"},
      {Color::FromBytes(225, 240, 255), Color::FromBytes(90, 150, 220), "Snow"},
      {Color::FromBytes(255, 250, 240), Color::FromBytes(220, 170, 120), "Ring"},
  };
  // Out-of-range numbers take the nearest look: -1 gives the first row and 9 the last. The bound 7
  // must follow the table's length.
  return looks[std::clamp(category, 0, 7)];
}

SpritePtr CategoryArtSprite(int category) {
  static std::map<int, SpritePtr> painted;
  // Keyed by the number as given, before CategoryLook clamps it, so 7 and 9 would hold separate
  // sprites with the same look.
  SpritePtr& cached = painted[category];
  // Painted when a page is first drawn: the level map is not the first screen a launch shows.
  if (!cached) {
    cached = MakeSprite("Category" + std::to_string(category), kCategoryArtPixels, kCategoryArtPixels);
    cached->paint = [category] { return PaintCategory(category)->pixels; };
  }
  return cached;
}
