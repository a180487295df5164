// Device services: the link gate, the fake device the driver runs on, and the real device's randomness.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "platform/device/fake_device.h"
#include "platform/device/system_device.h"
#include "platform/log/log.h"

namespace {

// Checks which web addresses may be opened, then the two devices that apply this rule. The fake
// device has a clock moved by hand, a seeded random sequence with a queue of forced integers, and
// a list of opened addresses, so its results can be compared exactly. The real device is checked
// by bounds, by reseeding and against the system clock. Both report refused links through the
// shared log, so those tests note the log position first and read only what follows it.
TEST(CheckOpenableUrlTest, AllowsOnlyPlainWebAddresses) {
  const std::string longest = "https://example.com/" + std::string(2048 - 20, 'a');
  ASSERT_EQ(longest.size(), 2048u);
  // Scheme and host may be in any case, and user info, a port, a bracketed IPv6 host and bytes
  // above ASCII are all accepted.
  const std::string allowed[] = {
      "https://play.google.com/store/apps/details?id=org.velvetine.dressup",
      "http://example.com",
      "HTTPS://Example.COM/Path#frag",
      "hTtP://user:pw@host:8080/x?y=1",
      "https://[2001:db8::1]:443/",
      "https://xn--bcher-kva.example/caf\xC3\xA9",
      longest,
  };
  // CheckOpenableUrl returns the reason for refusing, so an empty string means the address may be
  // opened.
  for (const std::string& url : allowed) EXPECT_EQ(CheckOpenableUrl(url), "") << url;

  // These fail for length, a missing or different scheme, a leading dash, a space or control byte,
  // or an empty host. The entry with a zero byte gives its length, 20 + 2 = 22, because a plain
  // literal would end at the zero and become an allowed address.
  const std::string refused[] = {
      "",
      longest + "a",
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "market://details?id=x",
      "httpx://example.com",
      "//example.com/path",
      "example.com",
      "-https://example.com",
      "--help",
      "https://exa mple.com",
      "https://example.com/\n",
      "https://example.com/\t",
      "https://example.com/\x7f",
      std::string("https://example.com/\0x", 22),
      "https://",
      "https:///path",
      "https://user@/path",
      "https://:443/",
  };
  for (const std::string& url : refused) EXPECT_NE(CheckOpenableUrl(url), "") << "'" << url << "'";
}

TEST(FakeDeviceTest, OpensOnlyAllowedAddressesAndLogsRefusals) {
  FakeDevice device;
  uint64_t since = Log::NextSequence();
  EXPECT_TRUE(device.OpenUrl("https://example.com/more"));
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(device.OpenUrl("-http://x"));
  EXPECT_TRUE(device.OpenUrl("http://example.com/privacy"));
  // Only the addresses that passed are recorded, in the order they were opened.
  EXPECT_EQ(device.OpenedUrls(),
            (std::vector<std::string>{"https://example.com/more", "http://example.com/privacy"}));
  const std::vector<std::string> lines = Log::Since(since, &since);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Opened address: https://example.com/more") << "what a headless run shows of a link";
  EXPECT_EQ(lines[1].rfind("Refused to open address: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("Refused to open address: ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], "Opened address: http://example.com/privacy");
}

TEST(FakeDeviceTest, TheClockMovesOnlyWhenToldAndKeepsFractions) {
  FakeDevice device;
  EXPECT_EQ(device.Now().FormatUs(), "1/1/2024 12:00:00 PM");
  const DateTime start = *DateTime::ParseUs("12/17/2024 5:35:07 PM");
  device.SetNow(start);
  EXPECT_EQ(device.Now(), start);
  // Three steps of 0.4 make 1.2, shown as 1; the 0.2 must be kept, so that adding 0.8 below
  // reaches 2.
  for (int i = 0; i < 3; ++i) device.AdvanceSeconds(0.4);
  EXPECT_EQ(device.Now() - start, 1) << "1.2 s shows as 1 whole second";
  device.AdvanceSeconds(0.8);
  EXPECT_EQ(device.Now() - start, 2);
  // Many frames of virtual time add up without drift.
  for (int i = 0; i < 60 * 3600; ++i) device.AdvanceSeconds(1.0 / 60);
  // 216000 steps of 1/60 s are 3600 s on top of the 2 already passed. The tolerance of 1 allows
  // for a rounded sum landing just below a whole second.
  EXPECT_NEAR(static_cast<double>(device.Now() - start), 3602, 1);
  device.SetNow(start);
  device.AdvanceSeconds(-86400.5);
  // The clock rounds down, not towards zero: -86400.5 shows as -86401, and the half second added
  // next brings it to exactly -86400.
  EXPECT_EQ(device.Now() - start, -86401);
  device.AdvanceSeconds(0.5);
  EXPECT_EQ(device.Now() - start, -86400);
}

TEST(FakeDeviceTest, ForcedValuesComeFirstAndLeaveTheSeededSequenceAlone) {
  FakeDevice plain;
  // Both devices start from the same default seed; the one without a queue shows what the
  // undisturbed sequence would be.
  FakeDevice forced;
  forced.QueueRandom({5, -7, 1000});
  EXPECT_EQ(forced.QueuedRandomCount(), 3u);
  EXPECT_EQ(forced.RandomRange(1, 4), 5) << "a forced value is returned as given";
  const float f = forced.RandomRange(0.0f, 1.0f);
  // The float draw takes a step of the seeded sequence, so the plain device must make the same
  // draw to stay level with the forced one.
  EXPECT_EQ(f, plain.RandomRange(0.0f, 1.0f)) << "float draws ignore the queue";
  EXPECT_EQ(forced.RandomRange(1, 4), -7);
  EXPECT_EQ(forced.RandomRange(1, 4), 1000);
  EXPECT_EQ(forced.QueuedRandomCount(), 0u);
  // The three forced integers used up no seeded draws, so the next 20 results still match.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(forced.RandomRange(0, 1000), plain.RandomRange(0, 1000));

  forced.Seed(99);
  plain.Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(forced.RandomRange(0, 1000), plain.RandomRange(0, 1000));
  FakeDevice fresh;
  FakeDevice other;
  other.Seed(2);
  bool differs = false;
  // The |= does not short-circuit, so both devices draw in each round. The wide range makes 20
  // chance matches practically impossible.
  for (int i = 0; i < 20; ++i) differs |= fresh.RandomRange(0, 1 << 30) != other.RandomRange(0, 1 << 30);
  EXPECT_TRUE(differs) << "another seed gives another sequence";
}

TEST(FakeDeviceTest, SettingsAreHeldAsSet) {
  FakeDevice device;
  EXPECT_TRUE(device.IsReachable());
  EXPECT_EQ(device.AppVersion(), "1.0.0");
  device.SetReachable(false);
  device.SetAppVersion("2.3.4");
  device.SetPackageId("com.example.app");
  device.SetTargetFrameRate(60);
  device.SetNeverSleep(true);
  EXPECT_FALSE(device.IsReachable());
  EXPECT_EQ(device.AppVersion(), "2.3.4");
  EXPECT_EQ(device.PackageId(), "com.example.app");
  EXPECT_EQ(device.TargetFrameRate(), 60);
  EXPECT_TRUE(device.NeverSleep());
}

// The range contract is the same for both devices; the real one is checked here.
TEST(SystemDeviceTest, RandomRangesKeepTheirBounds) {
  SystemDevice device(SystemDeviceSettings{"3.1.4", "org.example.test"});
  // A fixed seed makes the checks on many draws below repeatable.
  device.Seed(7);
  std::set<int32_t> stars;
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = device.RandomRange(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    stars.insert(v);
  }
  // The upper bound of an integer range is excluded, so (1, 4) yields only 1, 2 and 3.
  EXPECT_EQ(stars.size(), 3u) << "every value of a small range turns up";
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(device.RandomRange(5, 5), 5);
  EXPECT_EQ(device.RandomRange(5, -3), 5);
  // With the upper bound excluded, just one value is left in this range.
  EXPECT_EQ(device.RandomRange(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int32_t, so computing it as a
    // signed 32-bit difference would overflow.
    const int32_t v = device.RandomRange(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive) << "the full range is covered";

  for (int i = 0; i < 1000; ++i) {
    const float v = device.RandomRange(-2.5f, 7.0f);
    // Float ranges may return their upper bound, unlike integer ones.
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 7.0f);
  }
  EXPECT_EQ(device.RandomRange(3.0f, 3.0f), 3.0f);
  // A reversed float range may give any value between the two bounds, where a reversed integer
  // range gives its first argument.
  const float reversed = device.RandomRange(1.0f, 0.0f);
  EXPECT_TRUE(reversed >= 0.0f && reversed <= 1.0f);

  device.Seed(11);
  const int32_t a = device.RandomRange(0, 1 << 30);
  device.Seed(11);
  EXPECT_EQ(device.RandomRange(0, 1 << 30), a);
}

TEST(SystemDeviceTest, ReportsItsSettingsClockAndRefusedLinks) {
  SystemDevice device(SystemDeviceSettings{"3.1.4", "org.example.test"});
  EXPECT_EQ(device.AppVersion(), "3.1.4");
  EXPECT_EQ(device.PackageId(), "org.example.test");

  // Read before the device's clock, so a second may tick over in between; the check below allows a
  // difference of 2.
  const std::time_t before = std::time(nullptr);
  const DateTime now = device.Now();
  std::tm local{};
  localtime_r(&before, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections. The device is expected to
  // report local time, not UTC.
  const DateTime expected = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, local.tm_sec);
  EXPECT_LE(std::llabs(now - expected), 2);

  uint64_t since = Log::NextSequence();
  // Only a refused address is tried on the real device, so running the test opens nothing.
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  const std::vector<std::string> lines = Log::Since(since, &since);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Refused to open address: ", 0), 0u) << lines[0];

  device.SetTargetFrameRate(60);
  device.SetNeverSleep(true);  // SDL video is not running here: only stored
  EXPECT_EQ(device.TargetFrameRate(), 60);
  EXPECT_TRUE(device.NeverSleep());
  (void)device.IsReachable();  // depends on the machine; must simply answer
}

}  // namespace
