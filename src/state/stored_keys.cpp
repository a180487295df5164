/*
 * Builds the named keys and passes their reads and writes to PlayerPrefs. A Keys function only
 * pairs a name with a fallback; the store is touched when Get, Set or Exists is called on the
 * result. The names are the link to data already saved, so altering one makes readers miss the old
 * value and get the fallback.
 */
#include "state/stored_keys.h"

#include "platform/prefs/player_prefs.h"
#include "platform/settings/settings.h"

// The match is exact, so "True", "1" and the empty fallback of the flag keys are all false.
bool IsTrueFlag(std::string_view text) {
  return text == "true";
}

// The fallback travels with the key object, so two readers can ask for the same name with
// different defaults.
std::string TextKey::Get() const {
  return PlayerPrefs::GetString(name, fallback);
}
void TextKey::Set(std::string_view value) const {
  PlayerPrefs::SetString(name, value);
}
bool TextKey::IsTrue() const {
  return IsTrueFlag(Get());
}
// Tells a missing key apart from one that holds the same text as the fallback, which Get cannot
// do.
bool TextKey::Exists() const {
  return PlayerPrefs::HasKey(name);
}

int32_t IntKey::Get() const {
  return PlayerPrefs::GetInt(name, fallback);
}
void IntKey::Set(int32_t value) const {
  PlayerPrefs::SetInt(name, value);
}
bool IntKey::Exists() const {
  return PlayerPrefs::HasKey(name);
}

namespace {
// The index follows the suffix directly: the word "Top" with "_Item" and 12 gives "Top_Item12".
std::string ItemKey(WardrobeCategory category, std::string_view suffix, int32_t i) {
  return std::string(CategoryWord(category)) + std::string(suffix) + std::to_string(i);
}
}  // namespace

// The text between the numbers keeps levels apart: (1, 11) gives "Category1PairPack11" and (11, 1)
// gives "Category11PairPack1".
std::string Keys::LevelPrefix(int32_t n, int32_t m) {
  return "Category" + std::to_string(n) + "PairPack" + std::to_string(m);
}

IntKey Keys::TotalPairCount() {
  return {kTotalPairCount, 0};
}
TextKey Keys::CategoryUnlocked(int32_t n) {
  return {"Category" + std::to_string(n), ""};
}
// The bare prefix is itself a key, and the score and done keys extend it, so a change to
// LevelPrefix moves all three.
TextKey Keys::LevelJudged(int32_t n, int32_t m) {
  return {LevelPrefix(n, m), ""};
}
IntKey Keys::LevelPercentage(int32_t n, int32_t m) {
  return {LevelPrefix(n, m) + "Percentage", 0};
}
TextKey Keys::LevelDone(int32_t n, int32_t m) {
  return {LevelPrefix(n, m) + "PercentageDone", ""};
}
IntKey Keys::ParticleV() {
  return {"particlev", 0};
}

TextKey Keys::MainTutorial() {
  return {"MainTutorail", ""};
}
TextKey Keys::HomeTutorial() {
  return {"HomeTutorial", ""};
}
TextKey Keys::LevelTutorial() {
  return {"LevelTutorial", ""};
}
TextKey Keys::PlayTutorial() {
  return {"PlayTutorial", ""};
}

// The wallets hold this function as a pointer in WalletParts::key, so it and Diamonds must keep
// the signature that takes the initial balance and returns an IntKey.
IntKey Keys::Coins(int32_t initialCoins) {
  return {kCoins, initialCoins};
}
IntKey Keys::Diamonds(int32_t initialDiamond) {
  return {kDiamonds, initialDiamond};
}

TextKey Keys::Price(WardrobeCategory category) {
  return {std::string(CategoryWord(category)) + "_Price", ""};
}
// Passing the item's price entry as the fallback makes a free item read "0" before anything is
// stored, which PriceList::IsOwned relies on.
TextKey Keys::ItemOwned(WardrobeCategory category, int32_t i, std::string priceEntry) {
  return {ItemKey(category, "_Item", i), std::move(priceEntry)};
}
TextKey Keys::VideosLeft(WardrobeCategory category, int32_t i, std::string computedCount) {
  return {ItemKey(category, "_Video_Done", i), std::move(computedCount)};
}
TextKey Keys::PurchaseDone(WardrobeCategory category, int32_t i) {
  return {ItemKey(category, "_Purchase_Done", i), ""};
}

TextKey Keys::TargetDate() {
  return {"TargetDate", ""};
}
IntKey Keys::Totalday() {
  return {"Totalday", 0};
}
TextKey Keys::DailyReward() {
  return {"dailyReward", ""};
}

// The amount is a text key, so readers get "1000" as characters and must convert it themselves.
TextKey Keys::VideoAdsCoin() {
  return {"VideoAds_Coin", "1000"};
}
TextKey Keys::VideoAdsDiamond() {
  return {"VideoAds_Diamond", "5"};
}

TextKey Keys::AdsPriority() {
  return {"And_AdsPriority", ""};
}
TextKey Keys::IsAdsTesting() {
  return {"IsAdsTesting", ""};
}
TextKey Keys::AdmobBanner() {
  return {"admob_banner", ""};
}
TextKey Keys::AdmobInterstitial() {
  return {"admob_Interstitial", ""};
}
TextKey Keys::AdmobRewarded() {
  return {"admob_rewarded", ""};
}
TextKey Keys::AdmobAdLoadTime() {
  return {"Admob_ad_load_time", "30"};
}
TextKey Keys::FbBanner() {
  return {"fb_banner", ""};
}
TextKey Keys::FbInterstitial() {
  return {"fb_interstitial", ""};
}
TextKey Keys::FbRewarded() {
  return {"fb_rewarded", ""};
}
TextKey Keys::FbAdLoadTime() {
  return {"Fb_ad_load_time", "30"};
}

// The fallback of 1 keeps sound on until a 0 is stored.
IntKey Keys::Sound() {
  return {"Sound", 1};
}
IntKey Keys::Music() {
  return {"Music", 1};
}

TextKey Keys::RemoteConfigSeeded() {
  return {kRemoteConfigSeeded, ""};
}

TextKey Keys::MoreGames() {
  return {"KPlayhp", ""};
}
TextKey Keys::PrivacyPolicy() {
  return {"PrivacyPolicy", ""};
}

TextKey Keys::LoginStatus() {
  return {"LoginStatus", ""};
}
// Shares its name with PlayerData::User_Name but is a separate value: resetting PlayerData clears
// that field and leaves this stored text alone.
TextKey Keys::UserName() {
  return {"User_Name", ""};
}
TextKey Keys::UserPic() {
  return {"User_Pic", ""};
}
TextKey Keys::UserId() {
  return {"User_Id", ""};
}

// The fallback is put together from the current settings on each call, so it follows them until a
// message is stored under the key.
TextKey Keys::ShareMessage() {
  const Settings& s = Settings::Current();
  // The invitation, then a line that links to the game's own page in the store.
  return {"KshrMsgAroid",
          s.shareMessage + "\nDownload Now " + s.storeUrl + "/store/apps/details?id=" + s.packageId};
}
TextKey Keys::DebugMac() {
  return {"DebugMac", ""};
}
TextKey Keys::AllUserCanDebug() {
  return {"AllUserCanDebug", ""};
}
