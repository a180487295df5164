// The icon cache on disk: one folder per content hash, one PNG per icon name.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/picture.h"

// The cache folder's name for a content hash: 16 lower-case hex digits.
std::string IconCacheFolderName(uint64_t hash);
// Writes an icon as a PNG (through a temporary file, so a cut-off write leaves no damaged file). False
// with the reason on failure.
bool SaveIconPng(const std::string& path, const Picture& picture, std::string* error);
// Reads a PNG written by SaveIconPng; false (with the reason) when it is missing, damaged or not
// `size` x `size`.
bool LoadIconPng(const std::string& path, int size, Picture& picture, std::string* error);
// Removes the folders under `cacheDir` that are named like cache folders, except `keep`.
void RemoveStaleIconFolders(const std::string& cacheDir, const std::string& keep);
