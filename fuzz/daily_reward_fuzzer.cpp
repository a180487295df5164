// The daily reward table reader: any bytes give a table of at least a week of amounts within 32 bits, or
// a reason; never an exception, never a negative reward.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rewards/daily_reward_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DailyRewardData table;
  std::string error;
  if (DailyRewardData::Parse(text, &table, &error)) {
    if (table.dailyreward.size() < DailyRewardData::kCycleDays) __builtin_trap();
    for (int d = 0; d < DailyRewardData::kCycleDays; ++d)
      if (table.dailyreward[d].coin < 0 || table.dailyreward[d].diamond < 0) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
