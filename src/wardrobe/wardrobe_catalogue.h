// The wardrobe catalogue as the scene assembler reads it (content/wardrobe.json): the dolls and, for each of
// the ten categories in the game's order, its items with their names. Each item's `look` stays a JSON
// object for the art generators. A missing or malformed document gives an error text, never a throw.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/wardrobe_category.h"

struct WardrobeItem {
  std::string name;
  nlohmann::json look;  // an object: the parameters that generate the item's look
};

struct WardrobeDoll {
  std::string name;
  nlohmann::json colours;  // the doll's entry as written (skin, hair, eyes, lips)
};

struct WardrobeCatalogue {
  std::vector<WardrobeDoll> dolls;
  // Indexed by CategoryIndex(category).
  std::array<std::vector<WardrobeItem>, kWardrobeCategoryCount> categories;

  const std::vector<WardrobeItem>& Items(WardrobeCategory category) const {
    return categories[static_cast<size_t>(CategoryIndex(category))];
  }
  int ItemCount(WardrobeCategory category) const { return static_cast<int>(Items(category).size()); }

  // Reads a document; on failure `error` says where it is wrong and the result is empty.
  static WardrobeCatalogue Parse(std::string_view text, std::string* error);
  // Reads the file at `path`; a missing or unreadable file is an error like a malformed one.
  static WardrobeCatalogue Load(const std::string& path, std::string* error);
  // content/wardrobe.json in the installed content folder.
  static std::string DefaultPath();
  // The catalogue at DefaultPath(), read once and kept while the file stays the same (every scene load
  // asks for it; only the first, or one after the file changed, reads it). `error` as for Load.
  static const WardrobeCatalogue& Shared(std::string* error);
};
