// The daily reward table of the remote document ("dailyReward"): {"dailyreward": [{"coin": 100,
// "diamond": 1}, ...]}, entry d being the reward of cycle day d. The cycle uses days 0 to 6.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Dailyreward {
  int32_t coin = 0;
  int32_t diamond = 0;
};

struct DailyRewardData {
  static constexpr int kCycleDays = 7;

  std::vector<Dailyreward> dailyreward;

  // Reads the table; false with the reason in `error` unless it is an object whose "dailyreward" holds at
  // least seven entries, each with whole "coin" and "diamond" numbers from 0 to 2^31 - 1 (later entries are
  // never used and not checked).
  static bool Parse(std::string_view text, DailyRewardData* out, std::string* error);
};
