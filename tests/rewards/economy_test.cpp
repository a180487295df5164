// The bundled prices against what a player earns without videos: by level 80, perfect looks and the daily
// bonus must pay for at least 60 % of the wardrobe's coin prices and of its diamond prices.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rewards/economy_projection.h"
#include "wardrobe/level_catalogue.h"

namespace {

std::string Bundled(const char* name) {
  std::ifstream in(std::string(VELVETINE_SOURCE_DIR) + "/content/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Economy, BundledPricesAreWithinReachByLevel80) {
  std::string error;
  const LevelCatalogue levels = LevelCatalogue::Parse(Bundled("levels.json"), &error);
  ASSERT_EQ(error, "");
  for (int perDay : {3, 5, 10}) {
    SCOPED_TRACE(std::to_string(perDay) + " levels a day");
    EconomyProjection p;
    ASSERT_TRUE(ProjectEconomy(levels, Bundled("remote_config.json"), perDay, &p, &error)) << error;
    ASSERT_EQ(p.byLevel.size(), 80u);
    EXPECT_GE(p.CoinShare(80), 0.6);
    EXPECT_GE(p.DiamondShare(80), 0.6);
    EXPECT_GT(p.wardrobeDiamonds, 0);
  }
}

// The projection itself on a small document: prices by the currency they are sold for, the bonus from
// the second day on.
TEST(Economy, CountsPricesBySaleCurrencyAndTheBonusFromDayTwo) {
  const std::string level =
      R"({"name":"L","coin":100,"diamond":1,"targets":[{"word":"Dress","index":0},{"word":"Hair","index":0},)"
      R"({"word":"Shoes","index":0},{"word":"Goggles","index":0}]})";
  std::string levelDoc = R"({"levelCategories":[)";
  for (int c = 0; c < 8; ++c) {
    levelDoc += std::string(c ? "," : "") + R"({"name":"A","levels":[)";
    for (int i = 0; i < 10; ++i) levelDoc += (i ? "," : "") + level;
    levelDoc += "]}";
  }
  levelDoc += "]}";
  std::string error;
  const LevelCatalogue levels = LevelCatalogue::Parse(levelDoc, &error);
  ASSERT_EQ(error, "") << error;
  std::string config = R"({"data":[)";
  for (const char* word :
       {"Dress", "Top", "Bottom", "Hair", "Shoes", "Bag", "Earring", "Necklace", "Eye", "Bg"})
    config += std::string(R"({"keyword":")") + word + R"(_Price","value":"0,500,5D,20D,x"},)";
  config +=
      R"({"keyword":"dailyReward","value":"{\"dailyreward\":[{\"coin\":1000,\"diamond\":10},{\"coin\":0,\"diamond\":0},{\"coin\":0,\"diamond\":0},{\"coin\":0,\"diamond\":0},{\"coin\":0,\"diamond\":0},{\"coin\":0,\"diamond\":0},{\"coin\":0,\"diamond\":0}]}"}]})";
  EconomyProjection p;
  ASSERT_TRUE(ProjectEconomy(levels, config, 4, &p, &error)) << error;
  EXPECT_EQ(p.wardrobeCoins, 10 * (500 + 20));
  EXPECT_EQ(p.wardrobeDiamonds, 10 * 5);
  EXPECT_EQ(p.byLevel[3].coins, 400);    // day one: no bonus yet
  EXPECT_EQ(p.byLevel[4].coins, 1500);   // the fifth level is played on day two, after its bonus
  EXPECT_EQ(p.byLevel[9].diamonds, 20);  // day three's bonus is entry 1, worth nothing
  EXPECT_FALSE(ProjectEconomy(levels, "{}", 4, &p, &error));
}

}  // namespace
