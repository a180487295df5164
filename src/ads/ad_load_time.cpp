/*
 * Trims the text, checks its characters by hand and only then converts it, so that every refusal
 * ends at the same log line and default.
 */
#include "ads/ad_load_time.h"

#include <charconv>
#include <cmath>

#include "platform/log/log.h"

float ParseAdLoadTime(const std::string& text, const std::string& key) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  std::string_view t =
      begin == std::string::npos ? std::string_view() : std::string_view(text).substr(begin, end - begin + 1);
  // Only plain decimals: no sign, no exponent, no "inf" or "nan".
  bool plain = !t.empty() && t.front() != '.' && t.back() != '.';
  int dots = 0;
  for (char c : t) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      plain = false;
  }
  float seconds = 0;
  if (plain && dots <= 1) {
    // The whole text must be consumed and fit a float: "12.5" gives 12.5, while "1.2.3" never gets
    // here and a number too large is refused.
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), seconds, std::chars_format::fixed);
    if (ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(seconds)) return seconds;
  }
  Log::Write("\"" + key + "\" holds '" + text +
             "', not a decimal number of seconds; failed ad loads are retried every 30 seconds");
  return kDefaultAdLoadTime;
}
