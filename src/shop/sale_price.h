// What the shop may sell an item for, from its price-list entry (read by state/price_list.h): "0" is free,
// a positive price is sold, and anything else (an empty entry, a sign, spaces, a number past 32 bits, a
// zero not written "0") is a bad entry from the remote document whose item is never sold and never given
// away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole decimal number of digits only (no sign, no spaces) that fits a 32-bit signed integer.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

struct SalePrice {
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

  static SalePrice Read(std::string_view entry);
};
