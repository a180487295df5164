/*
 * Turns a category's stored price text into entries the shop can judge. LoadPriceList fetches and
 * splits it without checking anything; ReadPriceEntry then classifies one piece at a time, relying
 * on ParseWholeNumber for the digits. An entry starts as Bad and leaves that state only when a
 * check passes.
 */
#include "shop/price_list.h"

#include <limits>

#include "state/stored_keys.h"

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  // Ten digits cover the largest 32-bit value and keep the 64-bit sum from overflowing;
  // "2147483648" passes here but fails the range check.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::vector<std::string> SplitPriceList(std::string_view text) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      entries.emplace_back(text.substr(start));
      return entries;
    }
    entries.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

PriceEntry ReadPriceEntry(std::string_view text) {
  PriceEntry entry;
  entry.text = std::string(text);
  if (text == "0") {
    entry.kind = PriceEntry::Kind::Free;
    return entry;
  }
  // A lone "D" stays unmarked and fails as a number, while "12D" gives 12.
  entry.diamondMarked = text.size() >= 2 && text.back() == 'D';
  const std::string_view number = entry.diamondMarked ? text.substr(0, text.size() - 1) : text;
  const std::optional<int32_t> amount = ParseWholeNumber(number);
  // A zero that is not written "0" would sell the item for nothing.
  if (!amount || *amount == 0) return entry;
  entry.kind = PriceEntry::Kind::Priced;
  entry.amount = *amount;
  entry.shown = std::string(number);
  return entry;
}

std::vector<std::string> LoadPriceList(WardrobeCategory category) {
  return SplitPriceList(Keys::Price(category).Get());
}
