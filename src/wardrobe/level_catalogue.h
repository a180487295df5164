// The 80 levels as data (content/levels.json): eight level categories of ten levels, each level with its
// coin and diamond reward and the four items of its target look, named by target word and item index.
// The reader checks that every look can be worn (one item per category, never a dress with a top or a
// bottom, only the six holder categories); a missing or malformed document gives an error text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/wardrobe_category.h"

struct ArtCatalogue;

struct LevelTarget {
  WardrobeCategory category = WardrobeCategory::Dress;
  int32_t index = 0;
};

struct LevelEntry {
  std::string name;
  int32_t coin = 0;
  int32_t diamond = 0;
  std::array<LevelTarget, 4> targets;
};

struct LevelCategoryEntry {
  std::string name;
  std::vector<LevelEntry> levels;
};

struct LevelCatalogue {
  static constexpr int kCategories = 8;
  static constexpr int kLevelsPerCategory = 10;
  static constexpr int kTargets = 4;

  std::vector<LevelCategoryEntry> categories;

  // Reads a document; on failure `error` says which level is wrong and the result is empty.
  static LevelCatalogue Parse(std::string_view text, std::string* error);
  static LevelCatalogue Load(const std::string& path, std::string* error);
  // content/levels.json in the installed content folder.
  static std::string DefaultPath();
  // Whether every target names an item that `wardrobe` has; the first one that does not in `error`.
  bool CheckItemsExist(const ArtCatalogue& wardrobe, std::string* error) const;
};
