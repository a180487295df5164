// The game-services identifiers of the game's eight achievements, one per tenth completed level. The values
// are settings ("achievements" in settings.json, by constant name), read at every launch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GPGSIds {
  static inline std::string achievement_wedding_week;
  static inline std::string achievement_hollywood_style;
  static inline std::string achievement_style_of_the_week;
  static inline std::string achievement_womens_lives;
  static inline std::string achievement_zerafine_wedding_day;
  static inline std::string achievement_wedding_star;
  static inline std::string achievement_wedding_dress_market;
  static inline std::string achievement_dreams_come_true;

  struct Entry {
    const char* name;    // the constant's name
    const char* title;   // what the achievements screen calls it
    int32_t levelCount;  // "TotalPairCount" at the completion that unlocks it
    std::string* id;
  };
  // The eight, from the tenth completion (level count 9) to the eightieth (79).
  static const std::vector<Entry>& All();
  // The identifier unlocked by a completion at level count `c`, or null for any other count.
  static const std::string* ForLevelCount(int32_t c);

  // Every identifier from the installed settings (a missing one is logged and stays empty).
  static void ResetToLaunchValues();
};
