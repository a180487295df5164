// The configuration document the game ships (content/remote_config.json): it is the first-launch default and
// the document the tests serve, so it must carry every setting in the form its readers expect.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Items per wardrobe category, in catalogue order; each price list needs one entry per item.
const std::vector<std::pair<std::string, size_t>> kItemCounts = {
    {"Dress", 14}, {"Top", 14},    {"Bottom", 14},  {"Hair", 14}, {"Shoes", 10},
    {"Bag", 8},    {"Earring", 8}, {"Necklace", 8}, {"Eye", 8},   {"Bg", 8},
};

// Starts with one empty part and opens another at each comma, so the result is never empty and
// prices[0] can be read without a size check. Empty pieces are kept: "0,,5" gives "0", "" and "5",
// and a trailing comma adds an empty part that fails both the entry count and the decimal test.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

// Digits alone count: a sign, a space or a decimal point makes the text invalid, and so does empty
// text, which find_first_not_of by itself would let through.
bool IsDecimal(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class ShippedConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream file(std::string(VELVETINE_SOURCE_DIR) + "/content/remote_config.json");
    ASSERT_TRUE(file) << "content/remote_config.json is missing";
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // the next assertion reports it instead of an exception ending the test.
    doc_ = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(doc_.is_object()) << "content/remote_config.json is not a JSON object";
    ASSERT_TRUE(doc_["data"].is_array());
    ASSERT_TRUE(doc_["ads"].is_array());
    for (const auto& entry : doc_["data"]) {
      ASSERT_TRUE(entry["keyword"].is_string() && entry["value"].is_string()) << entry.dump();
      settings_[entry["keyword"]] = entry["value"];
    }
    // The ads entries go into the same map after the data entries, so a keyword found in both
    // lists ends up with the value from ads. value2 and value3 are checked for their type but not
    // kept.
    for (const auto& entry : doc_["ads"]) {
      for (const char* field : {"keyword", "value", "value2", "value3"}) {
        ASSERT_TRUE(entry[field].is_string()) << field << " in " << entry.dump();
      }
      settings_[entry["keyword"]] = entry["value"];
    }
  }

  nlohmann::json doc_;
  std::map<std::string, std::string> settings_;
};

TEST_F(ShippedConfigTest, HasTheDocumentShape) {
  EXPECT_EQ(doc_["status"], true);
  EXPECT_TRUE(doc_["more"].is_array());
}

TEST_F(ShippedConfigTest, CarriesEverySettingTheGameReads) {
  const std::map<std::string, std::string> fixed = {
      {"IsAdsTesting", "true"},  {"Admob_ad_load_time", "30"},  {"Fb_ad_load_time", "30"},
      {"VideoAds_Coin", "1000"}, {"VideoAds_Diamond", "5"},     {"DebugMac", ""},
      {"AllUserCanDebug", "No"}, {"And_AdsPriority", "google"},
  };
  for (const auto& [key, value] : fixed) EXPECT_EQ(settings_[key], value) << key;
  // operator[] on the map yields an empty string for a keyword that is absent, so a missing
  // setting fails here just as a blank one does.
  for (const char* key : {"admob_banner", "admob_Interstitial", "admob_rewarded", "fb_banner",
                          "fb_interstitial", "fb_rewarded", "KshrMsgAroid"}) {
    EXPECT_FALSE(settings_[key].empty()) << key;
  }
  for (const char* key : {"KPlayhp", "PrivacyPolicy"}) {
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test.
    EXPECT_EQ(settings_[key].rfind("https://", 0), 0u) << key << " = " << settings_[key];
  }
}

TEST_F(ShippedConfigTest, PriceListsHaveOneWellFormedEntryPerItem) {
  for (const auto& [category, count] : kItemCounts) {
    SCOPED_TRACE(category);
    // Checked before the lookup below, because operator[] would insert the missing key and hide
    // the difference between no list and an empty one.
    ASSERT_TRUE(settings_.count(category + "_Price"));
    const std::vector<std::string> prices = Split(settings_[category + "_Price"]);
    EXPECT_EQ(prices.size(), count);
    EXPECT_EQ(prices[0], "0") << "the first item of every category is free";
    for (const std::string& price : prices) {
      // A trailing D marks a diamond price: "12D" is tested as "12". A lone "D" is too short to
      // count as marked, so it is tested whole and fails as a non-number.
      const bool diamonds = price.size() >= 2 && price.back() == 'D';
      EXPECT_TRUE(IsDecimal(diamonds ? price.substr(0, price.size() - 1) : price)) << "'" << price << "'";
    }
  }
}

TEST_F(ShippedConfigTest, DailyRewardIsASevenDayTableThatGrows) {
  const nlohmann::json table = nlohmann::json::parse(settings_["dailyReward"], nullptr, false);
  ASSERT_TRUE(table.is_object()) << settings_["dailyReward"];
  const nlohmann::json& days = table["dailyreward"];
  ASSERT_TRUE(days.is_array());
  ASSERT_EQ(days.size(), 7u);
  for (size_t day = 0; day < days.size(); ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(days[day]["coin"].is_number_integer() && days[day]["diamond"].is_number_integer());
    // Day 0 has no day before it to compare with. From then on coins must rise strictly, while
    // diamonds may stay level but not drop.
    if (day == 0) continue;
    EXPECT_GT(days[day]["coin"].get<int>(), days[day - 1]["coin"].get<int>());
    EXPECT_GE(days[day]["diamond"].get<int>(), days[day - 1]["diamond"].get<int>());
  }
}

}  // namespace
