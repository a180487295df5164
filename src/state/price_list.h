// The price lists of the wardrobe's items as the store keeps them: under "<Category>_Price" a
// comma-separated text, one entry per item in item-index order ("0,500,5D"). An entry is "0" (free), a
// decimal integer (coins) or a decimal integer followed by "D" (diamonds; only when it has at least two
// characters). Price tags, the item shops and the dress tags read them through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/wardrobe_category.h"

enum class PriceCurrency { Coins, Diamonds };

// One entry of a price list, read.
struct ItemPrice {
  std::string entry;                            // as stored
  PriceCurrency currency = PriceCurrency::Coins;
  // The text a tag shows: the entry, with every "D" removed for a diamond price.
  std::string label;
  // The numeric price; 0 for a free item and for an entry that is not a price.
  int32_t amount = 0;
  // The entry is "0", a decimal integer, or one followed by "D", within 32 bits. Anything else (an empty
  // entry, "abc", "D", a sign, an overflow) is painted as it stands but must not be sold: nothing is free
  // by mistake.
  bool valid = false;

  bool IsFree() const { return entry == "0"; }
  bool InDiamonds() const { return currency == PriceCurrency::Diamonds; }

  static ItemPrice Read(std::string_view entry);
};

class PriceList {
 public:
  // Splits a list at every comma, keeping spaces and empty entries; an empty text is one empty entry.
  static std::vector<std::string> Split(std::string_view text);
  // The category's stored list (an empty text when absent), split.
  static std::vector<std::string> Stored(WardrobeCategory category);
  // Rereads the category's stored list into its PlayerData price list (PlayerData::Price); that list.
  static const std::vector<std::string>& Refresh(WardrobeCategory category);
  // Item `index` of the category is owned: its "<Category>_Item<index>" text, with `entry` as the
  // default, is "0".
  static bool IsOwned(WardrobeCategory category, int32_t index, std::string_view entry);
};
