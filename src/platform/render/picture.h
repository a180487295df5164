// Decoded RGBA pixels, rows top to bottom: downloaded pictures, generated art and screen captures.
#pragma once

#include <cstdint>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
