/*
 * Wraps the pixels in a Picture, copying them, and hands it to SavePicturePng; the caller's error
 * string is touched only on failure.
 */
#include "platform/backend/sdl/world/rgba_png.h"

#include "platform/render/picture_png.h"

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgba = rgba;
  std::string reason;
  const bool ok = SavePicturePng(path, picture, &reason);
  if (!ok && error) *error = reason;
  return ok;
}
