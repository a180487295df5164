// The item shop of one category in a small dressing room: price tags, the tap's owned and offer paths,
// buying, videos, the popup's timing, interstitial pacing, and price lists or stored values from outside
// that must never sell an item wrongly or give it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/reward_step.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "shop/video_count.h"
#include "shop_fixture.h"
#include "state/price_list.h"

namespace {

TEST(VideoCount, DefaultCountsFollowTheBalanceRule) {
  struct Case {
    int32_t price, shortBalance, sufficientBalance;
  };
  const Case cases[] = {{500, 1, 1},  {950, 0, 1},     {1000, 1, 2},    {1050, 2, 2},
                        {1500, 2, 2}, {1960, 1, 2},    {2000, 2, 3},    {2500, 3, 3},
                        {5000, 5, 6}, {10000, 11, 10}, {12000, 13, 13}, {2147483647, 2147484, 2147484}};
  for (const Case& c : cases) {
    EXPECT_EQ(VideosForShortBalance(c.price), c.shortBalance) << c.price;
    EXPECT_EQ(VideosForSufficientBalance(c.price), c.sufficientBalance) << c.price;
  }
  EXPECT_EQ(FormatOneDecimal(12345), "1,234.5");
  EXPECT_EQ(DefaultVideoCount(7, true, false), 7);
}

TEST(SalePrices, OnlyWholeNumbersArePrices) {
  struct Case {
    const char* text;
    SalePrice::Kind kind;
    int32_t amount;
    bool diamondMarked;
  };
  using K = SalePrice::Kind;
  const Case cases[] = {{"0", K::Free, 0, false},         {"500", K::Priced, 500, false},
                        {"5D", K::Priced, 5, true},       {"0500", K::Priced, 500, false},
                        {"D", K::Bad, 0, false},          {"", K::Bad, 0, false},
                        {"00", K::Bad, 0, false},         {"0D", K::Bad, 0, true},
                        {"-5", K::Bad, 0, false},         {" 500", K::Bad, 0, false},
                        {"5DD", K::Bad, 0, true},         {"12x", K::Bad, 0, false},
                        {"2147483648", K::Bad, 0, false}, {"2147483647D", K::Priced, 2147483647, true}};
  for (const Case& c : cases) {
    const SalePrice e = SalePrice::Read(c.text);
    EXPECT_EQ(e.kind, c.kind) << c.text;
    EXPECT_EQ(e.amount, c.amount) << c.text;
    EXPECT_EQ(e.diamondMarked, c.diamondMarked) << c.text;
  }
  EXPECT_EQ(PriceList::Split(""), std::vector<std::string>{""});
  EXPECT_EQ(PriceList::Split("0,,5D,"), (std::vector<std::string>{"0", "", "5D", ""}));
}

// Scenes and scripts bind to each member by its category's names; the member-specific extras only where
// the member has them.
TEST(ShopNames, EveryMemberAnswersToItsCategorysNames) {
  const auto has = [](const TypeInfo* t, bool op, const std::string& name) {
    for (; t; t = t->Base())
      if (op ? t->operations.contains(name) : t->fields.contains(name)) return true;
    return false;
  };
  for (WardrobeCategory c : kWardrobeCategories) {
    const std::string w(CategoryWord(c));
    SCOPED_TRACE(w);
    const TypeInfo* t = Registry::Get().Find(w + "SetPrice");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(static_cast<bool>(t->instance)) << "inst";
    for (const std::string& field : {w + "Price_Coin",
                                     w + "Price_Diamond",
                                     w + "AdsWithCoin",
                                     w + "AdsWithNoCoin",
                                     w + "AdsWithDiamond",
                                     w + "AdsWithNoDiamond",
                                     w + "_Price",
                                     "Coin_" + w,
                                     "Diamond_" + w,
                                     "Current_Buy_" + w + "_Index",
                                     std::string("Capture"),
                                     std::string("BuyWithCoin"),
                                     std::string("BuyWithNoDiamond"),
                                     std::string("BuyWithYourNoCoin"),
                                     std::string("Bottom_Popup"),
                                     std::string("tempPrice"),
                                     std::string("VideoAds"),
                                     std::string("Coin"),
                                     std::string("Diamond"),
                                     std::string("Top")})
      EXPECT_TRUE(has(t, false, field)) << field;
    for (const std::string& op :
         {"Set" + w + "Price", "Unlock" + w, w + "_BuyWith_Coin", w + "_BuyWith_Diamond",
          w + "_BuyWith_NoCoin_NoDiamond", std::string("showAds"), std::string("CloseBottom"),
          std::string("CloseAnim")})
      EXPECT_TRUE(has(t, true, op)) << op;
    const bool dolls = c == WardrobeCategory::Bag || c == WardrobeCategory::Earring ||
                       c == WardrobeCategory::Necklace || c == WardrobeCategory::Bg;
    EXPECT_EQ(has(t, false, "Doll1") && has(t, false, "Doll2"), dolls);
    EXPECT_EQ(has(t, true, "Clear"), dolls && c != WardrobeCategory::Bg);
    EXPECT_EQ(has(t, false, "Shoes_Obj") && has(t, true, "ClearShoes"), c == WardrobeCategory::Shoes);
    EXPECT_EQ(has(t, false, "Goggles_Obj") && has(t, true, "ClearGoggles"), c == WardrobeCategory::Eye);
  }
}

TEST_F(ShopTest, RefreshPaintsTagsAndRecordsFreeItemsAsOwned) {
  Build(WardrobeCategory::Hair, "0,500,5D,1200,20D,10");
  EXPECT_FALSE(TagShown(0));
  EXPECT_EQ(Pref("Hair_Item0"), "0");
  const std::vector<std::pair<std::string, std::string>> painted = {
      {"Coin", "500"}, {"Diamond", "5"}, {"Coin", "1200"}, {"Diamond", "20"}, {"Coin", "10"}};
  for (int i = 1; i < kItems; ++i) {
    EXPECT_TRUE(TagShown(i)) << i;
    EXPECT_EQ(TagIcon(i), painted[static_cast<size_t>(i - 1)].first) << i;
    EXPECT_EQ(TagText(i), painted[static_cast<size_t>(i - 1)].second) << i;
    EXPECT_EQ(Pref("Hair_Item" + std::to_string(i)), "<absent>") << i;
  }
  EXPECT_EQ(PlayerData::Hair_Price, (std::vector<std::string>{"0", "500", "5D", "1200", "20D", "10"}));
}

// A tap on a locked item: the panel, its message and the videos it asks for, chosen by the amount (below
// 15 diamonds, from 15 on coins) and the balance.
TEST_F(ShopTest, TapOffersTheItemInTheCurrencyItsAmountChooses) {
  struct Case {
    const char* entry;
    int32_t coins, diamonds;
    const char* panel;
    std::string message;
    std::string videos;
  };
  const Case cases[] = {
      {"5D", 0, 3, "BuyWithNoDiamond", "This item costs 5 Diamonds", "5"},
      {"5D", 0, 9, "BuyWithDiamond", "You have 9 Diamonds", "5"},
      {"500", 800, 0, "BuyWithCoin", "You have 800 Coins", "1"},
      {"10", 5000, 3, "BuyWithNoDiamond", "This item costs 10 Diamonds", "10"},
      {"20D", 25, 100, "BuyWithCoin", "You have 25 Coins", "1"},
      {"2000", 1500, 0, "BuyWithNoCoin", "This item costs 2000 Coins", "2"},
      {"2000", 2500, 0, "BuyWithCoin", "You have 2500 Coins", "3"},
      {"950", 100, 0, "BuyWithNoCoin", "This item costs 950 Coins", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(c.coins) + " coins, " +
                 std::to_string(c.diamonds) + " diamonds");
    Relaunch();
    FreshStore();
    Build(WardrobeCategory::Hair, (std::string("0,") + c.entry).c_str(), c.coins, c.diamonds);
    capture->SetActive(true);
    shop->Unlock(1);
    EXPECT_EQ(ShownPanel(), c.panel);
    const bool diamonds = std::string(c.panel).find("Diamond") != std::string::npos;
    const bool covers = std::string(c.panel).find("No") == std::string::npos;
    const Ref<Text>& message = diamonds ? (covers ? shop->BuyWithYourDiamond : shop->BuyWithYourNoDiamond)
                                        : (covers ? shop->BuyWithYourCoin : shop->BuyWithYourNoCoin);
    EXPECT_EQ(message->text, c.message);
    EXPECT_EQ((diamonds ? shop->AdsWithDiamond : shop->AdsWithCoin)->text, c.videos);
    EXPECT_EQ((diamonds ? shop->AdsWithNoDiamond : shop->AdsWithNoCoin)->text, c.videos);
    EXPECT_EQ(shop->VideoAds, std::stoi(c.videos));
    EXPECT_TRUE(container->IsActiveSelf());
    EXPECT_FALSE(capture->IsActiveSelf());
    EXPECT_TRUE(controller->Hairs->ItemList[1]->IsActiveSelf());  // worn on trial
    EXPECT_EQ(PlayerData::CurrentHair_Index, 1);
    EXPECT_EQ(PlayerData::Hair_Index, -1);
  }
}

TEST_F(ShopTest, BuyingTakesThePriceAndTheTagAndClosesTheSecondAfter) {
  Build(WardrobeCategory::Hair, "0,500,5D", 800, 9);
  shop->Unlock(1);
  shop->BuyWithCoins();
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Pref("Hair_Item1"), "0");
  EXPECT_EQ(Pref("Hair_Purchase_Done1"), "true");
  EXPECT_FALSE(TagShown(1));
  EXPECT_EQ(PlayerData::Hair_Index, 1);
  EXPECT_EQ(ShownPanel(), "<none>");
  Run(0.9);
  EXPECT_TRUE(container->IsActiveSelf());
  Run(0.15);
  EXPECT_FALSE(container->IsActiveSelf());

