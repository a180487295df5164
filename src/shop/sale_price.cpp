/*
 * Narrows an already parsed price entry to what may be sold. ItemPrice does the parsing for Read,
 * which copies the text and diamond mark first, so a Bad result still carries them. Amount and
 * label are filled only for a positive price.
 */
#include "shop/sale_price.h"

#include <limits>

#include "state/price_list.h"

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Ten digits can still exceed 32 bits, as 9999999999 does.
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

SalePrice SalePrice::Read(std::string_view entry) {
  const ItemPrice price = ItemPrice::Read(entry);
  SalePrice sale;
  sale.text = price.entry;
  sale.diamondMarked = price.InDiamonds();
  if (price.IsFree()) {
    sale.kind = Kind::Free;
    return sale;
  }
  // A zero that is not written "0" ("00", "0D") would sell the item for nothing.
  if (!price.valid || price.amount <= 0) return sale;
  sale.kind = Kind::Priced;
  sale.amount = price.amount;
  sale.shown = price.label;
  return sale;
}
