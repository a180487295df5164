// Balance arithmetic that stops at the bounds of a 32-bit signed integer instead of overflowing: a wallet
// near its bound keeps the bound rather than wrapping round to the opposite sign.
#pragma once

#include <cstdint>
#include <limits>

// a + b, held at INT32_MIN / INT32_MAX.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

// a - b, held at INT32_MIN / INT32_MAX.
inline int32_t SaturatingSub(int32_t a, int32_t b) {
  int32_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}
