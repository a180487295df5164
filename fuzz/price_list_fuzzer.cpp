// The price-list reader: a stored list splits into entries that join back to the same text, and an entry
// is sold only when it reads as a price; nothing but "0" is free.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/price_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  const std::vector<std::string> entries = PriceList::Split(text);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) joined += ',';
    joined += entries[i];
    const ItemPrice price = ItemPrice::Read(entries[i]);
    if (price.entry != entries[i]) __builtin_trap();
    if (price.amount < 0 || (!price.valid && price.amount != 0)) __builtin_trap();
    if (price.IsFree() && !(price.valid && price.amount == 0 && !price.InDiamonds())) __builtin_trap();
    // A diamond price's label never shows its "D", and a coin price is digits only.
    if (price.InDiamonds() && price.label.find('D') != std::string::npos) __builtin_trap();
    if (price.valid && !price.InDiamonds() &&
        price.entry.find_first_not_of("0123456789") != std::string::npos)
      __builtin_trap();
  }
  if (joined != text) __builtin_trap();
  return 0;
}
