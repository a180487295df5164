/*
 * Gives each wardrobe category its own shop class on top of the shared ItemShop. A rules table
 * says how an item of the category goes on and when the capture control shows, and CategoryShop's
 * constructor fetches its row through RulesOf. Registration at start-up publishes the shared
 * members under names that carry the category word. ShopOf and Add turn a category known only at
 * run time into the matching template class, for callers that look up or create a shop.
 */
#include "shop/category_shops.h"

#include <string>
#include <utility>

#include "platform/engine/registry.h"
#include "state/array_manager.h"
#include "wardrobe/female_modal_controller.h"

namespace {

using FMC = FemaleModalController;
using R = CaptureRule;

// Per category, in WardrobeCategory order: how the item goes on, the capture rules after an owned tap,
// after the last video and after buying, and the popup's icons.
const ShopRules kRules[kWardrobeCategoryCount] = {
    {WardrobeCategory::Dress, &FMC::Change_Dress, false, false, R::Shown, R::Shown, R::Shown, false,
     &ArrayManager::dressArray, true},
    {WardrobeCategory::Top, &FMC::Change_Tops, false, false, R::WhenBottomShown, R::WhenBottomShown,
     R::WhenBottomShown, true, &ArrayManager::topArray, true},
    {WardrobeCategory::Bottom, &FMC::Change_Bottom, false, false, R::WhenTopShown, R::WhenTopShown,
     R::WhenTopShown, false, &ArrayManager::bottomArray, true},
    {WardrobeCategory::Hair, &FMC::Change_Hairs, false, false, R::CompleteLook, R::Shown, R::CompleteLook,
     false, &ArrayManager::hairArray, true},
    {WardrobeCategory::Shoes, &FMC::Change_Shoes, false, false, R::CompleteLook, R::CompleteLook,
     R::CompleteLook, false, &ArrayManager::shoesArray, true},
    {WardrobeCategory::Bag, nullptr, true, false, R::CompleteLook, R::Shown, R::CompleteLook, false, nullptr,
     true},
    {WardrobeCategory::Earring, nullptr, true, false, R::CompleteLook, R::Shown, R::CompleteLook, false,
     nullptr, true},
    {WardrobeCategory::Necklace, nullptr, true, false, R::CompleteLook, R::Shown, R::CompleteLook, false,
     nullptr, true},
    {WardrobeCategory::Eye, &FMC::Change_Goggles, false, false, R::CompleteLook, R::Shown, R::CompleteLook,
     false, &ArrayManager::eyeArray, true},
    {WardrobeCategory::Bg, nullptr, false, true, R::CompleteLook, R::IfCompleteLook, R::IfCompleteLook, false,
     nullptr, false},
};

// Maps names built from the category word onto the same ItemShop members. For Hair, w +
// "Price_Coin" becomes HairPrice_Coin and "Coin_" + w becomes Coin_Hair. Scenes and scripts use
// these strings, so a changed word or suffix breaks their bindings.
template <WardrobeCategory C>
void RegisterShop() {
  using Shop = CategoryShop<C>;
  const std::string w(CategoryWord(C));
  TypeBuilder<Shop> type(ShopClassName(C));
  type.template Base<ItemShop>();
  type.Instance("inst", &Shop::inst);
  type.Field(w + "Price_Coin", &ItemShop::Price_Coin);
  type.Field(w + "Price_Diamond", &ItemShop::Price_Diamond);
  type.Field(w + "AdsWithCoin", &ItemShop::AdsWithCoin);
  type.Field(w + "AdsWithNoCoin", &ItemShop::AdsWithNoCoin);
  type.Field(w + "AdsWithDiamond", &ItemShop::AdsWithDiamond);
  type.Field(w + "AdsWithNoDiamond", &ItemShop::AdsWithNoDiamond);
  // Differs from the label names above only by the underscore: Hair_Price is the list of tags,
  // HairPrice_Coin a label in the popup.
  type.Field(w + "_Price", &ItemShop::Price_Tags);
  type.Field("Coin_" + w, &ItemShop::Coin_Icon);
  type.Field("Diamond_" + w, &ItemShop::Diamond_Icon);
  type.Field("Current_Buy_" + w + "_Index", &ItemShop::Current_Buy_Index);
  // Takes no price, whatever the name suggests: it reads the price list again and repaints the
  // tags.
  type.Op("Set" + w + "Price", &ItemShop::RefreshPrices);
  type.Op("Unlock" + w, &ItemShop::Unlock);
  type.Op(w + "_BuyWith_Coin", &ItemShop::BuyWithCoins);
  type.Op(w + "_BuyWith_Diamond", &ItemShop::BuyWithDiamonds);
  type.Op(w + "_BuyWith_NoCoin_NoDiamond", &ItemShop::AskForVideo);
  // The members' own extras.
  if constexpr (C == WardrobeCategory::Shoes) {
    type.Field("Shoes_Obj", &ItemShop::Shoes_Obj);
    type.Op("ClearShoes", &ItemShop::ClearShoes);
  } else if constexpr (C == WardrobeCategory::Eye) {
    type.Field("Goggles_Obj", &ItemShop::Goggles_Obj);
    type.Op("ClearGoggles", &ItemShop::ClearGoggles);
  }
  if constexpr (C == WardrobeCategory::Bag || C == WardrobeCategory::Earring ||
                C == WardrobeCategory::Necklace || C == WardrobeCategory::Bg) {
    type.Field("Doll1", &ItemShop::Doll1);
    type.Field("Doll2", &ItemShop::Doll2);
    // The background shop registers the doll fields but no Clear operation.
    if constexpr (C != WardrobeCategory::Bg) type.Op("Clear", &ItemShop::Clear);
  }
}

// Expands the positions 0, 1, 2 ... into one RegisterShop call per category, since a template
// argument has to be a compile-time constant.
template <size_t... I>
void RegisterShops(std::index_sequence<I...>) {
  (RegisterShop<kWardrobeCategories[I]>(), ...);
}

// Exists only for its initialiser, which registers the classes during static initialisation.
// Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
  RegisterShops(std::make_index_sequence<kWardrobeCategoryCount>{});
  return true;
}();

