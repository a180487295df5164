// Shapes are signed distances in a unit square (0..1, y down); a pixel's cover is how far inside the
// nearest edge its centre lies, which smooths the edges over about one pixel.
#include "frontend/startup/menu_icons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/render/shape_field.h"
#include "platform/ui/painted_sprite.h"

namespace {

using shape_field::Box;
using shape_field::Circle;
using shape_field::Cover;
using shape_field::Ellipse;
using shape_field::Segment;

// A ring arc around `c` of radius `r`, half-thickness `w`, on the side x > c.x within `spread` radians.
float Arc(glm::vec2 p, glm::vec2 c, float r, float w, float spread) {
  glm::vec2 d = p - c;
  float angle = std::atan2(d.y, d.x);
  if (std::abs(angle) > spread) return 1;
  return std::abs(glm::length(d) - r) - w;
}

float Glyph(MenuGlyph glyph, glm::vec2 p, bool on) {
  switch (glyph) {
    case MenuGlyph::Sound: {
      float body = std::min(Box(p, {0.36f, 0.5f}, {0.07f, 0.09f}),
                            // the cone: a box cut by two slanted edges
                            std::max(Box(p, {0.49f, 0.5f}, {0.07f, 0.2f}),
                                     std::abs(p.y - 0.5f) - (0.09f + (p.x - 0.42f) * 0.8f)));
      if (!on) return body;
      return std::min(
          {body, Arc(p, {0.52f, 0.5f}, 0.13f, 0.025f, 0.9f), Arc(p, {0.52f, 0.5f}, 0.22f, 0.025f, 0.9f)});
    }
    case MenuGlyph::Music:
      return std::min({Circle(p, {0.42f, 0.68f}, 0.09f), Box(p, {0.49f, 0.45f}, {0.025f, 0.23f}),
                       Segment(p, {0.49f, 0.23f}, {0.64f, 0.33f}, 0.03f)});
    case MenuGlyph::Gear: {
      glm::vec2 d = p - glm::vec2(0.5f);
      float angle = std::atan2(d.y, d.x);
      float tooth = std::fmod(angle + 7 * 3.14159265f / 8, 3.14159265f / 4) - 3.14159265f / 8;
      float radius = std::abs(tooth) < 0.2f ? 0.3f : 0.23f;
      return std::max(glm::length(d) - radius, -(glm::length(d) - 0.09f));
    }
    case MenuGlyph::Apps: {
      float tiles = 1;
      for (float cx : {0.39f, 0.61f})
        for (float cy : {0.39f, 0.61f}) tiles = std::min(tiles, Box(p, {cx, cy}, {0.06f, 0.06f}) - 0.03f);
      return tiles;
    }
  }
  return 1;
}

SpritePtr Paint(MenuGlyph glyph, bool on, int size);

// The sprite names the menu's switches compare by: "Sound_On", "Music_Off", "Gear", "MoreGames".
std::string MenuIconName(MenuGlyph glyph, bool on) {
  const char* names[] = {"Sound", "Music", "Gear", "MoreGames"};
  std::string name = names[static_cast<int>(glyph)];
  if (glyph == MenuGlyph::Sound || glyph == MenuGlyph::Music) name += on ? "_On" : "_Off";
  return name;
}

}  // namespace

SpritePtr MenuIcon(MenuGlyph glyph, bool on, int size) {
  // Painted once per kind: the pictures never change, and every scene load asks for them again.
  static std::map<std::tuple<MenuGlyph, bool, int>, SpritePtr> painted;
  SpritePtr& cached = painted[{glyph, on, size}];
  // Painted when first drawn: a launch shows only a few of them at first.
  if (!cached) {
    cached = MakeSprite(MenuIconName(glyph, on), size, size);
    cached->paint = [glyph, on, size] { return Paint(glyph, on, size)->pixels; };
  }
  return cached;
}

namespace {

SpritePtr Paint(MenuGlyph glyph, bool on, int size) {
  const glm::vec3 disc = on ? glm::vec3(240, 81, 140) : glm::vec3(189, 176, 186);
  const glm::vec3 ink(255, 255, 255);
  const bool slashed = !on && (glyph == MenuGlyph::Sound || glyph == MenuGlyph::Music);
  return PaintPicture(MenuIconName(glyph, on), size, [&](glm::vec2 p) {
    float discCover = Cover(Circle(p, {0.5f, 0.5f}, 0.48f), size);
    float inkCover = Cover(Glyph(glyph, p, on), size);
    if (slashed)
      inkCover = std::max(inkCover, Cover(Segment(p, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.03f), size));
    inkCover *= discCover;
    // Colour levels are cut, not rounded, as the icons were always painted.
    return glm::vec4(glm::floor(glm::mix(disc, ink, inkCover)), discCover * 255);
  });
}

}  // namespace
