// The catalogue of every key the game keeps in the preference store: how each key's name is built and the
// default its readers use. Game code names keys only through here, never with string literals of its own.
//
// Built keys are their pieces written one after the other with nothing between them, numbers in decimal
// ("Category" + 0 + "PairPack" + 9 + "PercentageDone"). Flags are texts: only "true" counts as true; any
// other text, and a missing key, counts as false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/wardrobe_category.h"

// Whether a stored flag text means true: exactly "true".
bool IsTrueFlag(std::string_view text);

// A text key with the default its readers get while the key is missing.
struct TextKey {
  std::string name;
  std::string fallback;

  // The stored text, or `fallback` when the key is missing.
  std::string Get() const;
  void Set(std::string_view value) const;
  // Get() is "true".
  bool IsTrue() const;
  bool Exists() const;
};

// A 32-bit integer key with the default its readers get while the key is missing.
struct IntKey {
  std::string name;
  int32_t fallback = 0;

  // The stored integer, or `fallback` when the key is missing.
  int32_t Get() const;
  void Set(int32_t value) const;
  bool Exists() const;
};

struct Keys {
  // Fixed key names that other constants refer to (the wallets' store keys among them).
  static constexpr const char* kTotalPairCount = "TotalPairCount";
  static constexpr const char* kCoins = "COINS";
  static constexpr const char* kDiamonds = "DIAMONDS";
  // "true" once a configuration document has been stored (the bundled one or a downloaded one).
  static constexpr const char* kRemoteConfigSeeded = "RemoteConfigSeeded";

  // Levels: n is the level category (0 to 7), m the level within it (0 to 9).
  // "TotalPairCount": the level count, 0 by default.
  static IntKey TotalPairCount();
  // "Category" + n: "true" once level category n is unlocked.
  static TextKey CategoryUnlocked(int32_t n);
  // "Category" + n + "PairPack" + m: "true" once the level has been judged.
  static TextKey LevelJudged(int32_t n, int32_t m);
  // "Category" + n + "PairPack" + m + "Percentage": the level's last score, 0 by default.
  static IntKey LevelPercentage(int32_t n, int32_t m);
  // "Category" + n + "PairPack" + m + "PercentageDone": "true" once judged at 100 percent.
  static TextKey LevelDone(int32_t n, int32_t m);
  // "particlev": the next celebration effect, 0 by default.
  static IntKey ParticleV();

  // Tutorial steps ("MainTutorail", "HomeTutorial", "LevelTutorial", "PlayTutorial").
  static TextKey MainTutorial();
  static TextKey HomeTutorial();
  static TextKey LevelTutorial();
  static TextKey PlayTutorial();

  // Wallet balances; the default is the wallet's initial balance.
  static IntKey Coins(int32_t initialCoins);
  static IntKey Diamonds(int32_t initialDiamond);

  // Wardrobe items: the category word followed by a suffix (and the item index).
  // word + "_Price": the comma-separated price list.
  static TextKey Price(WardrobeCategory category);
  // word + "_Item" + i: "0" once the item is owned; `priceEntry` is the default its readers give.
  static TextKey ItemOwned(WardrobeCategory category, int32_t i, std::string priceEntry = "");
  // word + "_Video_Done" + i: rewarded videos still needed; `computedCount` is the reader's default.
  static TextKey VideosLeft(WardrobeCategory category, int32_t i, std::string computedCount = "");
  // word + "_Purchase_Done" + i: "true" once the item is owned (never read).
  static TextKey PurchaseDone(WardrobeCategory category, int32_t i);

  // Daily bonus.
  static TextKey TargetDate();
  static IntKey Totalday();
  static TextKey DailyReward();  // "dailyReward"

  // Rewarded-video amounts ("VideoAds_Coin" "1000", "VideoAds_Diamond" "5").
  static TextKey VideoAdsCoin();
  static TextKey VideoAdsDiamond();

  // Advertising ("And_AdsPriority", "IsAdsTesting", AdMob and Audience Network identifiers, load times "30").
  static TextKey AdsPriority();
  static TextKey IsAdsTesting();
  static TextKey AdmobBanner();
  static TextKey AdmobInterstitial();
  static TextKey AdmobRewarded();
  static TextKey AdmobAdLoadTime();
  static TextKey FbBanner();
  static TextKey FbInterstitial();
  static TextKey FbRewarded();
  static TextKey FbAdLoadTime();

  // Audio switches ("Sound", "Music"): 1 on, 0 off; on by default.
  static IntKey Sound();
  static IntKey Music();

  // "RemoteConfigSeeded": "true" once a configuration has been stored.
  static TextKey RemoteConfigSeeded();

  // Links ("KPlayhp" more games, "PrivacyPolicy").
  static TextKey MoreGames();
  static TextKey PrivacyPolicy();

  // Game services ("LoginStatus", "User_Name", "User_Pic", "User_Id").
  static TextKey LoginStatus();
  static TextKey UserName();
  static TextKey UserPic();
  static TextKey UserId();

  // Sharing and diagnostics ("KshrMsgAroid", by default the built-in share message, a line break, then
  // "Download Now" and the game's store page; "DebugMac", "AllUserCanDebug").
  static TextKey ShareMessage();
  static TextKey DebugMac();
  static TextKey AllUserCanDebug();

  // The level-key prefix "Category" + n + "PairPack" + m (the other level keys add their suffix to it).
  static std::string LevelPrefix(int32_t n, int32_t m);
};
