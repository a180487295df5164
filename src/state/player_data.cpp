/*
 * Gives the static player record its launch values, its lookup by category and its registration.
 * The lookups turn a category into the matching static field itself, not a copy, so reset,
 * registration and the price list code can treat categories alike. Reset and registration both
 * walk kWardrobeCategories, so a category left out of that list would keep its old values on reset
 * and have no registered fields.
 */
#include "state/player_data.h"

#include "platform/engine/registry.h"
#include "platform/settings/settings.h"

// APILink has no initial value in its declaration, so it is empty until this runs, and the
// settings must be in place by then. The other values repeat the initializers in the header;
// change the two together, or a reset differs from a real launch.
void PlayerData::ResetToLaunchValues() {
  APILink = Settings::Current().configUrl;
  User_Name.clear();
  User_Pic.clear();
  User_Id.clear();
  Selected_Doll = 0;
  for (WardrobeCategory c : kWardrobeCategories) {
    Price(c).clear();
    // The two indices differ at launch: -1 means no owned item is chosen, while 0 is already a
    // real item index.
    ChosenIndex(c) = -1;
    CurrentIndex(c) = 0;
    // Bg yields nullptr here, so the pointer is tested before writing.
    if (int32_t* star = Star(c)) *star = 0;
  }
  CurrentCatIndex = 0;
  CurentPairIndex = 0;
  PairPersantage = 0;
  FullAdsCount = 0;
  TotalStar = 0;
}

// Returns a reference to the static list, so writing through it changes the record;
// PriceList::Refresh fills the lists this way. Bg leaves the switch and reaches the final return,
// which also gives the function a result for a value outside the enumeration.
std::vector<std::string>& PlayerData::Price(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
      return Dress_Price;
    case WardrobeCategory::Top:
      return Top_Price;
    case WardrobeCategory::Bottom:
      return Bottom_Price;
    case WardrobeCategory::Hair:
      return Hair_Price;
    case WardrobeCategory::Shoes:
      return Shoes_Price;
    case WardrobeCategory::Bag:
      return Bag_Price;
    case WardrobeCategory::Earring:
      return Earring_Price;
    case WardrobeCategory::Necklace:
      return Necklace_Price;
    case WardrobeCategory::Eye:
      return Eye_Price;
    case WardrobeCategory::Bg:
      break;
  }
  return Bg_Price;
}

// Callers can assign through the reference, as the reset does with -1. A new category needs its
// own case here, or it would silently share Bg_Index.
int32_t& PlayerData::ChosenIndex(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
      return Dress_Index;
    case WardrobeCategory::Top:
      return Top_Index;
    case WardrobeCategory::Bottom:
      return Bottom_Index;
    case WardrobeCategory::Hair:
      return Hair_Index;
    case WardrobeCategory::Shoes:
      return Shoes_Index;
    case WardrobeCategory::Bag:
      return Bag_Index;
    case WardrobeCategory::Earring:
      return Earring_Index;
    case WardrobeCategory::Necklace:
      return Necklace_Index;
    case WardrobeCategory::Eye:
      return Eye_Index;
    case WardrobeCategory::Bg:
      break;
  }
  return Bg_Index;
}

int32_t& PlayerData::CurrentIndex(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
      return CurrentDress_Index;
    case WardrobeCategory::Top:
      return CurrentTop_Index;
    case WardrobeCategory::Bottom:
      return CurrentBottom_Index;
    case WardrobeCategory::Hair:
      return CurrentHair_Index;
    case WardrobeCategory::Shoes:
      return CurrentShoes_Index;
    case WardrobeCategory::Bag:
      return CurrentBag_Index;
    case WardrobeCategory::Earring:
      return CurrentEarring_Index;
    case WardrobeCategory::Necklace:
      return CurrentNecklace_Index;
    case WardrobeCategory::Eye:
      return CurrentEye_Index;
    case WardrobeCategory::Bg:
      break;
  }
  return CurrentBg_Index;
}

// Returns a pointer where the other lookups return references, because a category may have no
// star; callers must test it before use.
int32_t* PlayerData::Star(WardrobeCategory category) {
  switch (category) {
    case WardrobeCategory::Dress:
      return &Dress_Star;
    case WardrobeCategory::Top:
      return &Top_Star;
    case WardrobeCategory::Bottom:
      return &Bottom_Star;
    case WardrobeCategory::Hair:
      return &Hair_Star;
    case WardrobeCategory::Shoes:
      return &Shoes_Star;
    case WardrobeCategory::Bag:
      return &Bag_Star;
    case WardrobeCategory::Earring:
      return &Earring_Star;
    case WardrobeCategory::Necklace:
      return &Necklace_Star;
    case WardrobeCategory::Eye:
      return &Eye_Star;
    case WardrobeCategory::Bg:
      break;
  }
  return nullptr;
}

REGISTER_TYPE(PlayerData) {
  type.Reset(&PlayerData::ResetToLaunchValues);
  type.Static("APILink", &PlayerData::APILink);
  type.Static("User_Name", &PlayerData::User_Name);
  type.Static("User_Pic", &PlayerData::User_Pic);
  type.Static("User_Id", &PlayerData::User_Id);
  type.Static("Selected_Doll", &PlayerData::Selected_Doll);
  type.Static("CurrentCatIndex", &PlayerData::CurrentCatIndex);
  type.Static("CurentPairIndex", &PlayerData::CurentPairIndex);
  for (WardrobeCategory c : kWardrobeCategories) {
    const std::string word(CategoryWord(c));
    // CategoryWord supplies both these registered names and the store keys built in Keys, so
    // changing a word renames both. For the word "Dress" the names are Dress_Price, Dress_Index,
    // CurrentDress_Index and Dress_Star.
    type.Static(word + "_Price", &PlayerData::Price(c));
    type.Static(word + "_Index", &PlayerData::ChosenIndex(c));
    type.Static("Current" + word + "_Index", &PlayerData::CurrentIndex(c));
    if (int32_t* star = PlayerData::Star(c)) type.Static(word + "_Star", star);
  }
  type.Static("PairPersantage", &PlayerData::PairPersantage);
  type.Static("FullAdsCount", &PlayerData::FullAdsCount);
  type.Static("TotalStar", &PlayerData::TotalStar);
  type.StaticOp("ResetToLaunchValues", &PlayerData::ResetToLaunchValues);
}
