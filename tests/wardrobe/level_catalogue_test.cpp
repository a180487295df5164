/*
 * Feeds LevelCatalogue generated JSON and checks what it accepts, which message it gives for a bad
 * level, and whether the wardrobe has the items asked for. LevelsText writes a full list of eight
 * categories of ten levels, so a test can spoil one level and leave the rest valid. Parse reports
 * through the error string and returns an empty catalogue on failure, while CheckItemsExist is a
 * second step that compares a parsed catalogue with a wardrobe. The last test applies the same
 * steps to the shipped data and adds rules about rewards and looks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "art/art_catalogue.h"
#include "platform/settings/settings.h"
#include "state/wardrobe_category.h"
#include "wardrobe/level_catalogue.h"

namespace {

// A wardrobe with `items` items in every category.
ArtCatalogue Wardrobe(int items) {
  ArtCatalogue out;
  for (WardrobeCategory c : kWardrobeCategories) {
    CatalogueCategory category{std::string(CategoryWord(c)), {}};
    // Names follow the category word, such as "Dress 0"; only the number of items matters to the
    // check that uses this wardrobe.
    for (int i = 0; i < items; ++i) category.items.push_back({category.word + " " + std::to_string(i), {}});
    out.categories.push_back(std::move(category));
  }
  return out;
}

// A level list of eight categories of ten levels, each asking for `targets` (a JSON list).
std::string LevelsText(const std::string& targets, const std::string& firstTargets = "") {
  std::string out = R"({"levelCategories":[)";
  for (int n = 0; n < 8; ++n) {
    out += std::string(n ? "," : "") + R"({"name":"C)" + std::to_string(n) + R"(","levels":[)";
    // Coins grow by 10 per level across categories: category 0 level 0 pays 100, and category 7
    // level 9 pays 100 + 10 * 79 = 890. A non-empty firstTargets replaces the targets of the very
    // first level only.
    for (int m = 0; m < 10; ++m)
      out += std::string(m ? "," : "") + R"({"name":"L","coin":)" + std::to_string(100 + 10 * (10 * n + m)) +
             R"(,"diamond":2,"targets":)" +
             (n == 0 && m == 0 && !firstTargets.empty() ? firstTargets : targets) + "}";
    out += "]}";
  }
  return out + "]}";
}

// The highest index is 3, for Goggles, and the others are 2 or less, so a wardrobe of three items
// per category fails on Goggles alone.
const char* kGoodTargets =
    R"([{"word":"Dress","index":1},{"word":"Hair","index":0},{"word":"Shoes","index":2},{"word":"Goggles","index":3}])";

TEST(LevelCatalogueTest, ReadsEightyLevelsWithRewardsAndTargets) {
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets), &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(levels.categories.size(), 8u);
  // The last level of the last category shows that the whole list was read in order. Its fourth
  // target also shows that the word "Goggles" maps to the Eye category.
  const LevelEntry& l = levels.categories[7].levels[9];
  EXPECT_EQ(l.coin, 100 + 10 * 79);
  EXPECT_EQ(l.diamond, 2);
  EXPECT_EQ(l.targets[3].category, WardrobeCategory::Eye);
  EXPECT_EQ(l.targets[3].index, 3);
}

TEST(LevelCatalogueTest, LooksThatCannotBeWornAreRejected) {
  // Shoes and Hair fill the list up to four targets, so the count is right and only the pair a and
  // b can cause the rejection.
  auto targets = [](const std::string& a, const std::string& b) {
    return R"([{"word":")" + a + R"(","index":0},{"word":")" + b +
           R"(","index":1},{"word":"Shoes","index":0},)" + R"({"word":"Hair","index":0}])";
  };
  const std::pair<std::string, std::string> cases[] = {
      {targets("Dress", "Top"), "a dress together with a top or a bottom"},
      {targets("Bottom", "Dress"), "a dress together with a top or a bottom"},
      {targets("Top", "Top"), "asks twice for Top"},
      {targets("Top", "Bag"), "must name one of Dress, Top, Bottom, Hair, Shoes, Goggles"},
      {targets("Top", "Eye"), "must name one of"},
      {R"([{"word":"Dress","index":-1},{"word":"Hair","index":0},{"word":"Shoes","index":0},{"word":"Goggles","index":0}])",
       "needs a whole \"index\""},
      {R"([{"word":"Dress","index":0}])", "needs exactly four \"targets\""},
  };
  for (const auto& [first, message] : cases) {
    // A fresh string for each case, so a message from the case before cannot satisfy the checks.
    std::string error;
    LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets, first), &error);
    EXPECT_NE(error.find("level category 0 level 0"), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    // One bad level rejects the whole list; the 79 good ones are not kept.
    EXPECT_TRUE(levels.categories.empty());
  }
  std::string error;
  LevelCatalogue::Parse(R"({"levelCategories":[]})", &error);
  EXPECT_NE(error.find("eight level categories"), std::string::npos);
  // The string still holds the previous message here, so this also checks that Parse replaces it.
  LevelCatalogue::Parse("{", &error);
  EXPECT_NE(error.find("not a JSON object"), std::string::npos);
}

TEST(LevelCatalogueTest, TargetsMustNameItemsTheWardrobeHas) {
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets), &error);
  // Three items have indices 0 to 2, so Goggles 3 is one too far; with four items the same list
  // passes.
  EXPECT_FALSE(levels.CheckItemsExist(Wardrobe(3), &error));
  EXPECT_EQ(error, "level category 0 level 0 asks for Goggles 3, but the wardrobe has 3");
  EXPECT_TRUE(levels.CheckItemsExist(Wardrobe(4), &error));
}

TEST(LevelCatalogueTest, TheShippedLevelsAreWearableAndRewardMoreAsTheyGo) {
  Settings::Reset();
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Load(LevelCatalogue::DefaultPath(), &error);
  ASSERT_EQ(error, "");
  const ArtCatalogueResult wardrobe = LoadArtCatalogue(DefaultArtCataloguePath());
  ASSERT_TRUE(wardrobe.ok) << wardrobe.error;
  EXPECT_TRUE(levels.CheckItemsExist(wardrobe.catalogue, &error)) << error;

  // These carry over from one category to the next, so rewards must keep rising through all the
  // levels. Starting at -1 lets the first level pass with any coin value from 0.
  int previousCoin = -1, previousDiamond = -1;
  // Each look is a set of category and index pairs, so two levels that list the same items in a
  // different order count as one look and bring the total below 80.
  std::set<std::set<std::pair<int, int>>> looks;
  for (const LevelCategoryEntry& category : levels.categories)
    for (const LevelEntry& level : category.levels) {
      EXPECT_GT(level.coin, previousCoin);
      EXPECT_GE(level.diamond, previousDiamond);
      EXPECT_GT(level.diamond, 0);
      previousCoin = level.coin;
      previousDiamond = level.diamond;
      std::set<std::pair<int, int>> look;
      std::set<WardrobeCategory> worn;
      for (const LevelTarget& t : level.targets) {
        look.insert({CategoryIndex(t.category), t.index});
        worn.insert(t.category);
      }
      looks.insert(look);
      // A complete look: a dress, or a top with a bottom (what the result's star average expects).
      EXPECT_TRUE(worn.count(WardrobeCategory::Dress) ||
                  (worn.count(WardrobeCategory::Top) && worn.count(WardrobeCategory::Bottom)))
          << category.name << " " << level.name;
    }
  EXPECT_EQ(looks.size(), 80u) << "no two levels ask for the same look";
}

}  // namespace
