/*
 * Saves a picture as a PNG under a temporary name and renames it into place only once it is
 * complete.
 */
#include "platform/capture/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

// The buffer must hold exactly four bytes a pixel, so a 2 x 3 picture needs 24.
bool WritePngFile(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
    *error = "the picture's size does not match its pixels";
    return false;
  }
  // The surface borrows the picture's pixels instead of copying them, so the picture has to
  // outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    *error = SDL_GetError();
    return false;
  }
  const std::string aside = path + ".part";
  const bool written = IMG_SavePNG(surface, aside.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!written) {
    *error = std::string("cannot write ") + aside + ": " + IMG_GetError();
    std::remove(aside.c_str());
    return false;
  }
  if (std::rename(aside.c_str(), path.c_str()) != 0) {
    *error = "cannot put the picture at " + path;
    std::remove(aside.c_str());
    return false;
  }
  return true;
}

void EndPngWritingOnThread() {
  SDL_TLSCleanup();
}
