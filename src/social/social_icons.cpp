// Shapes are signed distances in a unit square (0..1, y down), smoothed over about one pixel.
#include "social/social_icons.h"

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

// Negative inside the white ink of the glyph.
float Glyph(SocialGlyph glyph, glm::vec2 p) {
  switch (glyph) {
    case SocialGlyph::Camera: {
      float body = std::min(Box(p, {0.5f, 0.54f}, {0.25f, 0.17f}, 0.05f),
                            Box(p, {0.42f, 0.35f}, {0.08f, 0.05f}, 0.02f));
      float lensRing = Circle(p, {0.5f, 0.54f}, 0.11f);
      float lens = Circle(p, {0.5f, 0.54f}, 0.065f);
      // The body with a ring cut out around the lens.
      return std::min(std::max(body, -lensRing), lens);
    }
    case SocialGlyph::Share: {
      const glm::vec2 a{0.66f, 0.32f}, b{0.34f, 0.5f}, c{0.66f, 0.68f};
      float dots = std::min({Circle(p, a, 0.085f), Circle(p, b, 0.085f), Circle(p, c, 0.085f)});
      float lines = std::min(Segment(p, a, b, 0.028f), Segment(p, b, c, 0.028f));
      return std::min(dots, lines);
    }
  }
  return 1;
}

SpritePtr Paint(SocialGlyph glyph, int size) {
  const glm::vec3 disc(240, 81, 140), ink(255, 255, 255);
  return PaintPicture(glyph == SocialGlyph::Camera ? "Camera" : "Share", size, [&](glm::vec2 p) {
    float discCover = Cover(Circle(p, {0.5f, 0.5f}, 0.48f), size);
    float inkCover = Cover(Glyph(glyph, p), size) * discCover;
    // Colour levels are cut, not rounded, as the icons were always painted.
    return glm::vec4(glm::floor(glm::mix(disc, ink, inkCover)), discCover * 255);
  });
}

}  // namespace

SpritePtr SocialIcon(SocialGlyph glyph, int size) {
  static std::map<std::pair<SocialGlyph, int>, SpritePtr> painted;
  SpritePtr& cached = painted[{glyph, size}];
  if (!cached) cached = Paint(glyph, size);
  return cached;
}
