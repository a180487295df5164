// The ten wardrobe categories in the game's fixed order, and the words that name them in stored keys,
// record fields, icon names and target looks.
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class WardrobeCategory { Dress, Top, Bottom, Hair, Shoes, Bag, Earring, Necklace, Eye, Bg };

inline constexpr int kWardrobeCategoryCount = 10;

// Every category, in order (Dress first, Bg last).
inline constexpr std::array<WardrobeCategory, kWardrobeCategoryCount> kWardrobeCategories = {
    WardrobeCategory::Dress, WardrobeCategory::Top, WardrobeCategory::Bottom,  WardrobeCategory::Hair,
    WardrobeCategory::Shoes, WardrobeCategory::Bag, WardrobeCategory::Earring, WardrobeCategory::Necklace,
    WardrobeCategory::Eye,   WardrobeCategory::Bg};

// The category word that begins its stored keys and record fields: "Dress" ... "Eye", "Bg".
std::string_view CategoryWord(WardrobeCategory category);
// The word of target looks and icon names: "Goggles" for Eye, the category word for the others.
std::string_view TargetWord(WardrobeCategory category);
// The category of a category word; nothing for any other text (exact, case-sensitive).
std::optional<WardrobeCategory> CategoryFromWord(std::string_view word);
// The category of a target-look word ("Goggles" for Eye); nothing for any other text.
std::optional<WardrobeCategory> CategoryFromTargetWord(std::string_view word);
// Whether the category has an item holder on the doll (Dress, Top, Bottom, Hair, Shoes, Eye).
bool HasHolder(WardrobeCategory category);
// Position of the category in the fixed order (0 for Dress ... 9 for Bg).
inline int CategoryIndex(WardrobeCategory category) {
  return static_cast<int>(category);
}
