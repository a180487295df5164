// The item shop of one wardrobe category: paints a price tag over every locked item of the category's
// drawer, puts a tapped item on the doll at once (on trial while it is locked), offers a locked item in the
// purchase popup for coins or diamonds (the amount picks the currency) or for a number of rewarded videos,
// sells it, and paces interstitials on taps of owned items.
//
// Every category's shop is this one class; what differs between categories (how the item goes on the
// doll, when the capture control shows, the popup's icon list, the pair check) is the ShopRules the member
// passes in (category_shops.h declares the ten members DressSetPrice ... BgSetPrice). Fields whose design
// names carry the category word (HairPrice_Coin, Coin_Hair, Hair_Price, Current_Buy_Hair_Index ...) have
// category-free names here and are registered under the member's own names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "shop/sale_price.h"
#include "shop/shop_rules.h"

class ChangeItem;
class FemaleModalController;

class ItemShop : public Component {
 public:
  explicit ItemShop(const ShopRules& rules) : rules_(rules) {}

  // The live shop of a category (its member's inst), or nullptr before that shop was created.
  static ItemShop* Of(WardrobeCategory category);
  // The category's word, the reward key of its videos.
  WardrobeCategory Category() const { return rules_.category; }
  const ShopRules& Rules() const { return rules_; }

  // Scene fields.
  Ref<FemaleModalController> femaleModalController;  // the six holder categories
  Ref<GameObject> Capture;
  Ref<GameObject> BuyWithCoin, BuyWithDiamond, BuyWithNoCoin, BuyWithNoDiamond;
  Ref<Text> Price_Coin, Price_Diamond;  // `word`Price_Coin, `word`Price_Diamond
  Ref<Text> AdsWithCoin, AdsWithNoCoin, AdsWithDiamond, AdsWithNoDiamond;  // `word`AdsWith...
  Ref<Text> BuyWithYourCoin, BuyWithYourDiamond, BuyWithYourNoCoin, BuyWithYourNoDiamond;
  SpritePtr Diamond, Coin;
  std::vector<Ref<GameObject>> Price_Tags;  // `word`_Price: one tag per item
  Ref<Image> Coin_Icon, Diamond_Icon;       // Coin_`word`, Diamond_`word`
  Ref<GameObject> Bottom_Popup;
  Ref<GameObject> Dress, Top, Bottom;
  // Bag, Earring, Necklace and Bg: shown on every tap (Clear hides them), and the holder that shows the item.
  Ref<GameObject> Doll1, Doll2;
  Ref<ChangeItem> Items;
  // The shop's own no-internet notice, shown for a video asked for offline while the scene has no tool bar
  // to show its notice.
  Ref<GameObject> NoInternetNotice;
  // Shoes: hidden by ClearShoes; Eye: hidden by ClearGoggles.
  std::vector<Ref<GameObject>> Shoes_Obj, Goggles_Obj;

  // Kept by the shop.
  int32_t Current_Buy_Index = -1;  // Current_Buy_`word`_Index
  int32_t tempPrice = 0;
  int32_t VideoAds = 0;

  // Set`word`Price: rereads the price list and repaints every tag.
  void RefreshPrices();
  // Unlock`word`(index): the tap on an item.
  void Unlock(int32_t index);
  // `word`_BuyWith_Coin / _Diamond: sells item Current_Buy_Index for tempPrice.
  void BuyWithCoins();
  void BuyWithDiamonds();
  // `word`_BuyWith_NoCoin_NoDiamond: asks for one rewarded video towards item Current_Buy_Index.
  void AskForVideo();
  // Interstitial pacing for a tap on item `index` (shared toggle PlayerData.FullAdsCount).
  void showAds(int32_t index);
  // Hides the popup container at once / one second from now.
  void CloseBottom();
  void CloseAnim();
  void ClearShoes();
  void ClearGoggles();
  void Clear();

  // One earned video towards item `index`, which needed `videosBefore` videos before it: stores the new
  // count, unlocks the item when it reaches "0", then taps the item again.
  void ApplyVideo(int32_t index, int32_t videosBefore);

  // The price entry of item `index` as the last refresh read it (a bad entry past the list's end).
  SalePrice EntryOf(int32_t index) const;
  // Whether the tag of item `index` is shown (the item is locked); false for an index without a tag.
  bool IsLocked(int32_t index) const;

  void OnEnable() override;
  // Paints the tags once more after the first showing's other painters (the dress tags' painter paints
  // every entry as it stands, bad ones too), so a price the shop does not sell is never shown.
  void Start() override;

 private:
  GameObject* Tag(int32_t index) const;
  void PutOn(int32_t index);
  void ShowDolls();
  bool CompleteLook() const;
  void SetCapture(CaptureRule rule);
  void HidePanels();
  void OpenPopup();
  void ClosePopup();
  void PlayOnContainer(const char* state);
  GameObject* Container() const;
  void PaintTag(GameObject* tag, const SalePrice& entry);
  void ShowOffer(int32_t index, const SalePrice& entry);
  void OfferVideosOnly(int32_t index);
  void VideoUnlocked(int32_t index);
  // The stored videos still needed for item `index`, when it holds a usable count.
  std::optional<int32_t> StoredVideos(int32_t index) const;
  void Buy(bool diamonds);
  void LogBadEntries(const std::string& listText);

  const ShopRules& rules_;
  std::vector<SalePrice> entries_;
  std::string loggedList_;
  bool loggedOnce_ = false;
};
