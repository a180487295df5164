// Calendar arithmetic on a day count (proleptic Gregorian, after H. Hinnant's days-from-civil) and the
// en-US general date form the game stores its dates in.
#include "platform/device/date_time.h"

#include <cstdio>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 0001-01-01 to 1970-01-01, the epoch of the arithmetic below.
constexpr int64_t kDaysTo1970 = 719162;

// Days since 1970-01-01 of a civil date; month 1-12.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year: January 1970 belongs
  // to year 1969 here.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1 and
  // yoe 399, keeping yoe in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, 0 for 1 March. 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01.
  // For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, using the same eras and March-based years.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. Day 1460 is the 29 February ending year 3:
  // (1460 - 1) / 365 = 3, where a plain division would give 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 0..9 become 3..12 and 10..11 become 1..2; those last two
  // belong to the next civil year, added back below.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Rounds toward negative infinity, so times before the epoch fall in the right day: FloorDiv(-1,
// 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1-12, since it indexes the table.
int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads minDigits..maxDigits decimal digits at `pos`; false when there are fewer than minDigits.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  int value = 0;
  int digits = 0;
  while (digits < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  out = value;
  return digits >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

// 0001-01-01 00:00:00 gives 0 seconds. The parts are not checked here; ParseUs checks its own
// before calling.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  return DateTime{days * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second};
}

std::optional<DateTime> DateTime::ParseUs(std::string_view text) {
  size_t pos = 0;
  int month, day, year, hour, minute, second;
  if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/')) return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, day) || !Expect(text, pos, '/')) return std::nullopt;
  if (!ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ')) return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':')) return std::nullopt;
  if (!ReadNumber(text, pos, 2, 2, minute) || !Expect(text, pos, ':')) return std::nullopt;
  if (!ReadNumber(text, pos, 2, 2, second) || !Expect(text, pos, ' ')) return std::nullopt;
  // The whole remainder is compared, so trailing text after AM or PM is refused.
  const std::string_view meridiem = text.substr(pos);
  if (meridiem != "AM" && meridiem != "PM") return std::nullopt;
  // The month range is tested before DaysInMonth uses it as an index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 1 || hour > 12 || minute > 59 || second > 59) return std::nullopt;
  // 12 counts as 0 before the PM half is added: 12 AM is 0, 12 PM is 12, 5 PM is 17.
  const int hour24 = hour % 12 + (meridiem == "PM" ? 12 : 0);
  return FromParts(year, month, day, hour24, minute, second);
}

std::string DateTime::FormatUs() const {
  const int hour12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", Month(), Day(), Year(), hour12, Minute(),
                Second(), Hour() < 12 ? "AM" : "PM");
  return buffer;
}

int DateTime::Year() const {
  return static_cast<int>(CivilFromDays(FloorDiv(seconds, kSecondsPerDay) - kDaysTo1970).year);
}
int DateTime::Month() const {
  return CivilFromDays(FloorDiv(seconds, kSecondsPerDay) - kDaysTo1970).month;
}
int DateTime::Day() const {
  return CivilFromDays(FloorDiv(seconds, kSecondsPerDay) - kDaysTo1970).day;
}
// Subtracting the floored day start leaves 0..86399 even for negative times: -1 second gives
// 86399, hour 23.
int DateTime::Hour() const {
  return static_cast<int>((seconds - FloorDiv(seconds, kSecondsPerDay) * kSecondsPerDay) / 3600);
}
int DateTime::Minute() const {
  return static_cast<int>((seconds - FloorDiv(seconds, 3600) * 3600) / 60);
}
int DateTime::Second() const {
  return static_cast<int>(seconds - FloorDiv(seconds, 60) * 60);
}
