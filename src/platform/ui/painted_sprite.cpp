/*
 * Fills a square RGBA picture by calling a shading function once per pixel, then wraps it as a
 * named sprite.
 */
#include "platform/ui/painted_sprite.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/render/picture.h"

SpritePtr PaintPicture(const std::string& name, int size, const std::function<glm::vec4(glm::vec2)>& shade) {
  auto picture = std::make_shared<Picture>();
  picture->width = picture->height = size;
  picture->rgba.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Adding half a pixel samples the centres: at size 4, x takes 0.125, 0.375, 0.625 and 0.875.
      glm::vec4 c = glm::clamp(shade({(x + 0.5f) / size, (y + 0.5f) / size}), glm::vec4(0), glm::vec4(255));
      uint8_t* px = &picture->rgba[(static_cast<size_t>(y) * size + x) * 4];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k]));
    }
  return MakeSprite(name, size, size, picture);
}
