// The shops as the dress-up scene wires them: one per category once the play panel shows, a tag per
// drawer item, the popup's four panels with their labels, the doll's objects each member needs.
#include <gtest/gtest.h>

#include "scenes/dress_up_fixture.h"
#include "shop/category_shops.h"

namespace {

TEST_F(DressUpSceneTest, EveryCategoryHasItsShopWiredToTheDrawerAndThePopup) {
  EXPECT_EQ(ItemShop::Of(WardrobeCategory::Hair), nullptr) << "created with the play panel";
  PlayPanel()->SetActive(true);
  Frame();
  for (WardrobeCategory c : kWardrobeCategories) {
    SCOPED_TRACE(std::string(CategoryWord(c)));
    ItemShop* shop = ItemShop::Of(c);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Price_Tags.size(), static_cast<size_t>(catalogue.ItemCount(c)));
    for (const Ref<GameObject>& tag : shop->Price_Tags) ASSERT_NE(tag.get(), nullptr);
    for (const Ref<GameObject>* panel :
         {&shop->BuyWithCoin, &shop->BuyWithDiamond, &shop->BuyWithNoCoin, &shop->BuyWithNoDiamond})
      EXPECT_NE(panel->get(), nullptr);
    for (const Ref<Text>* label :
         {&shop->Price_Coin, &shop->Price_Diamond, &shop->AdsWithCoin, &shop->AdsWithNoCoin,
          &shop->AdsWithDiamond, &shop->AdsWithNoDiamond, &shop->BuyWithYourCoin, &shop->BuyWithYourDiamond,
          &shop->BuyWithYourNoCoin, &shop->BuyWithYourNoDiamond})
      EXPECT_NE(label->get(), nullptr);
    EXPECT_NE(shop->Bottom_Popup.get(), nullptr);
    EXPECT_NE(shop->Capture.get(), nullptr);
    EXPECT_NE(shop->Coin_Icon.get(), nullptr);
    EXPECT_NE(shop->NoInternetNotice.get(), nullptr);
    if (HasHolder(c)) {
      EXPECT_EQ(shop->femaleModalController.get(), controller);
    } else {
      EXPECT_NE(shop->Items.get(), nullptr);
      EXPECT_NE(shop->Doll1.get(), nullptr);
      EXPECT_NE(shop->Doll2.get(), nullptr);
    }
  }
  EXPECT_EQ(ItemShop::Of(WardrobeCategory::Shoes)->Shoes_Obj.size(), 1u);
  EXPECT_EQ(ItemShop::Of(WardrobeCategory::Eye)->Goggles_Obj.size(), 1u);
}

// The dress tags have a second painter in the drawer that paints every entry as it stands; on the first
// showing the shop's own painting must still be what the player sees: no amount on an entry it does not
// sell.
TEST_F(DressUpSceneTest, DressTagsShowNoAmountForEntriesTheShopDoesNotSell) {
  Prefs().SetString("Dress_Price", "0,0,x,5DD,300");
  PlayPanel()->SetActive(true);
  Frame();
  Frame();
  ItemShop* dress = DressSetPrice::inst.get();
  ASSERT_NE(dress, nullptr);
  for (int i : {2, 3, 4}) {
    SCOPED_TRACE(i);
    GameObject* tag = dress->Price_Tags[static_cast<size_t>(i)].get();
    EXPECT_TRUE(tag->IsActiveSelf());
    EXPECT_EQ(tag->Child(1)->GetComponent<Text>()->text, i == 4 ? "300" : "");
    EXPECT_EQ(tag->Child(0)->IsActiveSelf(), i == 4);
  }
}

}  // namespace
