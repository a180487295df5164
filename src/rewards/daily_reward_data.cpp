/*
 * Turns the remote JSON text into the reward table, refusing it as a whole if one of the seven
 * cycle days is unusable. Parse checks the document from the outside in and leaves each amount to
 * ReadAmount; the result is built in a local table, so a failed call leaves the caller's table as
 * it was.
 */
#include "rewards/daily_reward_data.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

bool ReadAmount(const nlohmann::json& entry, const char* name, int32_t* out) {
  auto it = entry.find(name);
  if (it == entry.end() || !it->is_number_integer()) return false;
  // Unsigned values are compared as uint64_t first, because one above the int64_t range would
  // change its value if read as signed.
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  const int64_t v = it->get<int64_t>();
  if (v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

bool DailyRewardData::Parse(std::string_view text, DailyRewardData* out, std::string* error) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  auto list = doc.find("dailyreward");
  if (list == doc.end() || !list->is_array()) {
    *error = "no \"dailyreward\" list";
    return false;
  }
  if (list->size() < static_cast<size_t>(kCycleDays)) {
    *error = std::to_string(list->size()) + " days, fewer than 7";
    return false;
  }
  DailyRewardData data;
  for (size_t d = 0; d < list->size(); ++d) {
    Dailyreward reward;
    const nlohmann::json& entry = (*list)[d];
    const bool used = d < static_cast<size_t>(kCycleDays);
    if (!entry.is_object() || !ReadAmount(entry, "coin", &reward.coin) ||
        !ReadAmount(entry, "diamond", &reward.diamond)) {
      // A bad entry past day 6 is dropped without an error; days 0 to 6 keep their positions
      // because they come first.
      if (!used) continue;
      *error = "day " + std::to_string(d) + " has no whole \"coin\" and \"diamond\" amounts";
      return false;
    }
    data.dailyreward.push_back(reward);
  }
  *out = std::move(data);
  return true;
}
