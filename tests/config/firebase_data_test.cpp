// Reading the configuration document: what is accepted, what is refused as a whole and why, and how the
// accepted settings reach the preference store.
#include <gtest/gtest.h>

#include <string>

#include "config/config_keys.h"
#include "config/config_store.h"
#include "config/firebase_data.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"

namespace {

// "extra" and "note" are fields the reader does not know, one at the top level and one inside an
// entry; neither may cause a refusal, so a document can carry more than the game reads.
TEST(ReadFirebaseData, ReadsEveryRecordByFieldNameAndIgnoresOtherFields) {
  const std::string text = R"({
    "status": true, "extra": [1, 2],
    "data": [{"keyword": "VideoAds_Coin", "value": "750", "note": 3}],
    "ads": [{"keyword": "admob_banner", "value": "a", "value2": "b", "value3": "c"}],
    "more": [{"active": false, "appname": "Pets", "eventname": "pets", "imageurl": "https://x/p.png",
              "appurl": "https://x/pets"}]})";
  FirebaseData doc;
  ASSERT_EQ(ReadFirebaseData(text, &doc), "");
  EXPECT_TRUE(doc.status);
  ASSERT_EQ(doc.data.size(), 1u);
  EXPECT_EQ(doc.data[0].keyword, "VideoAds_Coin");
  EXPECT_EQ(doc.data[0].value, "750");
  ASSERT_EQ(doc.ads.size(), 1u);
  EXPECT_EQ(doc.ads[0].value3, "c");
  ASSERT_EQ(doc.more.size(), 1u);
  EXPECT_FALSE(doc.more[0].active);
  EXPECT_EQ(doc.more[0].appname, "Pets");
  EXPECT_EQ(doc.more[0].eventname, "pets");
  EXPECT_EQ(doc.more[0].imageurl, "https://x/p.png");
  EXPECT_EQ(doc.more[0].appurl, "https://x/pets");
}

TEST(ReadFirebaseData, AbsentListsAndFieldsReadAsEmpty) {
  FirebaseData doc;
  // A leftover entry shows that a successful read replaces the contents of the output and does not
  // append to them: the document has no "data", so the list must come back empty.
  doc.data.push_back({"stale", "x"});
  ASSERT_EQ(ReadFirebaseData(R"({"ads": [{"keyword": "k"}]})", &doc), "");
  EXPECT_FALSE(doc.status);
  EXPECT_TRUE(doc.data.empty());
  EXPECT_TRUE(doc.more.empty());
  ASSERT_EQ(doc.ads.size(), 1u);
  EXPECT_EQ(doc.ads[0].value, "");
  EXPECT_EQ(doc.ads[0].value2, "");
}

TEST(ReadFirebaseData, RefusesDocumentsThatAreNotTheExpectedJson) {
  // The cases below cut this 42-character text. Its first half, 21 characters, ends right after
  // the colon of "keyword", which is not complete JSON. Dropping the last two characters removes
  // only the closing "]}", so a second, faulty entry can be appended and must be reported as
  // data[1].
  const std::string good = R"({"data": [{"keyword": "k", "value": "v"}]})";
  struct Case {
    const char* what;
    std::string text;
    const char* reasonContains;
  };
  // The expected part of the reason names the place of the fault, list, index and field, where
  // there is one. Types are not converted: the number 750 is refused where the text "750" is
  // accepted. The oversized text exceeds the limit by just the length of the JSON around its x
  // characters.
  const Case cases[] = {
      {"empty body", "", "not JSON"},
      {"truncated", good.substr(0, good.size() / 2), "not JSON"},
      {"not JSON at all", "<html>502 Bad Gateway</html>", "not JSON"},
      {"a list", "[1, 2]", "not an object"},
      {"a string", "\"hello\"", "not an object"},
      {"status as text", R"({"status": "true"})", "status"},
      {"data as an object", R"({"data": {"keyword": "k", "value": "v"}})", "\"data\""},
      {"data entry a string", R"({"data": ["k=v"]})", "data[0]"},
      {"value a number", R"({"data": [{"keyword": "VideoAds_Coin", "value": 750}]})", "data[0].value"},
      {"keyword missing", R"({"data": [{"value": "v"}]})", "keyword"},
      {"keyword null", R"({"data": [{"keyword": null, "value": "v"}]})", "data[0].keyword"},
      {"ads value2 a number", R"({"ads": [{"keyword": "k", "value": "v", "value2": 2}]})", "ads[0].value2"},
      {"more active as text", R"({"more": [{"active": "yes"}]})", "more[0].active"},
      {"more imageurl a list", R"({"more": [{"imageurl": []}]})", "more[0].imageurl"},
      {"later entry wrong", good.substr(0, good.size() - 2) + R"(, {"keyword": 5}]})", "data[1]"},
      {"too large",
       R"({"data": [{"keyword": "k", "value": ")" + std::string(kMaxConfigDocumentBytes, 'x') + "\"}]}",
       "larger than"},
      // A number past the range of a double, even in a field the game ignores, is never an exception.
      {"1e400 in an ignored field", R"({"version": 1e400, "data": [{"keyword": "k", "value": "v"}]})",
       "not JSON"},
      {"-1e400 in an entry", R"({"data": [{"keyword": "k", "value": "v", "weight": -1e400}]})", "not JSON"},
      {"1e400 as a value", R"({"data": [{"keyword": "k", "value": 1e400}]})", "not JSON"},
  };
  for (const Case& c : cases) {
    FirebaseData doc;
    // A marker entry that must survive each refusal. The reader may touch the output only once the
    // whole document has been accepted, otherwise a fault in data[1] could leave data[0] behind.
    doc.data.push_back({"untouched", "yes"});
    std::string reason = ReadFirebaseData(c.text, &doc);
    EXPECT_NE(reason.find(c.reasonContains), std::string::npos) << c.what << ": " << reason;
    ASSERT_EQ(doc.data.size(), 1u) << c.what;
    EXPECT_EQ(doc.data[0].keyword, "untouched") << c.what;
  }
}

