// Writes RGBA pixels (rows top to bottom) as a PNG file, for the gallery and rendering diagnostics, through
// the one PNG writer of the pictures (written aside, then renamed over the target).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False with the reason in `error` when the file cannot be written or the size does not match the pixels.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error = nullptr);
