// How many rewarded videos unlock a locked item while no count is stored for it yet. A diamond price costs
// one video per diamond; a coin price counts by thousands, with a rule for a short balance (rule A) and
// one for a sufficient balance (rule B) that round differently (1000 coins: 1 video when short, 2 when
// the player could pay).
#pragma once

#include <cstdint>
#include <string>

// `tenths` / 10 with exactly one decimal place and thousands grouped by commas ("1,234.5", "2.0").
std::string FormatOneDecimal(int64_t tenths);
// Rule A: a coin price the balance does not cover.
int32_t VideosForShortBalance(int32_t price);
// Rule B: a coin price the balance covers.
int32_t VideosForSufficientBalance(int32_t price);
// The default count of a price sold for coins (by the balance) or for diamonds (the price itself).
int32_t DefaultVideoCount(int32_t price, bool forDiamonds, bool balanceCovers);
