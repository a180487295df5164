// Fill settings from the settings file and the command line: the forms that are read, and the ones that are
// refused with a reason while the settings stay as they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/ads/ad_fill.h"

namespace {

// Feeds one input at a time to the fill readers and checks both the returned verdict and the
// AdFillSettings behind the pointer. JSON goes through ReadAdFillSettings, which sets shared
// values and per-network rules in one call, while the command line goes through one function per
// flag, each building on the settings it is given. Accepted input is checked field by field
// through Rule(network, kind). Refused input must return false, put a reason in the error string
// and leave the checked settings at their earlier values.
TEST(AdFillTest, SettingsEntryReadsShorthandsObjectsAndSharedValues) {
  AdFillSettings s;
  std::string error;
  const auto doc = nlohmann::json::parse(R"({
    "latency": 2.5, "rewardSeconds": 7, "serverValidation": "none",
    "admob": {"interstitial": "fail3"},
    "facebook": {"rewarded": {"fill": "fail", "error": "Server down", "latency": 0}}
  })");
  ASSERT_TRUE(ReadAdFillSettings(doc, &s, &error)) << error;
  EXPECT_EQ(s.rewardSeconds, 7);
  EXPECT_EQ(s.validation, ServerValidation::None);
  const AdFillRule& inter = s.Rule(AdNetworkName::Admob, AdKind::Interstitial);
  // "fail3" is not a refusal to fill: fills stays true and failFirst holds the 3, so the fourth
  // load is the first to succeed.
  EXPECT_TRUE(inter.fills);
  EXPECT_EQ(inter.failFirst, 3);
  // The shorthand has no room for a latency or an error, so the rule takes the shared 2.5 and the
  // network's default error text.
  EXPECT_EQ(inter.latency, 2.5);
  EXPECT_EQ(inter.error, DefaultAdError(AdNetworkName::Admob));
  const AdFillRule& video = s.Rule(AdNetworkName::Facebook, AdKind::Rewarded);
  EXPECT_FALSE(video.fills);
  EXPECT_EQ(video.error, "Server down");
  // The rule's own 0 wins over the shared 2.5, so zero has to count as a given value and not as an
  // absent one.
  EXPECT_EQ(video.latency, 0);
  EXPECT_TRUE(s.Rule(AdNetworkName::Facebook, AdKind::Banner).fills) << "what is not named keeps filling";
}

TEST(AdFillTest, WrongValuesAreRefusedWithTheirPlace) {
  struct Case {
    const char* doc;
    const char* reason;
  };
  const Case cases[] = {
      {R"([])", "\"ads\" must be an object"},
      {R"({"latency": -1})", "ads.latency"},
      {R"({"latency": "1"})", "ads.latency"},
      {R"({"rewardSeconds": 0})", "ads.rewardSeconds"},
      {R"({"serverValidation": "maybe"})", "ads.serverValidation"},
      {R"({"admob": []})", "ads.admob must be an object"},
      {R"({"admob": {"banner": "fill"}})", "ads.admob.banner"},
      {R"({"facebook": {"rewarded": {"fill": "fail0"}}})", "ads.facebook.rewarded.fill"},
      {R"({"facebook": {"rewarded": {"error": 3}}})", "ads.facebook.rewarded.error"},
      {R"({"facebook": {"interstitial": {"latency": 1e9}}})", "ads.facebook.interstitial.latency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    // Fresh settings for each case, so the values checked below are the defaults and no earlier
    // case can hide a change.
    AdFillSettings s;
    std::string error;
    EXPECT_FALSE(ReadAdFillSettings(nlohmann::json::parse(c.doc), &s, &error));
    // Only part of the message is compared: the path to the wrong value is fixed, the wording
    // around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(s.Rule(AdNetworkName::Admob, AdKind::Banner).fills);
    EXPECT_EQ(s.rewardSeconds, 5);
  }
}

TEST(AdFillTest, CommandLineFlags) {
  AdFillSettings s;
  std::string error;
  // Entries are separated by commas, each being network.kind=word, and "all" may stand for the
  // kind or the network.
  ASSERT_TRUE(ApplyAdFillFlag("facebook.all=fail,admob.rewarded=fail1", &s, &error)) << error;
  for (AdKind k : kAdKinds) EXPECT_FALSE(s.Rule(AdNetworkName::Facebook, k).fills);
  EXPECT_EQ(s.Rule(AdNetworkName::Admob, AdKind::Rewarded).failFirst, 1);
  EXPECT_TRUE(s.Rule(AdNetworkName::Admob, AdKind::Banner).fills);
  // Works on the settings the previous flag left, so this also shows that "ok" turns a failing
  // rule back into a filling one.
  ASSERT_TRUE(ApplyAdFillFlag("all.all=ok", &s, &error));
  EXPECT_TRUE(s.Rule(AdNetworkName::Facebook, AdKind::Banner).fills);

  for (const char* bad : {"", "admob", "admob.banner", "google.banner=ok", "admob.video=ok",
                          "admob.banner=maybe", "admob.banner=ok,", "admob=ok.banner"}) {
    SCOPED_TRACE(bad);
    AdFillSettings before;
    EXPECT_FALSE(ApplyAdFillFlag(bad, &before, &error));
    EXPECT_NE(error.find("--ads-fill"), std::string::npos);
    EXPECT_TRUE(before.Rule(AdNetworkName::Admob, AdKind::Banner).fills);
  }

  ASSERT_TRUE(ApplyAdLatencyFlag("0.25", &s, &error));
  EXPECT_EQ(s.Rule(AdNetworkName::Facebook, AdKind::Rewarded).latency, 0.25);
  ASSERT_TRUE(ApplyAdRewardSecondsFlag("2", &s, &error));
  EXPECT_EQ(s.rewardSeconds, 2);
  // Both flags refuse the same texts. 601 is a well-formed number, refused for its size.
  for (const char* bad : {"", "-1", "abc", "1e3", "601", "nan"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ApplyAdLatencyFlag(bad, &s, &error));
    EXPECT_FALSE(ApplyAdRewardSecondsFlag(bad, &s, &error));
  }
  // Zero is tried on the countdown alone, because a latency of 0 is a valid setting in the file.
  EXPECT_FALSE(ApplyAdRewardSecondsFlag("0", &s, &error));
  // Still the 2 accepted above, after seven refused values.
  EXPECT_EQ(s.rewardSeconds, 2);
}

}  // namespace
