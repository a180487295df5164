/*
 * Reads price lists from the store, splits them and parses single entries. Refresh also keeps the
 * split list in PlayerData, while Stored leaves that record untouched.
 */
#include "state/price_list.h"

#include <charconv>

#include "state/player_data.h"
#include "state/stored_keys.h"

ItemPrice ItemPrice::Read(std::string_view entry) {
  ItemPrice price;
  price.entry = std::string(entry);
  price.label = price.entry;
  std::string_view digits = entry;
  // A lone "D" is too short for this branch, so it stays in coins and fails the digit test below.
  if (entry.size() >= 2 && entry.back() == 'D') {
    price.currency = PriceCurrency::Diamonds;
    std::erase(price.label, 'D');
    digits.remove_suffix(1);
  }
  // The empty test must precede front(). Requiring a digit also stops "-0", which from_chars would
  // accept as 0.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return price;
  int32_t amount = 0;
  // Parsing must use up the text: "12x" stops early and "2147483648" is out of range, so both stay
  // invalid with amount 0.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
  if (error != std::errc() || end != digits.data() + digits.size() || amount < 0) return price;
  price.amount = amount;
  price.valid = true;
  return price;
}

std::vector<std::string> PriceList::Split(std::string_view text) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      entries.emplace_back(text.substr(start));
      return entries;
    }
    entries.emplace_back(text.substr(start, comma - start));
    // For "0,500,5D" start goes 0, 2, 6; after a trailing comma it equals the size, giving a last
    // empty entry.
    start = comma + 1;
  }
}

std::vector<std::string> PriceList::Stored(WardrobeCategory category) {
  return Split(Keys::Price(category).Get());
}

const std::vector<std::string>& PriceList::Refresh(WardrobeCategory category) {
  std::vector<std::string>& list = PlayerData::Price(category);
  list = Stored(category);
  return list;
}

bool PriceList::IsOwned(WardrobeCategory category, int32_t index, std::string_view entry) {
  // With nothing stored the entry itself is compared, so an item priced "0" counts as owned from
  // the start.
  return Keys::ItemOwned(category, index, std::string(entry)).Get() == "0";
}
