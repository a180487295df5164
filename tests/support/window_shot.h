// A screenshot of the real SDL window read back for the render tests: RGBA pixels addressed by canvas point
// (the 1080 x 1920 canvas, y up from its centre, letterboxed into the picture). Needs SDL2_image, so only
// the tests that link the SDL backend include it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/rect_transform.h"

class WindowShot {
 public:
  explicit WindowShot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~WindowShot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  WindowShot(const WindowShot&) = delete;
  WindowShot& operator=(const WindowShot&) = delete;

  bool Ok() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // Picture pixels per canvas unit.
  float Scale() const { return std::min(surface_->w / 1080.0f, surface_->h / 1920.0f); }
  // Pixel column and row (top-down) of a canvas point.
  glm::ivec2 PixelOf(glm::vec2 canvas) const {
    return {static_cast<int>(std::floor(surface_->w / 2.0f + canvas.x * Scale())),
            static_cast<int>(std::floor(surface_->h / 2.0f - canvas.y * Scale()))};
  }
  // Pixel bounds (x0, y0 top-left, x1, y1 exclusive) of a canvas rectangle, shrunk by `margin` pixels.
  glm::ivec4 PixelsOf(const Rect& r, int margin) const {
    glm::ivec2 a = PixelOf({r.x, r.y + r.height}), b = PixelOf({r.x + r.width, r.y});
    return {a.x + margin, a.y + margin, b.x - margin, b.y - margin};
  }
  SDL_Color At(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  SDL_Color AtCanvas(glm::vec2 canvas) const {
    glm::ivec2 p = PixelOf(canvas);
    return At(p.x, p.y);
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// Whether red, green and blue are each within `tolerance` of `want`'s.
inline bool NearColor(SDL_Color c, SDL_Color want, int tolerance) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

// "(r,g,b)", for failure messages.
inline std::string ColorText(SDL_Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
