/*
 * Lays out pictures in a grid for contact sheets and writes them to disk. MakeSheet allocates the
 * filled sheet, PutCell then shrinks and centres one picture per cell, and SavePng writes the
 * result. PutCell must get the same columns and cell size as MakeSheet, since the sheet does not
 * store them.
 */
#include "image_grid.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/sdl/world/rgba_png.h"

RgbaImage MakeSheet(int count, int columns, int cellWidth, int cellHeight, uint32_t background) {
  RgbaImage sheet;
  // Rounds up: 15 pictures in 7 columns give (15 + 6) / 7 = 3 rows. An empty sheet still gets one
  // row below.
  int rows = (count + columns - 1) / columns;
  sheet.width = columns * cellWidth;
  sheet.height = std::max(rows, 1) * cellHeight;
  sheet.rgba.resize(size_t(sheet.width) * size_t(sheet.height) * 4);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
    sheet.rgba[i] = uint8_t(background >> 16);
    sheet.rgba[i + 1] = uint8_t(background >> 8);
    sheet.rgba[i + 2] = uint8_t(background);
    sheet.rgba[i + 3] = 255;
  }
  return sheet;
}

void PutCell(RgbaImage& sheet, int index, int columns, int cellWidth, int cellHeight,
             const RgbaImage& image) {
  int cx = (index % columns) * cellWidth, cy = (index / columns) * cellHeight;
  // Finds the smallest whole divisor that fits: 540x960 in a 270x480 cell gives 2. Smaller
  // pictures keep their size and are only centred.
  int factor = 1;
  while (image.width / factor > cellWidth || image.height / factor > cellHeight) ++factor;
  int w = image.width / factor, h = image.height / factor;
  int ox = cx + (cellWidth - w) / 2, oy = cy + (cellHeight - h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Box filter over the factor x factor source block.
      int sum[4] = {0, 0, 0, 0};
      for (int fy = 0; fy < factor; ++fy) {
        for (int fx = 0; fx < factor; ++fx) {
          const uint8_t* s =
              &image.rgba[(size_t(y * factor + fy) * size_t(image.width) + size_t(x * factor + fx)) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += s[k];
        }
      }
      uint8_t* d = &sheet.rgba[(size_t(oy + y) * size_t(sheet.width) + size_t(ox + x)) * 4];
      for (int k = 0; k < 4; ++k) d[k] = uint8_t(sum[k] / (factor * factor));
    }
  }
}

bool SavePng(const RgbaImage& image, const std::string& path) {
  std::string error;
  const bool ok = WriteRgbaPng(path, image.width, image.height, image.rgba, &error);
  if (!ok) std::fprintf(stderr, "art-preview: %s\n", error.c_str());
  return ok;
}