  shop->Unlock(2);
  shop->BuyWithDiamonds();
  EXPECT_EQ(Diamonds(), 4);
  EXPECT_FALSE(TagShown(2));
  // Nothing is sold twice, nor in the other currency, nor again once owned.
  shop->BuyWithDiamonds();
  shop->BuyWithCoins();
  EXPECT_EQ(Diamonds(), 4);
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(LogContains("is not on sale"));
}

TEST_F(ShopTest, OwnedTapsWearTheItemWithoutPopupAndAlternateInterstitials) {
  Build(WardrobeCategory::Hair, "0,0,500");
  EXPECT_FALSE(TagShown(1));
  shop->Unlock(1);
  EXPECT_FALSE(container->IsActiveSelf());
  EXPECT_EQ(Pref("Hair_Purchase_Done1"), "true");
  EXPECT_EQ(PlayerData::Hair_Index, 1);
  std::vector<int32_t> toggles;
  for (int i : {1, 2, 0, 1, 0}) {  // item 2 is locked: it changes nothing
    shop->showAds(i);
    toggles.push_back(PlayerData::FullAdsCount);
  }
  EXPECT_EQ(toggles, (std::vector<int32_t>{1, 1, 0, 1, 0}));
  EXPECT_TRUE(LogContains("no interstitial is shown"));  // the facade was asked (no network runs here)
}

