// Pictures kept as PNG files (the item icon cache, pictures written for people to look at).
#pragma once

#include <string>

#include "platform/render/picture.h"

// Writes an RGBA picture as a PNG, through a temporary file beside it, so a cut-off write never leaves a
// damaged file under `path`. False with the reason on failure.
bool SavePicturePng(const std::string& path, const Picture& picture, std::string* error);
// Reads a PNG or JPEG of at most `maxPixels` on each side; false with the reason when it is missing or
// damaged.
bool LoadPictureFile(const std::string& path, int maxPixels, Picture& picture, std::string* error);
