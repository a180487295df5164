/*
 * Fills, pastes and box-shrinks images held as tightly packed rows of four bytes per pixel, so a
 * pixel starts at (y * width + x) * 4.
 */
#include "platform/backend/sdl/world/rgba_image.h"

#include <algorithm>
#include <cstring>

RgbaImage::RgbaImage(int w, int h, const glm::u8vec4& fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

void RgbaImage::Paste(const RgbaImage& src, int x, int y) {
  // Clips the columns to both pictures: a source 10 wide pasted at x = -3 gives x0 = 0 and x1 = 7,
  // and reading starts at source column 3.
  const int x0 = std::max(0, x), x1 = std::min(width, x + src.width);
  if (x1 <= x0) return;
  for (int row = std::max(0, y); row < std::min(height, y + src.height); ++row) {
    const uint8_t* from = &src.rgba[(size_t(row - y) * size_t(src.width) + size_t(x0 - x)) * 4];
    std::memcpy(&rgba[(size_t(row) * size_t(width) + size_t(x0)) * 4], from, size_t(x1 - x0) * 4);
  }
}

RgbaImage RgbaImage::Shrunk(int factor) const {
  if (factor <= 1) return *this;
  // Integer division drops an incomplete last block: width 10 with factor 4 gives 2, and columns 8
  // and 9 are not read.
  RgbaImage out(width / factor, height / factor);
  const int area = factor * factor;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int k = 0; k < 4; ++k) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += rgba[(size_t(y * factor + dy) * size_t(width) + size_t(x * factor + dx)) * 4 + size_t(k)];
        out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(k)] = uint8_t(sum / area);
      }
  return out;
}
