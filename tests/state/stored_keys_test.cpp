/*
 * Fixes the exact text of the preference keys, their fallback values and the category words that
 * some of them are built from. A key object pairs a name with a fallback, and reading a name that
 * is not stored gives the fallback without writing it. Names are checked as literals because saved
 * values are found by that text, so renaming a key would leave existing values unread.
 */
#include "state/stored_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "state/wardrobe_category.h"
#include "support/game_state_fixture.h"

namespace {

using StoredKeysTest = GameStateTest;

TEST_F(StoredKeysTest, FixedKeysHaveTheirNamesAndDefaultsOnANewInstallation) {
  struct Case {
    TextKey key;
    const char* name;
    const char* fallback;
  };
  // Names are compared character for character, unusual spelling and mixed case included, so a
  // tidied name fails here.
  const Case texts[] = {
      {Keys::MainTutorial(), "MainTutorail", ""},
      {Keys::HomeTutorial(), "HomeTutorial", ""},
      {Keys::LevelTutorial(), "LevelTutorial", ""},
      {Keys::PlayTutorial(), "PlayTutorial", ""},
      {Keys::TargetDate(), "TargetDate", ""},
      {Keys::DailyReward(), "dailyReward", ""},
      {Keys::VideoAdsCoin(), "VideoAds_Coin", "1000"},
      {Keys::VideoAdsDiamond(), "VideoAds_Diamond", "5"},
      {Keys::AdsPriority(), "And_AdsPriority", ""},
      {Keys::IsAdsTesting(), "IsAdsTesting", ""},
      {Keys::AdmobBanner(), "admob_banner", ""},
      {Keys::AdmobInterstitial(), "admob_Interstitial", ""},
      {Keys::AdmobRewarded(), "admob_rewarded", ""},
      {Keys::AdmobAdLoadTime(), "Admob_ad_load_time", "30"},
      {Keys::FbBanner(), "fb_banner", ""},
      {Keys::FbInterstitial(), "fb_interstitial", ""},
      {Keys::FbRewarded(), "fb_rewarded", ""},
      {Keys::FbAdLoadTime(), "Fb_ad_load_time", "30"},
      {Keys::MoreGames(), "KPlayhp", ""},
      {Keys::PrivacyPolicy(), "PrivacyPolicy", ""},
      {Keys::LoginStatus(), "LoginStatus", ""},
      {Keys::UserName(), "User_Name", ""},
      {Keys::UserPic(), "User_Pic", ""},
      {Keys::UserId(), "User_Id", ""},
      {Keys::DebugMac(), "DebugMac", ""},
      {Keys::AllUserCanDebug(), "AllUserCanDebug", ""},
  };
  for (const Case& c : texts) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(c.key.Get(), c.fallback) << c.name;
  }
  struct IntCase {
    IntKey key;
    const char* name;
    int32_t fallback;
  };
  // Coins and Diamonds take their fallback from the caller, so 200 and 7 come back because they
  // are passed in here; the other keys bring their own.
  const IntCase ints[] = {
      {Keys::TotalPairCount(), "TotalPairCount", 0},
      {Keys::ParticleV(), "particlev", 0},
      {Keys::Totalday(), "Totalday", 0},
      {Keys::Sound(), "Sound", 1},
      {Keys::Music(), "Music", 1},
      {Keys::Coins(200), "COINS", 200},
      {Keys::Diamonds(7), "DIAMONDS", 7},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(c.key.Get(), c.fallback) << c.name;
  }
  EXPECT_EQ(Prefs().Size(), 0u) << "reading defaults stores nothing";
}

TEST_F(StoredKeysTest, TheShareMessageDefaultsToTheInvitationWithTheGamesStorePage) {
  Settings s;
  s.shareMessage = "Come and dress up!";
  s.storeUrl = "https://store.example";
  s.packageId = "org.example.dolls";
  Settings::Install(s);
  EXPECT_EQ(Keys::ShareMessage().name, "KshrMsgAroid");
  // The default is put together from the installed settings: shareMessage, a line break, the
  // download text, storeUrl, the store path and packageId, in that order.
  EXPECT_EQ(Keys::ShareMessage().Get(),
            "Come and dress up!\nDownload Now https://store.example/store/apps/details?id=org.example.dolls");
  Keys::ShareMessage().Set("Look at my doll");
  EXPECT_EQ(Keys::ShareMessage().Get(), "Look at my doll") << "a remote message replaces the default";
  // Undoes the Install above, which set state outside this test object.
  Settings::Reset();
}