// Compares the run-time category with each compile-time one and keeps the match. The result is
// null if no shop of that category has been created.
template <size_t... I>
ItemShop* ShopOf(WardrobeCategory category, std::index_sequence<I...>) {
  ItemShop* found = nullptr;
  ((category == kWardrobeCategories[I] ? (found = CategoryShop<kWardrobeCategories[I]>::inst.get()) : found),
   ...);
  return found;
}

// The conditional evaluates only the branch it selects, so AddComponent runs for the matching
// category and for no other.
template <size_t... I>
ItemShop* Add(GameObject* object, WardrobeCategory category, std::index_sequence<I...>) {
  ItemShop* added = nullptr;
  ((category == kWardrobeCategories[I]
        ? (added = object->AddComponent<CategoryShop<kWardrobeCategories[I]>>())
        : added),
   ...);
  return added;
}

}  // namespace

// Indexes the table directly, without a range check or a look at the row's own category field. The
// rows must therefore stay in WardrobeCategory order, or a shop gets another category's rules.
const ShopRules& RulesOf(WardrobeCategory category) {
  return kRules[CategoryIndex(category)];
}

// Callers must check for null: OpenPopup walks over all categories and skips those without a shop.
ItemShop* ItemShop::Of(WardrobeCategory category) {
  return ShopOf(category, std::make_index_sequence<kWardrobeCategoryCount>{});
}

std::string ShopClassName(WardrobeCategory category) {
  return std::string(CategoryWord(category)) + "SetPrice";
}

ItemShop* AddShop(GameObject* object, WardrobeCategory category) {
  return Add(object, category, std::make_index_sequence<kWardrobeCategoryCount>{});
}
