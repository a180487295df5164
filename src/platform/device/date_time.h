// Local date and time to the second, as the game stores it ("12/17/2024 5:35:07 PM").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  // Seconds since 0001-01-01 00:00:00 local time, proleptic Gregorian calendar.
  int64_t seconds = 0;

  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
  // Parses the en-US general form "M/d/yyyy h:mm:ss AM|PM"; nothing for anything else.
  static std::optional<DateTime> ParseUs(std::string_view text);
  // The en-US general form, for example "12/17/2024 5:35:07 PM".
  std::string FormatUs() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  DateTime AddSeconds(int64_t s) const { return DateTime{seconds + s}; }
  friend int64_t operator-(DateTime a, DateTime b) { return a.seconds - b.seconds; }
  friend bool operator==(DateTime a, DateTime b) = default;
};
