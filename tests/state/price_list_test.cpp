/*
 * Pins down how stored price text turns into prices and ownership. Single entries go through
 * ItemPrice::Read and whole lists through PriceList::Split; the last test then puts a list into
 * PlayerPrefs, follows it through Refresh into PlayerData, and lets IsOwned consult the per-item
 * keys.
 */
#include "state/price_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "state/player_data.h"
#include "support/game_state_fixture.h"

namespace {

using PriceListTest = GameStateTest;

TEST(ItemPriceTest, EntriesReadAsCurrencyAmountLabelAndValidity) {
  struct Case {
    const char* entry;
    PriceCurrency currency;
    const char* label;
    int32_t amount;
    bool valid;
  };
  // An invalid entry reads as amount 0, so the amount alone cannot tell "abc" from the valid "0".
  // For "5DD" the label is "5", yet the second D makes the entry invalid. 99999999999 lies above
  // the int32_t maximum 2147483647, which is itself still accepted.
  const Case cases[] = {
      {"0", PriceCurrency::Coins, "0", 0, true},
      {"500", PriceCurrency::Coins, "500", 500, true},
      {"5D", PriceCurrency::Diamonds, "5", 5, true},
      {"12D", PriceCurrency::Diamonds, "12", 12, true},
      // One character is never a diamond price: "D" is a coin label "D", and no price.
      {"D", PriceCurrency::Coins, "D", 0, false},
      {"", PriceCurrency::Coins, "", 0, false},
      {"abc", PriceCurrency::Coins, "abc", 0, false},
      {" 500", PriceCurrency::Coins, " 500", 0, false},
      {"-5", PriceCurrency::Coins, "-5", 0, false},
      {"5DD", PriceCurrency::Diamonds, "5", 0, false},
      {"99999999999", PriceCurrency::Coins, "99999999999", 0, false},
      {"2147483647", PriceCurrency::Coins, "2147483647", 2147483647, true},
  };
  for (const Case& c : cases) {
    const ItemPrice p = ItemPrice::Read(c.entry);
    EXPECT_EQ(p.entry, c.entry);
    EXPECT_EQ(p.currency, c.currency) << c.entry;
    EXPECT_EQ(p.label, c.label) << c.entry;
    EXPECT_EQ(p.amount, c.amount) << c.entry;
    EXPECT_EQ(p.valid, c.valid) << c.entry;
  }
  EXPECT_TRUE(ItemPrice::Read("0").IsFree());
  EXPECT_FALSE(ItemPrice::Read("00").IsFree());
}

TEST(PriceListSplitTest, EveryCommaSeparatesAndNothingIsTrimmed) {
  using L = std::vector<std::string>;
  // Empty text gives one empty entry, not an empty list, so n commas give n + 1 entries: ",a, b,"
  // has three commas and four entries.
  EXPECT_EQ(PriceList::Split(""), (L{""}));
  EXPECT_EQ(PriceList::Split("0,500,5D"), (L{"0", "500", "5D"}));
  EXPECT_EQ(PriceList::Split(",a, b,"), (L{"", "a", " b", ""}));
}

TEST_F(PriceListTest, RefreshFillsTheCategorysRecordAndOwnershipReadsTheItemKeys) {
  PlayerPrefs::SetString("Hair_Price", "0,300,4D");
  EXPECT_EQ(PriceList::Refresh(WardrobeCategory::Hair), (std::vector<std::string>{"0", "300", "4D"}));
  EXPECT_EQ(PlayerData::Hair_Price, (std::vector<std::string>{"0", "300", "4D"}));
  EXPECT_EQ(PriceList::Refresh(WardrobeCategory::Bag), (std::vector<std::string>{""})) << "no stored list";

  EXPECT_TRUE(PriceList::IsOwned(WardrobeCategory::Hair, 0, "0")) << "a free item defaults to owned";
  EXPECT_FALSE(PriceList::IsOwned(WardrobeCategory::Hair, 1, "300"));
  // While no item key is stored, the price text passed in decides, so "300" is not owned; a stored
  // "0" outranks that price.
  PlayerPrefs::SetString("Hair_Item1", "0");
  EXPECT_TRUE(PriceList::IsOwned(WardrobeCategory::Hair, 1, "300"));
  EXPECT_FALSE(PriceList::IsOwned(WardrobeCategory::Top, 1, "300")) << "per category";
}

}  // namespace
