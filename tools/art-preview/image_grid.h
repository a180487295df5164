// RGBA images in memory for the art preview: composing contact sheets and saving PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/picture.h"

using RgbaImage = Picture;

// A sheet of `columns` cells of cellWidth x cellHeight, filled with `background` (0xRRGGBB).
RgbaImage MakeSheet(int count, int columns, int cellWidth, int cellHeight, uint32_t background);
// Copies `image` into cell `index` of a sheet made by MakeSheet (scaled down by an integer factor to fit).
void PutCell(RgbaImage& sheet, int index, int columns, int cellWidth, int cellHeight, const RgbaImage& image);
// Writes a PNG through SDL_image; false with a message on stderr when it fails.
bool SavePng(const RgbaImage& image, const std::string& path);
