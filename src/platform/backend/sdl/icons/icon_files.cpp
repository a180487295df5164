/*
 * Names icon cache folders after a 64-bit hash, writes and reads icon PNGs, and deletes folders
 * left by other hashes. Saving and loading return false on failure, with the reason in the
 * optional error text. Cleanup recognises folders by the 16-digit lowercase hex form the naming
 * produces, so both must change together.
 */
#include "platform/backend/sdl/icons/icon_files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/web/picture_decoder.h"

namespace fs = std::filesystem;

std::string IconCacheFolderName(uint64_t hash) {
  // Sixteen digits and the terminator; zero padding fixes the width, so 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool SaveIconPng(const std::string& path, const Picture& picture, std::string* error) {
  // The surface borrows the picture's pixels without copying them, so they must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width,
                                         picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Writing beside the target and renaming afterwards keeps an existing icon intact when the write
  // fails.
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

bool LoadIconPng(const std::string& path, int size, Picture& picture, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "no such file";
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  PictureResult decoded = DecodePicture(bytes.str(), size);
  if (!decoded.picture) {
    if (error) *error = decoded.error;
    return false;
  }
  if (decoded.picture->width != size || decoded.picture->height != size) {
    if (error) *error = "not " + std::to_string(size) + "x" + std::to_string(size);
    return false;
  }
  // Assigned only after every check, so a failed load leaves the caller's picture unchanged.
  picture = *decoded.picture;
  return true;
}

void RemoveStaleIconFolders(const std::string& cacheDir, const std::string& keep) {
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty range and nothing is deleted.
  for (const fs::directory_entry& entry : fs::directory_iterator(cacheDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == keep || name.size() != 16 || !entry.is_directory(ec)) continue;
    if (name.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
    fs::remove_all(entry.path(), ec);
  }
}
