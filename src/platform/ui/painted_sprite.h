// A square sprite painted pixel by pixel from a function of the point, for the game's generated icons,
// emblems and glyphs.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/sprite.h"

// `shade(p)` gives the colour of the point p of the unit square (0..1, y down, at pixel centres) as
// 0..255 per channel, alpha included; values are clamped and rounded to the nearest level.
SpritePtr PaintPicture(const std::string& name, int size, const std::function<glm::vec4(glm::vec2)>& shade);
