// Pictures kept as PNG files (the item icon cache, pictures written for people to look at).
#pragma once

#include <string>

#include "platform/data/replace_file.h"
#include "platform/render/picture.h"

// Writes an RGBA picture as a PNG that replaces `path` whole (see platform/data/replace_file.h), so a
// cut-off write never leaves a damaged file there. False with the reason on failure: the picture is empty or
// does not match its size, or the file cannot be written. Safe on worker threads.
bool SavePicturePng(const std::string& path, const Picture& picture, std::string* error,
                    ReplaceOptions options = {});
// Called by a worker thread that wrote PNG files, as it ends: SDL keeps the last error of every thread that
// hit one, and frees it by itself only for the threads it started.
void EndPngWritingOnThread();
// Reads a PNG or JPEG of at most `maxPixels` on each side; false with the reason when it is missing or
// damaged.
bool LoadPictureFile(const std::string& path, int maxPixels, Picture& picture, std::string* error);
