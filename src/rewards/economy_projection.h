// What a player who completes every level with a perfect look and never watches a video has earned by
// each level, from the level rewards and the daily bonus, against what the whole wardrobe costs. Prices
// are counted in the currency they are sold for (an amount below 15 in diamonds, from 15 on in coins).
// The designers' check on the bundled prices, and the numbers behind the economy plot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wardrobe/level_catalogue.h"

struct EconomyPoint {
  int level = 0;  // levels completed
  int64_t coins = 0;
  int64_t diamonds = 0;
};

struct EconomyProjection {
  // The wardrobe's price in coins and in diamonds (free items and bad entries count nothing).
  int64_t wardrobeCoins = 0;
  int64_t wardrobeDiamonds = 0;
  // Earned after each level, levels 1 to 80.
  std::vector<EconomyPoint> byLevel;
  int levelsPerDay = 0;
  // The daily bonus's part of the last point.
  int64_t bonusCoins = 0;
  int64_t bonusDiamonds = 0;

  // What share (0 to 1) of the wardrobe's coin and diamond prices the earnings by `level` cover.
  double CoinShare(int level) const;
  double DiamondShare(int level) const;
};

// Reads the remote configuration document (its "_Price" lists and its "dailyReward" table) and projects
// the earnings of `levels` at `levelsPerDay` levels a day; the daily bonus first comes on the second day
// (the first run only notes the date). False with the reason in `error` for a document it cannot read.
bool ProjectEconomy(const LevelCatalogue& levels, std::string_view remoteConfig, int levelsPerDay,
                    EconomyProjection* out, std::string* error);
