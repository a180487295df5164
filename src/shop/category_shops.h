// The ten shops, one per wardrobe category: DressSetPrice, TopSetPrice, BottomSetPrice, HairSetPrice,
// ShoesSetPrice, BagSetPrice, EarringSetPrice, NecklaceSetPrice, EyeSetPrice, BgSetPrice. Each is the
// shared ItemShop with its category's rules and a static `inst` of its own; scenes and scripts reach its
// operations and fields under the category's names (SetHairPrice, UnlockHair, Hair_BuyWith_Coin,
// Hair_BuyWith_Diamond, Hair_BuyWith_NoCoin_NoDiamond, HairPrice_Coin, Coin_Hair, Hair_Price,
// Current_Buy_Hair_Index ...).
#pragma once

#include "platform/engine/object.h"
#include "shop/item_shop.h"

template <WardrobeCategory C>
class CategoryShop : public ItemShop {
 public:
  // The live shop of this category; set when the component is created.
  static inline Ref<CategoryShop> inst;

  CategoryShop() : ItemShop(RulesOf(C)) {}
  void Awake() override { inst = this; }
};

using DressSetPrice = CategoryShop<WardrobeCategory::Dress>;
using TopSetPrice = CategoryShop<WardrobeCategory::Top>;
using BottomSetPrice = CategoryShop<WardrobeCategory::Bottom>;
using HairSetPrice = CategoryShop<WardrobeCategory::Hair>;
using ShoesSetPrice = CategoryShop<WardrobeCategory::Shoes>;
using BagSetPrice = CategoryShop<WardrobeCategory::Bag>;
using EarringSetPrice = CategoryShop<WardrobeCategory::Earring>;
using NecklaceSetPrice = CategoryShop<WardrobeCategory::Necklace>;
using EyeSetPrice = CategoryShop<WardrobeCategory::Eye>;
using BgSetPrice = CategoryShop<WardrobeCategory::Bg>;

// The shop class's name: the category word followed by "SetPrice".
std::string ShopClassName(WardrobeCategory category);
// Adds the shop of `category` to `object` (the member of that category).
ItemShop* AddShop(GameObject* object, WardrobeCategory category);
