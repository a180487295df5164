/*
 * Works out default video counts. DefaultVideoCount returns a diamond price unchanged and sends a
 * coin price to one of two rules. Each adds one to the whole thousands unless a fixed position in
 * FormatOneDecimal's text holds '0', so changing that format changes the counts.
 */
#include "shop/video_count.h"

std::string FormatOneDecimal(int64_t tenths) {
  const bool negative = tenths < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
  std::string whole = std::to_string(magnitude / 10);
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
    whole.insert(static_cast<size_t>(at), ",");
  return (negative ? "-" : "") + whole + "." + std::to_string(magnitude % 10);
}

// Both rules read one character of the formatted count, as the counts were first worked out on screen.
int32_t VideosForShortBalance(int32_t price) {
  const int64_t p = price;
  // Rounds to tenths of a thousand: 1500 gives "1.5" and 2 videos, 10000 gives "10.0", whose third
  // character is the point, and 11.
  const std::string text = FormatOneDecimal((p + 50) / 100);
  const int32_t thousands = static_cast<int32_t>(p / 1000);
  return text.size() > 2 && text[2] == '0' ? thousands : thousands + 1;
}

int32_t VideosForSufficientBalance(int32_t price) {
  const int32_t thousands = price / 1000;
  // 1000 gives "1.0" and 2 videos; 10000 gives "10.0" and 10.
  const std::string text = FormatOneDecimal(static_cast<int64_t>(thousands) * 10);
  return text.size() > 1 && text[1] == '0' ? thousands : thousands + 1;
}

int32_t DefaultVideoCount(int32_t price, bool forDiamonds, bool balanceCovers) {
  if (forDiamonds) return price;
  return balanceCovers ? VideosForSufficientBalance(price) : VideosForShortBalance(price);
}