TEST_F(StoredKeysTest, BuiltKeysArePiecesWrittenTogether) {
  EXPECT_EQ(Keys::LevelDone(0, 9).name, "Category0PairPack9PercentageDone");
  EXPECT_EQ(Keys::LevelPercentage(7, 0).name, "Category7PairPack0Percentage");
  // This name is also the start of the percentage key for the same level,
  // Category3PairPack4Percentage, so a search by prefix would match both.
  EXPECT_EQ(Keys::LevelJudged(3, 4).name, "Category3PairPack4");
  EXPECT_EQ(Keys::CategoryUnlocked(5).name, "Category5");
  EXPECT_EQ(Keys::ItemOwned(WardrobeCategory::Hair, 3).name, "Hair_Item3");
  EXPECT_EQ(Keys::ItemOwned(WardrobeCategory::Eye, 12).name, "Eye_Item12");
  EXPECT_EQ(Keys::VideosLeft(WardrobeCategory::Bg, 0).name, "Bg_Video_Done0");
  EXPECT_EQ(Keys::PurchaseDone(WardrobeCategory::Necklace, 7).name, "Necklace_Purchase_Done7");
  EXPECT_EQ(Keys::Price(WardrobeCategory::Earring).name, "Earring_Price");
  // Every category word begins its keys.
  for (WardrobeCategory c : kWardrobeCategories)
    EXPECT_EQ(Keys::Price(c).name, std::string(CategoryWord(c)) + "_Price");

  // Readers give the defaults they name; writing the same key reads back.
  EXPECT_EQ(Keys::ItemOwned(WardrobeCategory::Dress, 2, "500").Get(), "500");
  // The fallback is not part of what identifies a key: this writer names none, and the reader that
  // passes "500" still gets the stored "0".
  Keys::ItemOwned(WardrobeCategory::Dress, 2).Set("0");
  EXPECT_EQ(Keys::ItemOwned(WardrobeCategory::Dress, 2, "500").Get(), "0");
  EXPECT_EQ(Prefs().GetString("Dress_Item2"), "0");
  Keys::LevelPercentage(7, 0).Set(75);
  EXPECT_EQ(Prefs().GetInt("Category7PairPack0Percentage"), 75);
}

TEST_F(StoredKeysTest, OnlyTheTextTrueIsATrueFlag) {
  // The comparison is exact: other capitals or a trailing space make the flag false, as does a
  // number or an empty text.
  for (const char* text : {"True", "TRUE", "true ", "1", "yes", "false", ""})
    EXPECT_FALSE(IsTrueFlag(text)) << text;
  EXPECT_TRUE(IsTrueFlag("true"));

  TextKey flag = Keys::CategoryUnlocked(1);
  EXPECT_FALSE(flag.IsTrue()) << "missing";
  flag.Set("True");
  EXPECT_FALSE(flag.IsTrue());
  flag.Set("true");
  EXPECT_TRUE(flag.IsTrue());
  EXPECT_TRUE(flag.Exists());
}

TEST(WardrobeCategoryTest, WordsAndTargetWords) {
  // The words stand in the order of kWardrobeCategories, because the loop uses one index for both
  // arrays and for CategoryIndex. A new category needs its word at the matching position.
  const char* words[] = {"Dress", "Top",     "Bottom",   "Hair", "Shoes",
                         "Bag",   "Earring", "Necklace", "Eye",  "Bg"};
  for (int i = 0; i < kWardrobeCategoryCount; ++i) {
    EXPECT_EQ(CategoryWord(kWardrobeCategories[i]), words[i]);
    EXPECT_EQ(CategoryIndex(kWardrobeCategories[i]), i);
    EXPECT_EQ(CategoryFromWord(words[i]), kWardrobeCategories[i]);
  }
  // Targets have their own word for Eye, so the two lookups are not interchangeable: "Eye" is a
  // category word but no target word. An unknown word gives an empty optional, and "dress" is
  // unknown because of its small d.
  EXPECT_EQ(TargetWord(WardrobeCategory::Eye), "Goggles");
  EXPECT_EQ(CategoryFromTargetWord("Goggles"), WardrobeCategory::Eye);
  EXPECT_FALSE(CategoryFromTargetWord("Eye").has_value());
  EXPECT_FALSE(CategoryFromWord("dress").has_value());
  int holders = 0;
  for (WardrobeCategory c : kWardrobeCategories) holders += HasHolder(c);
  EXPECT_EQ(holders, 6);
  EXPECT_FALSE(HasHolder(WardrobeCategory::Bag));
}

}  // namespace