TEST_F(ShopTest, PopupStaysForASecondTapAndCloseAnimHidesItASecondLater) {
  Build(WardrobeCategory::Hair, "0,500,700,0", 100);
  shop->Unlock(1);
  shop->Unlock(3);  // owned: closes in one second
  Run(0.5);
  shop->Unlock(2);  // locked again within that second: the popup stays
  Run(1.0);
  EXPECT_TRUE(container->IsActiveSelf());
  EXPECT_EQ(shop->BuyWithYourNoCoin->text, "This item costs 700 Coins");
  shop->CloseAnim();
  Run(0.95);
  EXPECT_TRUE(container->IsActiveSelf());
  Run(0.1);
  EXPECT_FALSE(container->IsActiveSelf());
}

TEST_F(ShopTest, VideoRequestNeedsTheNetwork) {
  Build(WardrobeCategory::Hair, "0,1200", 100);
  shop->Unlock(1);
  Dev().SetReachable(false);
  shop->AskForVideo();
  EXPECT_TRUE(tools->NoInternet->IsActiveSelf());
  EXPECT_FALSE(LogContains("no rewarded video is shown"));
  Dev().SetReachable(true);
  shop->AskForVideo();
  EXPECT_TRUE(LogContains("no rewarded video is shown"));
}

// Earned videos through the installed reward step: the count comes from the request, and the last one
// unlocks the item.
TEST_F(ShopTest, VideosCountDownAndTheLastUnlocks) {
  Build(WardrobeCategory::Hair, "0,0,0,1200", 100);
  RewardStep* step = RewardStep::Current();
  ASSERT_NE(step, nullptr);
  shop->Unlock(3);
  step->Reward({"Hair", 3, 2});
  EXPECT_EQ(Pref("Hair_Video_Done3"), "1");
  EXPECT_TRUE(TagShown(3));
  EXPECT_EQ(ShownPanel(), "BuyWithNoCoin");
  EXPECT_EQ(shop->AdsWithNoCoin->text, "1");
  step->Reward({"Hair", 3, 1});
  EXPECT_EQ(Pref("Hair_Video_Done3"), "0");
  EXPECT_EQ(Pref("Hair_Purchase_Done3"), "true");
  EXPECT_EQ(Pref("Hair_Item3"), "0");
  EXPECT_FALSE(TagShown(3));
  EXPECT_EQ(ShownPanel(), "<none>");
  EXPECT_EQ(PlayerData::Hair_Index, 3);
  Run(1.05);
  EXPECT_FALSE(container->IsActiveSelf());
  EXPECT_EQ(Coins(), 100);
  // A request that needed no video never unlocks.
  step->Reward({"Hair", 1, 0});
  step->Reward({"Hair", 99, 1});
  EXPECT_EQ(Pref("Hair_Video_Done1"), "-1");
  EXPECT_EQ(Pref("Hair_Item99"), "<absent>");
}

