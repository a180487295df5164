/*
 * Checks how the wardrobe and level lists are read from JSON, and that the shipped lists satisfy
 * the rules the tests set. Two text builders produce valid documents in which one detail can be
 * spoiled, so each error case differs from a good document in a known place. Parse and Load return
 * a catalogue and report through an error string, and the failed parses checked here leave the
 * catalogue empty. The two lists meet in CheckItemsExist, which needs both parsed first because it
 * compares a level's item indices with the wardrobe's item counts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/settings/settings.h"
#include "state/wardrobe_category.h"
#include "wardrobe/level_catalogue.h"
#include "wardrobe/wardrobe_catalogue.h"

namespace {

// A catalogue with `items` items per category, as text.
std::string CatalogueText(int items, const std::string& replaceWord = "", const std::string& with = "") {
  // The categories are written in the order of kWardrobeCategories. replaceWord swaps the word of
  // one of them, and its item names change with it; zero items gives an empty list, which the
  // error cases use.
  std::string out = R"({"dolls":[{"name":"Lily","skin":"#f7d7c4"}],"categories":[)";
  for (int k = 0; k < kWardrobeCategoryCount; ++k) {
    std::string word(CategoryWord(kWardrobeCategories[k]));
    if (word == replaceWord) word = with;
    out += std::string(k ? "," : "") + R"({"word":")" + word + R"(","items":[)";
    for (int i = 0; i < items; ++i)
      out += std::string(i ? "," : "") + R"({"name":")" + word + " " + std::to_string(i) +
             R"(","look":{"shape":"x"}})";
    out += "]}";
  }
  return out + "]}";
}

TEST(WardrobeCatalogueTest, ReadsNamesAndLooksPerCategory) {
  // The leftover text shows that a successful Parse clears the error string, so a caller may reuse
  // one string for several calls.
  std::string error = "stale";
  WardrobeCatalogue c = WardrobeCatalogue::Parse(CatalogueText(3), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(c.dolls.size(), 1u);
  EXPECT_EQ(c.dolls[0].name, "Lily");
  EXPECT_EQ(c.dolls[0].colours["skin"], "#f7d7c4");
  for (WardrobeCategory cat : kWardrobeCategories) EXPECT_EQ(c.ItemCount(cat), 3);
  EXPECT_EQ(c.Items(WardrobeCategory::Eye)[2].name, "Eye 2");
  EXPECT_EQ(c.Items(WardrobeCategory::Bg)[0].look["shape"], "x");
}

TEST(WardrobeCatalogueTest, AMalformedDocumentIsAClearErrorAndAnEmptyCatalogue) {
  // The cases go from the outermost structure inward. In the last one the nine numbers bring the
  // list up to ten entries so that the count is accepted, and the missing look in the first entry
  // is reported before the numbers are rejected.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {"{\"categories\":[]}", "\"dolls\" must be a list"},
      {R"({"dolls":[{"skin":"#fff"}],"categories":[]})", "dolls[0] needs a \"name\""},
      {R"({"dolls":[],"categories":[]})", "must list the ten categories"},
      {CatalogueText(2, "Eye", "Goggles"), "categories[8] must have the word \"Eye\""},
      {CatalogueText(0), "(Dress) needs a non-empty \"items\" list"},
      {R"({"dolls":[],"categories":[{"word":"Dress","items":[{"name":"A"}]},1,2,3,4,5,6,7,8,9]})",
       "Dress item 0 needs a \"look\" object"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    WardrobeCatalogue c = WardrobeCatalogue::Parse(text, &error);
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    // Counting a category in a failed catalogue gives zero, including in the cases where dolls or
    // earlier categories had already been read without fault.
    EXPECT_EQ(c.ItemCount(WardrobeCategory::Dress), 0);
  }
  std::string error;
  WardrobeCatalogue::Load("/nonexistent/wardrobe.json", &error);
  EXPECT_EQ(error, "cannot read the wardrobe catalogue /nonexistent/wardrobe.json");
}

TEST(WardrobeCatalogueTest, TheShippedCatalogueHasEveryCategoryFilled) {
  // Starts from reset settings, so that values set by an earlier test cannot carry over into this
  // load.
  Settings::Reset();
  std::string error;
  WardrobeCatalogue c = WardrobeCatalogue::Load(WardrobeCatalogue::DefaultPath(), &error);
  ASSERT_EQ(error, "");
  EXPECT_GE(c.dolls.size(), 1u);
  for (WardrobeCategory cat : kWardrobeCategories) {
    const bool large = cat == WardrobeCategory::Dress || cat == WardrobeCategory::Top ||
                       cat == WardrobeCategory::Bottom || cat == WardrobeCategory::Hair;
    EXPECT_GE(c.ItemCount(cat), large ? 12 : 8) << CategoryWord(cat);
    // A set drops duplicates, so its size equals the item count only when no name occurs twice in
    // the category.
    std::set<std::string> names;
    for (const WardrobeItem& item : c.Items(cat)) names.insert(item.name);
    EXPECT_EQ(names.size(), c.Items(cat).size()) << "names are distinct within " << CategoryWord(cat);
  }
}

// A level list of eight categories of ten levels, each asking for `targets` (a JSON list).
std::string LevelsText(const std::string& targets, const std::string& firstTargets = "") {
  // Coins rise by 10 from level to level across the categories: category 0 level 0 gives 100, and
  // category 7 level 9 gives 100 + 10 * 79 = 890. firstTargets replaces the targets of the very
  // first level alone, so an error case has one known position.
  std::string out = R"({"levelCategories":[)";
  for (int n = 0; n < 8; ++n) {
    out += std::string(n ? "," : "") + R"({"name":"C)" + std::to_string(n) + R"(","levels":[)";
    for (int m = 0; m < 10; ++m)
      out += std::string(m ? "," : "") + R"({"name":"L","coin":)" + std::to_string(100 + 10 * (10 * n + m)) +
             R"(,"diamond":2,"targets":)" +
             (n == 0 && m == 0 && !firstTargets.empty() ? firstTargets : targets) + "}";
    out += "]}";
  }
  return out + "]}";
}

// The level list says Goggles for the category that the wardrobe list calls Eye. Index 3 is the
// highest here, so it decides how many items a wardrobe needs for these levels.
const char* kGoodTargets =
    R"([{"word":"Dress","index":1},{"word":"Hair","index":0},{"word":"Shoes","index":2},{"word":"Goggles","index":3}])";

TEST(LevelCatalogueTest, ReadsEightyLevelsWithRewardsAndTargets) {
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets), &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(levels.categories.size(), 8u);
  const LevelEntry& l = levels.categories[7].levels[9];
  EXPECT_EQ(l.coin, 100 + 10 * 79);
  EXPECT_EQ(l.diamond, 2);
  EXPECT_EQ(l.targets[3].category, WardrobeCategory::Eye);
  EXPECT_EQ(l.targets[3].index, 3);
}

TEST(LevelCatalogueTest, LooksThatCannotBeWornAreRejected) {
  // Shoes and Hair complete the list to four targets, so a case fails because of the two words
  // passed in and not because of the count.
  auto targets = [](const std::string& a, const std::string& b) {
    return R"([{"word":")" + a + R"(","index":0},{"word":")" + b +
           R"(","index":1},{"word":"Shoes","index":0},)" + R"({"word":"Hair","index":0}])";
  };
  // Two targets of one category clash even when their indices differ, as Top 0 and Top 1 do here.
  // Eye is refused as a level word, although it is the word the wardrobe list requires.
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
    std::string error;
    LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets, first), &error);
    // The message has to give the position as well as the reason. A single bad level is enough to
    // empty the whole catalogue, even though the other 79 are good.
    EXPECT_NE(error.find("level category 0 level 0"), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    EXPECT_TRUE(levels.categories.empty());
  }
  std::string error;
  LevelCatalogue::Parse(R"({"levelCategories":[]})", &error);
  EXPECT_NE(error.find("eight level categories"), std::string::npos);
  LevelCatalogue::Parse("{", &error);
  EXPECT_NE(error.find("not a JSON object"), std::string::npos);
}

TEST(LevelCatalogueTest, TargetsMustNameItemsTheWardrobeHas) {
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Parse(LevelsText(kGoodTargets), &error);
  // Indices count from zero, so three items cover 0 to 2. Dress 1, Hair 0 and Shoes 2 all fit and
  // Goggles 3 is the first target that does not; with a fourth item the same levels pass.
  WardrobeCatalogue three = WardrobeCatalogue::Parse(CatalogueText(3), &error);
  EXPECT_FALSE(levels.CheckItemsExist(three, &error));
  EXPECT_EQ(error, "level category 0 level 0 asks for Goggles 3, but the wardrobe has 3");
  WardrobeCatalogue four = WardrobeCatalogue::Parse(CatalogueText(4), &error);
  EXPECT_TRUE(levels.CheckItemsExist(four, &error));
}

TEST(LevelCatalogueTest, TheShippedLevelsAreWearableAndRewardMoreAsTheyGo) {
  Settings::Reset();
  std::string error;
  LevelCatalogue levels = LevelCatalogue::Load(LevelCatalogue::DefaultPath(), &error);
  ASSERT_EQ(error, "");
  WardrobeCatalogue wardrobe = WardrobeCatalogue::Load(WardrobeCatalogue::DefaultPath(), &error);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(levels.CheckItemsExist(wardrobe, &error)) << error;

  // Both values carry over from one category to the next, so rewards must grow along the whole
  // list and not merely inside a category. Starting at -1 lets the first level pass with any
  // reward that is not negative.
  int previousCoin = -1, previousDiamond = -1;
  // Each look is itself a set of category and index pairs, so two levels that list the same items
  // in a different order count as the same look.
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
