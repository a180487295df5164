// Reading a category's price list: the comma-separated text stored under the category word + "_Price",
// one entry per item. An entry is "0" (free), a whole decimal number (a coin-marked price) or a whole
// decimal number followed by "D" (a diamond-marked price). The lists come from the remote document, so
// anything else (an empty entry, a sign, spaces, a number past 32 bits, a zero written as "00") is a bad
// entry: its item is never sold and never given away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/wardrobe_category.h"

// A whole decimal number of digits only (no sign, no spaces) that fits a 32-bit signed integer.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

struct PriceEntry {
  enum class Kind { Free, Priced, Bad };
  Kind kind = Kind::Bad;
  // The entry as stored.
  std::string text;
  // The price (Priced only).
  int32_t amount = 0;
  // The tag shows the diamond icon: at least two characters and the last one "D".
  bool diamondMarked = false;
  // What the tag's label shows: the entry with its "D" removed (Priced only).
  std::string shown;

  // The purchase currency follows the amount alone: below 15 diamonds, from 15 on coins.
  bool SoldForDiamonds() const { return amount < 15; }
};

// Splits at every comma; an empty text gives one empty entry. Nothing is trimmed.
std::vector<std::string> SplitPriceList(std::string_view text);
// Classifies one entry.
PriceEntry ReadPriceEntry(std::string_view text);
// The category's stored list split into entries (the one place the shop reads a list from the store).
std::vector<std::string> LoadPriceList(WardrobeCategory category);