// Price lists from the remote document that the shop cannot honour: the item stays locked, its tag shows
// no price, a tap wears it and offers only stored videos, and one log line names the list and the entries.
TEST_F(ShopTest, BadPriceListsNeverSellNorGiveAway) {
  struct Case {
    const char* list;
    std::vector<int> bad;
    const char* logged;
  };
  const Case cases[] = {
      {"0,500", {2, 3, 4, 5}, "entry 2 missing"},
      {"", {0, 1, 2, 3, 4, 5}, "entry 0 \"\""},
      {"0,,5D,x,-3,00", {1, 3, 4, 5}, "entry 3 \"x\""},
      {"0, 500,5DD,D,99999999999,0D", {1, 2, 3, 4, 5}, "entry 4 \"99999999999\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Relaunch();
    FreshStore();
    const uint64_t logFrom = Log::NextSequence();
    Build(WardrobeCategory::Hair, c.list, 100000, 100000);
    shop->RefreshPrices();  // the same list again says nothing new
    uint64_t next = 0;
    std::vector<std::string> lines;
    for (const std::string& line : Log::Since(logFrom, &next))
      if (line.find("price list \"Hair_Price\" has no price for ") != std::string::npos)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    for (int i : c.bad) {
      EXPECT_TRUE(TagShown(i)) << i;
      EXPECT_EQ(TagText(i), "") << i;
      EXPECT_EQ(TagIcon(i), "<none>") << i;
      shop->Unlock(i);
      EXPECT_TRUE(controller->Hairs->ItemList[static_cast<size_t>(i)]->IsActiveSelf()) << i;
      EXPECT_EQ(ShownPanel(), "<none>") << i;
      shop->BuyWithCoins();
      shop->BuyWithDiamonds();
      EXPECT_EQ(Pref("Hair_Item" + std::to_string(i)), "<absent>") << i;
    }
    EXPECT_EQ(Coins(), 100000);
    EXPECT_EQ(Diamonds(), 100000);
  }

  // After the offer of a priced item, a video asked for on one without a price asks for nothing: the
  // priced item's count must not unlock it.
  Relaunch();
  FreshStore();
  Build(WardrobeCategory::Hair, "0,500,x", 100);
  shop->Unlock(1);
  shop->Unlock(2);
  shop->AskForVideo();
  EXPECT_TRUE(LogContains("item 2 has no price and no videos counted"));
  EXPECT_FALSE(LogContains("no rewarded video is shown"));
}

TEST_F(ShopTest, BadEntryWithStoredVideosOffersOnlyTheVideos) {
  PlayerPrefs::SetString("Hair_Video_Done1", "2");
  Build(WardrobeCategory::Hair, "0,oops", 5000);
  shop->Unlock(1);
  EXPECT_EQ(ShownPanel(), "BuyWithNoCoin");
  EXPECT_EQ(shop->BuyWithYourNoCoin->text, "This item is not for sale");
  EXPECT_EQ(shop->AdsWithNoCoin->text, "2");
  EXPECT_EQ(shop->VideoAds, 2);
}

TEST_F(ShopTest, OwnedItemsStayOwnedWhateverALaterListSays) {
  Build(WardrobeCategory::Hair, "0,0,500");
  PlayerPrefs::SetString("Hair_Price", "700,900,x");
  PlayerPrefs::SetString("Hair_Item2", "0");
  shop->RefreshPrices();
  EXPECT_FALSE(TagShown(0));
  EXPECT_FALSE(TagShown(1));
  EXPECT_FALSE(TagShown(2));
  EXPECT_TRUE(TagShown(3));
}

// Odd stored counts: read as no count (or as 0 when negative), never as an unlocked item.
TEST_F(ShopTest, OddStoredVideoCountsNeverUnlock) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {{"abc", "1"}, {"-3", "0"}, {"99999999999", "1"}, {"", "1"}, {"0", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Relaunch();
    FreshStore();
    PlayerPrefs::SetString("Hair_Video_Done1", c.stored);
    Build(WardrobeCategory::Hair, "0,500", 100);
    shop->Unlock(1);
    EXPECT_EQ(ShownPanel(), "BuyWithNoCoin");
    EXPECT_EQ(shop->AdsWithNoCoin->text, c.shown);
    EXPECT_TRUE(TagShown(1));
    EXPECT_EQ(PlayerData::Hair_Index, -1);
    EXPECT_EQ(Pref("Hair_Item1"), "<absent>");
  }
}

// The members' own rules: the capture control after each kind of choice, and the top's popup.
TEST_F(ShopTest, CaptureFollowsEachMembersRule) {
  Build(WardrobeCategory::Top, "0,500");
  controller->Change_Bottom(0);
  shop->Unlock(0);  // owned top with a bottom on: complete look
  EXPECT_TRUE(capture->IsActiveSelf());
  controller->Change_Dress(0);
  shop->Unlock(0);  // the top takes the dress off; no bottom now
  EXPECT_FALSE(capture->IsActiveSelf());
  shop->Unlock(1);
  EXPECT_FALSE(capture->IsActiveSelf());

  Relaunch();
  FreshStore();
  Build(WardrobeCategory::Dress, "0,5D", 0, 10);
  PlayerPrefs::SetString("Dress_Video_Done1", "0");
  shop->Unlock(1);  // all videos watched: the video-unlocked case
  EXPECT_TRUE(capture->IsActiveSelf());
  EXPECT_EQ(PlayerData::Dress_Index, 1);
  EXPECT_EQ(ShownPanel(), "<none>");
}

}  // namespace

