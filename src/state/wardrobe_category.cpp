/*
 * Turns a category into its word by indexing one table with the enum value, and turns a word back
 * by trying the categories in order until one matches. The table must stay in the order of the
 * enum, since position alone ties a word to its category.
 */
#include "state/wardrobe_category.h"

namespace {
constexpr std::array<std::string_view, kWardrobeCategoryCount> kWords = {
    "Dress", "Top", "Bottom", "Hair", "Shoes", "Bag", "Earring", "Necklace", "Eye", "Bg"};
}  // namespace

std::string_view CategoryWord(WardrobeCategory category) {
  return kWords[CategoryIndex(category)];
}

std::string_view TargetWord(WardrobeCategory category) {
  return category == WardrobeCategory::Eye ? std::string_view("Goggles") : CategoryWord(category);
}

std::optional<WardrobeCategory> CategoryFromWord(std::string_view word) {
  for (WardrobeCategory c : kWardrobeCategories)
    if (CategoryWord(c) == word) return c;
  return std::nullopt;
}

std::optional<WardrobeCategory> CategoryFromTargetWord(std::string_view word) {
  // Matches against TargetWord, so "Goggles" gives Eye while "Eye" itself gives nothing.
  for (WardrobeCategory c : kWardrobeCategories)
    if (TargetWord(c) == word) return c;
  return std::nullopt;
}

bool HasHolder(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
    case WardrobeCategory::Top:
    case WardrobeCategory::Bottom:
    case WardrobeCategory::Hair:
    case WardrobeCategory::Shoes:
    case WardrobeCategory::Eye:
      return true;
    default:
      return false;
  }
}
