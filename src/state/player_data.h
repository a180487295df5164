// The player record of the running game: the level being played, per category the chosen owned item and
// the item on the doll, the judge's stars and score, the parsed price lists. Never saved; every field starts
// from its launch value at each launch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/wardrobe_category.h"

struct PlayerData {
  static inline std::string APILink;
  static inline std::string User_Name;
  static inline std::string User_Pic;
  static inline std::string User_Id;
  static inline int32_t Selected_Doll = 0;

  static inline std::vector<std::string> Dress_Price, Top_Price, Bottom_Price, Hair_Price, Shoes_Price,
      Bag_Price, Earring_Price, Necklace_Price, Eye_Price, Bg_Price;

  static inline int32_t CurrentCatIndex = 0;
  static inline int32_t CurentPairIndex = 0;

  static inline int32_t Dress_Index = -1, Top_Index = -1, Bottom_Index = -1, Hair_Index = -1,
                        Shoes_Index = -1, Bag_Index = -1, Earring_Index = -1, Necklace_Index = -1,
                        Eye_Index = -1, Bg_Index = -1;

  static inline int32_t CurrentDress_Index = 0, CurrentTop_Index = 0, CurrentBottom_Index = 0,
                        CurrentHair_Index = 0, CurrentShoes_Index = 0, CurrentBag_Index = 0,
                        CurrentEarring_Index = 0, CurrentNecklace_Index = 0, CurrentEye_Index = 0,
                        CurrentBg_Index = 0;

  static inline int32_t Dress_Star = 0, Top_Star = 0, Bottom_Star = 0, Hair_Star = 0, Shoes_Star = 0,
                        Bag_Star = 0, Earring_Star = 0, Necklace_Star = 0, Eye_Star = 0;

  static inline int32_t PairPersantage = 0;
  static inline int32_t FullAdsCount = 0;
  static inline int32_t TotalStar = 0;

  // Puts every field back to its launch value (APILink from the installed settings): a fresh launch.
  static void ResetToLaunchValues();

  // The per-category fields, for code that serves every category alike.
  // `word`_Price.
  static std::vector<std::string>& Price(WardrobeCategory category);
  // `word`_Index: the owned item last chosen; -1 for none.
  static int32_t& ChosenIndex(WardrobeCategory category);
  // Current`word`_Index: the item last put on the doll.
  static int32_t& CurrentIndex(WardrobeCategory category);
  // `word`_Star, or nullptr for Bg, which has no star field.
  static int32_t* Star(WardrobeCategory category);
};
