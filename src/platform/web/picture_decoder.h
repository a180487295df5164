// Turns downloaded bytes into RGBA pixels with SDL2_image: PNG and JPEG only, size checked before and after
// decoding so that a small file cannot unpack into a huge picture. Safe to call from worker threads.
#pragma once

#include <string>

#include "platform/web/web.h"

// Call once on the main thread before workers decode (loads the decoders of SDL2_image).
void InitPictureDecoding();
// Call on a worker thread before it ends: frees what SDL keeps per thread (its error text).
void EndPictureDecodingOnThread();
// The picture in `bytes`, or an error text when it is not a PNG or JPEG, is damaged, or is wider or higher
// than `maxPixels`.
PictureResult DecodePicture(const std::string& bytes, int maxPixels);
