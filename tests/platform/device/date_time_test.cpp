// Dates as the game stores them: calendar arithmetic and the en-US general form.
#include <gtest/gtest.h>

#include "platform/device/date_time.h"

namespace {

TEST(DateTimeTest, FormatsAndParsesTheUsGeneralForm) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* text;
  };
  const Case cases[] = {
      {2024, 12, 17, 17, 35, 7, "12/17/2024 5:35:07 PM"},
      {2024, 1, 1, 0, 0, 0, "1/1/2024 12:00:00 AM"},
      {2024, 1, 1, 12, 0, 0, "1/1/2024 12:00:00 PM"},
      {2023, 12, 31, 23, 59, 59, "12/31/2023 11:59:59 PM"},
      {2024, 2, 29, 1, 2, 3, "2/29/2024 1:02:03 AM"},
      {2000, 2, 29, 11, 0, 0, "2/29/2000 11:00:00 AM"},
      {1, 1, 1, 0, 0, 0, "1/1/0001 12:00:00 AM"},
      {9999, 12, 31, 23, 59, 59, "12/31/9999 11:59:59 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.FormatUs(), c.text);
    const std::optional<DateTime> parsed = DateTime::ParseUs(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, t);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
  }
  EXPECT_EQ(DateTime::FromParts(1, 1, 1, 0, 0, 0).seconds, 0);
  EXPECT_EQ(DateTime::ParseUs("01/05/2024 09:05:00 AM"), DateTime::FromParts(2024, 1, 5, 9, 5, 0))
      << "two-digit month, day and hour with a leading zero are read too";
}

TEST(DateTimeTest, RejectsEverythingElse) {
  const char* rejected[] = {
      "",
      "12/17/2024 5:35:07",      // no AM/PM
      "12/17/2024 5:35:07 pm",   // lower case
      "12/17/2024 5:35:07 PM ",  // trailing space
      " 12/17/2024 5:35:07 PM",  // leading space
      "12/17/2024  5:35:07 PM",  // two spaces
      "12/17/2024 17:35:07",     // 24-hour clock
      "12/17/2024 5:35 PM",      // no seconds
      "12/17/2024 5:5:07 PM",    // one-digit minutes
      "12/17/2024 5:35:7 PM",    // one-digit seconds
      "12/17/24 5:35:07 PM",     // two-digit year
      "12/17/02024 5:35:07 PM",  // five-digit year
      "123/1/2024 5:35:07 PM",   // three-digit month
      "2024-12-17 5:35:07 PM",   // another order
      "12.17.2024 5:35:07 PM",
      "13/1/2024 1:00:00 AM",
      "0/1/2024 1:00:00 AM",
      "1/0/2024 1:00:00 AM",
      "1/32/2024 1:00:00 AM",
      "4/31/2024 1:00:00 AM",
      "2/30/2024 1:00:00 AM",
      "2/29/2023 1:00:00 AM",  // not a leap year
      "2/29/1900 1:00:00 AM",  // century, not a leap year
      "1/1/0000 1:00:00 AM",   // before year 1
      "1/1/2024 0:00:00 AM",
      "1/1/2024 13:00:00 PM",
      "1/1/2024 1:60:00 AM",
      "1/1/2024 1:00:60 AM",
      "1/1/2024 1:00:00 AMX",
      "+1/1/2024 1:00:00 AM",
      "1/1/2024 1:00:00 \xC2\xA0PM",
  };
  for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseUs(text).has_value()) << "'" << text << "'";
  EXPECT_FALSE(DateTime::ParseUs(std::string_view("1/1/2024 1:00:00 AM\0", 20)).has_value());
}

TEST(DateTimeTest, EveryDayFromYear1To9999FollowsTheCalendar) {
  // Walks the whole range day by day: each day is 86400 s after the previous one, and its parts step
  // through the calendar (leap years included) exactly as a calendar does.
  int y = 1, m = 1, d = 1;
  const int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t expected = 0;
  while (y <= 9999) {
    const DateTime t = DateTime::FromParts(y, m, d, 0, 0, 0);
    ASSERT_EQ(t.seconds, expected) << y << "-" << m << "-" << d;
    ASSERT_EQ(t.Year(), y);
    ASSERT_EQ(t.Month(), m);
    ASSERT_EQ(t.Day(), d);
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int monthDays = m == 2 && leap ? 29 : daysIn[m - 1];
    if (++d > monthDays) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    expected += 86400;
  }
}

TEST(DateTimeTest, DifferencesAreInSeconds) {
  const DateTime shown = *DateTime::ParseUs("12/17/2024 5:35:07 PM");
  EXPECT_EQ(*DateTime::ParseUs("12/18/2024 5:35:07 PM") - shown, 86400);
  EXPECT_EQ(*DateTime::ParseUs("12/18/2024 5:34:07 PM") - shown, 86400 - 60);
  EXPECT_EQ(shown.AddSeconds(86400).FormatUs(), "12/18/2024 5:35:07 PM");
  EXPECT_EQ(DateTime::FromParts(2025, 1, 1, 0, 0, 0) - DateTime::FromParts(2024, 1, 1, 0, 0, 0), 366 * 86400);
  EXPECT_EQ(DateTime::FromParts(2024, 3, 1, 0, 0, 0).AddSeconds(-1).FormatUs(), "2/29/2024 11:59:59 PM");
}

}  // namespace
