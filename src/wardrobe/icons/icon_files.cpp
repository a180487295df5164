#include "wardrobe/icons/icon_files.h"

#include <cstdio>
#include <filesystem>

#include "platform/render/picture_png.h"

namespace fs = std::filesystem;

std::string IconCacheFolderName(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool SaveIconPng(const std::string& path, const Picture& picture, std::string* error) {
  // The cache checks each icon it reads and paints one again when it cannot read it, so it is not flushed
  // to the disk icon by icon (several milliseconds each, on the first launch's frames).
  return SavePicturePng(path, picture, error, {.flush = false});
}

bool LoadIconPng(const std::string& path, int size, Picture& picture, std::string* error) {
  Picture loaded;
  if (!LoadPictureFile(path, size, loaded, error)) return false;
  if (loaded.width != size || loaded.height != size) {
    if (error) *error = "not " + std::to_string(size) + "x" + std::to_string(size);
    return false;
  }
  picture = std::move(loaded);
  return true;
}

void RemoveStaleIconFolders(const std::string& cacheDir, const std::string& keep) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(cacheDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == keep || name.size() != 16 || !entry.is_directory(ec)) continue;
    if (name.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
    fs::remove_all(entry.path(), ec);
  }
}
