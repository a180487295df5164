// A plain RGBA picture in memory (rows top to bottom) with the few operations contact sheets need:
// filling, pasting a smaller picture and shrinking by box filtering.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  RgbaImage() = default;
  RgbaImage(int w, int h, const glm::u8vec4& fill = {255, 255, 255, 255});
  // Copies `src` with its top-left corner at (x, y); what falls outside is cut off.
  void Paste(const RgbaImage& src, int x, int y);
  // A copy `factor` times smaller in each direction, each pixel the mean of a factor x factor block.
  RgbaImage Shrunk(int factor) const;
};
