// PNG files of pictures: written through SDL2_image's PNG writer, beside the target and then renamed over
// it, so a reader never sees half a picture. Safe on worker threads.
#pragma once

#include <string>

#include "platform/render/picture.h"

// False with the reason in `error` when the picture is empty or does not match its size, or the file cannot
// be written; a file already at `path` is replaced.
bool WritePngFile(const std::string& path, const Picture& picture, std::string* error);
// Called by a worker thread that wrote PNG files, as it ends: SDL keeps the last error of every thread that
// hit one, and frees it by itself only for the threads it started.
void EndPngWritingOnThread();
