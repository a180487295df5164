#include "platform/backend/sdl/sdl_window_icon.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSize = 64;

// Coverage (0..1) of a smooth edge at signed distance `d` (negative inside) in pixels.
float Edge(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Signed distance to a heart centred at the origin, about `r` wide, point down (y grows downwards).
float Heart(float x, float y, float r) {
  x = std::fabs(x) / r;
  y = -y / r + 0.35f;
  // Two discs for the lobes and a square turned 45 degrees for the point.
  const float lobe = std::hypot(x - 0.32f, y - 0.05f) - 0.38f;
  const float px = (x + y) * 0.7071f, py = (y - x) * 0.7071f;
  const float point = std::max(std::fabs(px - 0.07f), std::fabs(py + 0.3f)) - 0.42f;
  return std::min(lobe, point) * r;
}

}  // namespace

void SetGameWindowIcon(SDL_Window* window) {
  if (!window) return;
  std::vector<uint32_t> pixels(kSize * kSize);
  const float c = (kSize - 1) / 2.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x - c, dy = y - c;
      const float disc = Edge(std::hypot(dx, dy) - (c - 1));
      const float heart = Edge(Heart(dx, dy + 2, 22));
      // Rose (240, 81, 140) with a cream (255, 250, 245) heart.
      const float r = 240 + (255 - 240) * heart, g = 81 + (250 - 81) * heart, b = 140 + (245 - 140) * heart;
      const auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
      };
      pixels[static_cast<size_t>(y) * kSize + x] =
          (byte(disc * 255) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
