/*
 * Checks the player state held in static fields, which outlives scenes and would leak from one
 * launch into the next if a relaunch did not reset it. The same fields are reached in three ways:
 * directly, through accessors that take a wardrobe category, and by name through the registry. The
 * tests hold these to one storage, and hold the stored keys apart from it, since those must
 * survive a relaunch.
 */
#include "state/player_data.h"

#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "state/player_managment.h"
#include "state/stored_keys.h"
#include "support/game_state_fixture.h"

namespace {

using PlayerDataTest = GameStateTest;

TEST_F(PlayerDataTest, ARestartBringsEveryFieldBackToItsLaunchValueButKeepsTheStore) {
  // Launch values.
  EXPECT_EQ(PlayerData::APILink, Settings::Current().configUrl);
  EXPECT_NE(PlayerData::APILink.find("/appLumora/android"), std::string::npos);

  // Every value set from here on differs from its launch value, so a field that the relaunch
  // forgets shows up below.
  PlayerData::User_Name = "Ann";
  PlayerData::Selected_Doll = 3;
  PlayerData::CurrentCatIndex = 4;
  PlayerData::CurentPairIndex = 7;
  PlayerData::PairPersantage = 75;
  PlayerData::TotalStar = 4;
  PlayerData::FullAdsCount = 1;
  for (WardrobeCategory c : kWardrobeCategories) {
    PlayerData::Price(c) = {"0", "5D"};
    PlayerData::ChosenIndex(c) = 2;
    PlayerData::CurrentIndex(c) = 3;
    // Star gives null for a category without a star field, such as Bg, so the pointer is tested
    // before each use.
    if (int32_t* star = PlayerData::Star(c)) *star = 5;
  }
  PlayerManagment::IsArrayManager = true;
  PlayerManagment::IsScrolllerp = true;
  Keys::TotalPairCount().Set(12);

  Relaunch();

  EXPECT_EQ(PlayerData::User_Name, "");
  EXPECT_EQ(PlayerData::Selected_Doll, 0);
  EXPECT_EQ(PlayerData::CurrentCatIndex, 0);
  EXPECT_EQ(PlayerData::CurentPairIndex, 0);
  EXPECT_EQ(PlayerData::PairPersantage, 0);
  EXPECT_EQ(PlayerData::TotalStar, 0);
  EXPECT_EQ(PlayerData::FullAdsCount, 0);
  for (WardrobeCategory c : kWardrobeCategories) {
    EXPECT_TRUE(PlayerData::Price(c).empty()) << CategoryWord(c);
    // The launch value here is -1, not 0 as for CurrentIndex, so clearing all the numbers to zero
    // would fail.
    EXPECT_EQ(PlayerData::ChosenIndex(c), -1) << CategoryWord(c);
    EXPECT_EQ(PlayerData::CurrentIndex(c), 0) << CategoryWord(c);
    if (int32_t* star = PlayerData::Star(c)) {
      EXPECT_EQ(*star, 0) << CategoryWord(c);
    }
  }
  EXPECT_FALSE(PlayerManagment::IsArrayManager);
  EXPECT_FALSE(PlayerManagment::IsScrolllerp);
  // The stored count is the one thing set above that must come through.
  EXPECT_EQ(Keys::TotalPairCount().Get(), 12);
}

// Addresses are compared, not values: fields that merely start out equal would hide an accessor
// wired to the wrong one.
TEST_F(PlayerDataTest, PerCategoryAccessorsReachTheFieldsOfTheirName) {
  EXPECT_EQ(&PlayerData::Price(WardrobeCategory::Dress), &PlayerData::Dress_Price);
  EXPECT_EQ(&PlayerData::Price(WardrobeCategory::Bg), &PlayerData::Bg_Price);
  EXPECT_EQ(&PlayerData::ChosenIndex(WardrobeCategory::Eye), &PlayerData::Eye_Index);
  EXPECT_EQ(&PlayerData::ChosenIndex(WardrobeCategory::Necklace), &PlayerData::Necklace_Index);
  EXPECT_EQ(&PlayerData::CurrentIndex(WardrobeCategory::Shoes), &PlayerData::CurrentShoes_Index);
  EXPECT_EQ(&PlayerData::CurrentIndex(WardrobeCategory::Earring), &PlayerData::CurrentEarring_Index);
  EXPECT_EQ(PlayerData::Star(WardrobeCategory::Top), &PlayerData::Top_Star);
  EXPECT_EQ(PlayerData::Star(WardrobeCategory::Bg), nullptr);
}

TEST_F(PlayerDataTest, TheRecordsAreReachableByName) {
  const TypeInfo* record = Registry::Get().Find("PlayerData");
  ASSERT_NE(record, nullptr);
  for (const char* field :
       {"APILink", "User_Name", "Selected_Doll", "CurrentCatIndex", "CurentPairIndex", "Dress_Price",
        "Bg_Price", "Dress_Index", "Bg_Index", "CurrentDress_Index", "CurrentBg_Index", "Dress_Star",
        "Eye_Star", "PairPersantage", "FullAdsCount", "TotalStar"})
    EXPECT_TRUE(record->statics.count(field)) << field;
  // Matches Star(Bg) being null: no such field is registered.
  EXPECT_FALSE(record->statics.count("Bg_Star"));
  PlayerData::CurentPairIndex = 6;
  // A static needs no object, hence the null argument. The 6 was assigned after the record was
  // looked up, so the getter reads the live field, not a copy.
  EXPECT_EQ(record->statics.at("CurentPairIndex")(nullptr).i, 6);

  const TypeInfo* flags = Registry::Get().Find("PlayerManagment");
  ASSERT_NE(flags, nullptr);
  EXPECT_TRUE(flags->statics.count("IsArrayManager"));
  EXPECT_TRUE(flags->statics.count("IsScrolllerp"));
}

}  // namespace