TEST(ReadFirebaseData, SurvivesDeepNestingAtTheSizeLimit) {
  // 200,000 nested lists in an ignored field, 400,007 bytes in all, must still be read. A parser
  // that calls itself once per level could run out of stack here, which would end the test program
  // instead of failing one check.
  std::string deep = R"({"x": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
  FirebaseData doc;
  EXPECT_EQ(ReadFirebaseData(deep, &doc), "");
  // Here the lists are never closed, so some reason must come back; which one is left open.
  EXPECT_NE(ReadFirebaseData(std::string(600000, '['), &doc), "");
}

class StoreFirebaseDataTest : public testing::Test {
 protected:
  // PlayerPrefs is given a pointer to this fixture's store, so TearDown has to take it out again
  // before prefs_ is destroyed with the fixture.
  void SetUp() override { PlayerPrefs::Install(&prefs_); }
  void TearDown() override { PlayerPrefs::Install(nullptr); }
  MemoryPreferences prefs_;
};

TEST_F(StoreFirebaseDataTest, StoresDataThenAdsWithTheirSecondAndThirdValues) {
  FirebaseData doc;
  // "ads" comes first in the text, yet data is stored first. "Shared" is therefore written as
  // "from data" and then overwritten with "from ads". Within one list the order of the text
  // counts, so 800 replaces 750.
  ASSERT_EQ(ReadFirebaseData(R"({
    "ads": [{"keyword": "And_AdsPriority", "value": "google", "value2": "fb", "value3": ""},
            {"keyword": "Shared", "value": "from ads", "value2": "", "value3": ""}],
    "data": [{"keyword": "Shared", "value": "from data"}, {"keyword": "VideoAds_Coin", "value": "750"},
             {"keyword": "VideoAds_Coin", "value": "800"}]})",
                             &doc),
            "");
  PlayerPrefs::SetString("KPlayhp", "https://kept.example");
  StoreFirebaseData(doc);
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority"), "google");
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority2"), "fb");
  EXPECT_TRUE(PlayerPrefs::HasKey("And_AdsPriority3"));
  // The default "absent" would come back if the key were missing, so an empty result proves that
  // the empty third value was really stored.
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority3", "absent"), "");
  EXPECT_EQ(PlayerPrefs::GetString("Shared"), "from ads") << "ads are stored after data";
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "800") << "a later entry wins";
  EXPECT_EQ(PlayerPrefs::GetString("KPlayhp"), "https://kept.example") << "keys not mentioned are kept";
  EXPECT_EQ(PlayerPrefs::GetString(kRemoteConfigSeeded), "true");
}

TEST_F(StoreFirebaseDataTest, TheBundledDocumentIsStoredOnlyWhenNothingWasEverStored) {
  const std::string bundled = std::string(VELVETINE_SOURCE_DIR) + "/content/remote_config.json";
  FirebaseData stored;
  // The first call finds an empty store, fills it and hands the document back through the second
  // argument.
  ASSERT_TRUE(SeedBundledConfig(bundled, &stored));
  EXPECT_EQ(PlayerPrefs::GetString("And_AdsPriority"), "google");
  EXPECT_FALSE(PlayerPrefs::GetString("Dress_Price").empty());
  EXPECT_FALSE(PlayerPrefs::GetString("dailyReward").empty());
  EXPECT_FALSE(stored.data.empty());

  // A value that differs from the one just seeded makes a second seeding visible: the next call
  // must return false and leave 750 alone.
  PlayerPrefs::SetString("VideoAds_Coin", "750");
  EXPECT_FALSE(SeedBundledConfig(bundled, &stored));
  EXPECT_EQ(PlayerPrefs::GetString("VideoAds_Coin"), "750");
}

TEST_F(StoreFirebaseDataTest, ARefusedBundledDocumentStoresNothing) {
  EXPECT_FALSE(SeedBundledConfig("/nonexistent/remote_config.json", nullptr));
  // A size of zero also rules out the seeded marker, which would make an empty store look as if it
  // had been filled. The output pointer may be null on this path.
  EXPECT_EQ(prefs_.Size(), 0u);
}

}  // namespace