namespace {

// The members without a holder of their own show Doll1 and Doll2 (first, or for the background last) and
// switch their accessory holder; Clear and ClearShoes take their items off again.
TEST_F(ShopTest, AccessoriesBackgroundsAndShoesUseTheirOwnObjects) {
  for (WardrobeCategory category : {WardrobeCategory::Bag, WardrobeCategory::Bg}) {
    SCOPED_TRACE(std::string(CategoryWord(category)));
    Relaunch();
    FreshStore();
    Build(category, "0,0,300");
    GameObject* holder = GameObject::Create("Holder");
    for (int i = 0; i < 3; ++i) GameObject::Create("Item" + std::to_string(i), holder);
    shop->Items = holder->AddComponent<ChangeItem>();
    holder->SetActive(false);
    shop->Doll1 = holder;
    shop->Doll2 = GameObject::Create("Worn");
    shop->Doll2->SetActive(false);
    shop->Unlock(1);
    EXPECT_TRUE(holder->IsActiveSelf());
    EXPECT_TRUE(shop->Doll2->IsActiveSelf());
    EXPECT_TRUE(shop->Items->ItemList[1]->IsActiveSelf());
    EXPECT_EQ(PlayerData::CurrentIndex(category), 1);
    EXPECT_EQ(PlayerData::ChosenIndex(category), 1);
    shop->Clear();
    EXPECT_FALSE(holder->IsActiveSelf());
    EXPECT_FALSE(shop->Doll2->IsActiveSelf());
  }

  Relaunch();
  FreshStore();
  Build(WardrobeCategory::Shoes, "0,200");
  shop->Shoes_Obj.emplace_back(controller->Shoes->GetGameObject());
  shop->Unlock(1);
  EXPECT_TRUE(controller->Shoes->GetGameObject()->IsActiveSelf());
  shop->ClearShoes();
  EXPECT_FALSE(controller->Shoes->GetGameObject()->IsActiveSelf());
  EXPECT_EQ(PlayerData::CurrentShoes_Index, 1);  // taking off touches no record
}

}  // namespace
