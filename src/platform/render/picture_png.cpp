#include "platform/render/picture_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/web/picture_decoder.h"

namespace fs = std::filesystem;

bool SavePicturePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) {
    if (error) *error = "the picture's size does not match its pixels";
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const std::string temporary = path + ".part";
  const bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    if (error) *error = IMG_GetError();
    return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    if (error) *error = ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

bool LoadPictureFile(const std::string& path, int maxPixels, Picture& picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "no such file";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  PictureResult decoded = DecodePicture(bytes.str(), maxPixels);
  if (!decoded.picture) {
    if (error) *error = decoded.error;
    return false;
  }
  picture = *decoded.picture;
  return true;
}
