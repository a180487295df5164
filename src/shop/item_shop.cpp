/*
 * Sells the items of one wardrobe category. RefreshPrices paints the price tags, and an active tag
 * is what marks an item as locked. Unlock puts the tapped item on at once, then either confirms an
 * owned item or opens the popup with an offer, remembered in Current_Buy_Index, tempPrice and
 * VideoAds. Buy and AskForVideo work from that remembered offer, so a tap has to come before them.
 * ApplyVideo counts a watched video and runs Unlock again. The category shops share one popup
 * container, so opening one popup also cancels the others' pending closes.
 */
#include "shop/item_shop.h"

#include <limits>

#include "ads/ad_manager.h"
#include "levels/tool_selection.h"
#include "platform/device/device.h"
#include "platform/engine/color.h"
#include "platform/engine/registry.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"
#include "shop/video_count.h"
#include "state/array_manager.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/player_data.h"
#include "state/price_list.h"
#include "state/stored_keys.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"

namespace {

// Takes 64 bits so that ApplyVideo can subtract one from any int32_t without overflow.
std::string Num(int64_t value) {
  return std::to_string(value);
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// An unset reference is skipped, so a scene may leave out a panel or control without breaking the
// flow.
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Shown(const Ref<GameObject>& object) {
  return object && object->IsActiveSelf();
}

// The tints of the price tags: violet under the diamond icon, pink under the coin icon.
const Color kDiamondTag = Color::FromBytes(131, 81, 243, 255);
const Color kCoinTag = Color::FromBytes(243, 81, 172, 255);

}  // namespace

// Null covers both an index out of range and an empty slot; callers treat either as "no such
// item".
GameObject* ItemShop::Tag(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Price_Tags.size())) return nullptr;
  return Price_Tags[static_cast<size_t>(index)].get();
}

// A missing tag counts as not locked, which makes Buy refuse an index that has no item.
bool ItemShop::IsLocked(int32_t index) const {
  GameObject* tag = Tag(index);
  return tag && tag->IsActiveSelf();
}

// The price list may be shorter than the tags. An index past its end gets a default entry instead
// of a read out of bounds.
SalePrice ItemShop::EntryOf(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(entries_.size())) return SalePrice{};
  return entries_[static_cast<size_t>(index)];
}

// Prices are read again whenever the shop is enabled, and the capture control is set from what the
// doll wears at that moment.
void ItemShop::OnEnable() {
  RefreshPrices();
  Show(Capture, CompleteLook());
}

void ItemShop::Start() {
  RefreshPrices();
}

// Rebuilds entries_ from the list, then walks the tags rather than the entries, so surplus entries
// are ignored. This pass can hide a tag but never shows one again.
void ItemShop::RefreshPrices() {
  const WardrobeCategory category = rules_.category;
  const std::vector<std::string>& texts = PriceList::Refresh(category);
  entries_.clear();
  for (const std::string& text : texts) entries_.push_back(SalePrice::Read(text));
  // Has to follow the loop above, because it checks entries_.
  LogBadEntries(Keys::Price(category).Get());

  for (int32_t i = 0; i < static_cast<int32_t>(Price_Tags.size()); ++i) {
    GameObject* tag = Tag(i);
    if (!tag) continue;
    const SalePrice entry = EntryOf(i);
    // An owned item stays owned whatever the list says now; a free one is recorded as owned here.
    if (PriceList::IsOwned(category, i, entry.text)) {
      // Buy and ApplyVideo store the same "0" before they call RefreshPrices; the mark must be in
      // place by then for this branch to hide the tag.
      Keys::ItemOwned(category, i).Set("0");
      tag->SetActive(false);
      continue;
    }
    // Reached when the entry reads as free but IsOwned did not say so: the tag goes, and no
    // ownership is stored.
    if (entry.kind == SalePrice::Kind::Free) {
      tag->SetActive(false);
      continue;
    }
    PaintTag(tag, entry);
  }
}

// Relies on the order of the tag's children: the icon first, the label second. A missing child is
// skipped.
void ItemShop::PaintTag(GameObject* tag, const SalePrice& entry) {
  GameObject* icon = tag->Child(0);
  Text* label = tag->Child(1) ? tag->Child(1)->GetComponent<Text>() : nullptr;
  const bool priced = entry.kind == SalePrice::Kind::Priced;
  // A tag without a price keeps the item locked and names no amount.
  if (icon) icon->SetActive(priced);
  if (label) label->text = priced ? entry.shown : "";
  if (!priced) return;
  // The tag's look follows diamondMarked, whereas ShowOffer and Buy pick the currency with
  // SoldForDiamonds().
  if (auto* tint = tag->GetComponent<Image>()) tint->color = entry.diamondMarked ? kDiamondTag : kCoinTag;
  if (icon)
    if (auto* picture = icon->GetComponent<Image>()) picture->sprite = entry.diamondMarked ? Diamond : Coin;
}

// Reports once per list text, since RefreshPrices runs often. loggedOnce_ lets the first call
// through even if the text equals loggedList_'s starting value.
void ItemShop::LogBadEntries(const std::string& listText) {
  if (loggedOnce_ && listText == loggedList_) return;
  loggedOnce_ = true;
  loggedList_ = listText;
  std::string bad;
  // Counts over tags: with 12 tags and 10 entries, entries 10 and 11 are reported missing.
  for (int32_t i = 0; i < static_cast<int32_t>(Price_Tags.size()); ++i) {
    if (i >= static_cast<int32_t>(entries_.size())) {
      bad += (bad.empty() ? "" : ", ") + std::string("entry ") + Num(i) + " missing";
      continue;
    }
    const SalePrice& entry = entries_[static_cast<size_t>(i)];
    if (entry.kind == SalePrice::Kind::Bad)
      bad += (bad.empty() ? "" : ", ") + std::string("entry ") + Num(i) + " \"" + entry.text + "\"";
  }
  if (bad.empty()) return;
  Log::Write("Shop: price list \"" + Keys::Price(rules_.category).name + "\" has no price for " + bad +
             "; those items stay locked and are not sold");
}

// Handles a tap on an item. A locked item is worn too, as a preview, but only CurrentIndex records
// it; ChosenIndex waits until the item is owned, bought or unlocked by videos.
void ItemShop::Unlock(int32_t index) {
  const WardrobeCategory category = rules_.category;
  GameObject* tag = Tag(index);
  if (!tag) {
    Log::Write("Shop: " + std::string(CategoryWord(category)) + " has no item " + Num(index));
    return;
  }
  // Comes before the capture rules, which look at the clothes shown on the doll and so must see
  // the new item.
  PutOn(index);
  if (!tag->IsActiveSelf()) {
    // Owned or free: the choice counts, and no popup.
    PlayerData::ChosenIndex(category) = index;
    SetCapture(rules_.onOwned);
    HidePanels();
    Show(Bottom_Popup, false);
    Keys::PurchaseDone(category, index).Set("true");
    ClosePopup();
  } else {
    // A category without an icon list leaves the popup's pictures unchanged.
    if (rules_.icons && ArrayManager::Instance) {
      const std::vector<SpritePtr>& icons = (*ArrayManager::Instance).*rules_.icons;
      // The index is not negative here, because Tag() found it. A list that is too short gives a
      // null sprite.
      const SpritePtr icon =
          index < static_cast<int32_t>(icons.size()) ? icons[static_cast<size_t>(index)] : nullptr;
      if (Coin_Icon) Coin_Icon->sprite = icon;
      if (Diamond_Icon) Diamond_Icon->sprite = icon;
    }
    const SalePrice entry = EntryOf(index);
    if (entry.kind == SalePrice::Kind::Priced)
      ShowOffer(index, entry);
    else
      OfferVideosOnly(index);
  }
  if (rules_.dollsLast) ShowDolls();
  // Set only after the offer is built, so ShowOffer and OfferVideosOnly must use their index
  // parameter; this field still holds the previous tap while they run.
  Current_Buy_Index = index;
  PlayerData::CurrentIndex(category) = index;
  if (rules_.checksPair && ToolSelection::inst) ToolSelection::inst->CheckPair();
}

// Fills in the popup for a priced item and stores the amount that Buy later insists on. The
// currency and the balance pick one of four panels, and a missing manager counts as a balance of
// 0.
void ItemShop::ShowOffer(int32_t index, const SalePrice& entry) {
  tempPrice = entry.amount;
  SetText(Price_Diamond, Num(tempPrice));
  SetText(Price_Coin, Num(tempPrice));
  OpenPopup();
  HidePanels();
  // For a diamond item the price doubles as the number of videos: 5 diamonds, 5 videos. Coin items
  // get their own default further down.
  int32_t defaultCount = tempPrice;
  if (entry.SoldForDiamonds()) {
    const int32_t balance = DiamondManager::Instance ? DiamondManager::Instance->Diamond() : 0;
    // A balance equal to the price is enough: 5 diamonds buy an item that costs 5.
    if (balance < tempPrice) {
      SetText(BuyWithYourNoDiamond, "This item costs " + Num(tempPrice) + " Diamonds");
      Show(BuyWithDiamond, false);
      Show(BuyWithNoDiamond, true);
      Show(Capture, false);
    } else {
      SetText(BuyWithYourDiamond, "You have " + Num(balance) + " Diamonds");
      Show(BuyWithDiamond, true);
      Show(BuyWithNoDiamond, false);
      // A stored "0" means no videos are left to watch, so the popup just opened is closed again
      // instead of showing an offer. This is checked only when the balance covers the price.
      if (Keys::VideosLeft(rules_.category, index).Get() == "0") {
        VideoUnlocked(index);
        return;
      }
      Show(Capture, false);
    }
    // Videos already counted take precedence over the default: at a price of 5 with "3" stored,
    // the popup asks for 3.
    VideoAds = StoredVideos(index).value_or(defaultCount);
    SetText(AdsWithNoDiamond, Num(VideoAds));
    SetText(AdsWithDiamond, Num(VideoAds));
    return;
  }
  const int32_t balance = CoinManager::Instance ? CoinManager::Instance->Coins() : 0;
  const bool covers = balance >= tempPrice;
  if (!covers) {
    SetText(BuyWithYourNoCoin, "This item costs " + Num(tempPrice) + " Coins");
    Show(BuyWithCoin, false);
    Show(BuyWithNoCoin, true);
  } else {
    SetText(BuyWithYourCoin, "You have " + Num(balance) + " Coins");
    Show(BuyWithCoin, true);
    Show(BuyWithNoCoin, false);
  }
  // Unlike the diamond case, the default here also depends on whether the balance covers the
  // price.
  defaultCount = DefaultVideoCount(tempPrice, false, covers);
  VideoAds = StoredVideos(index).value_or(defaultCount);
  SetText(AdsWithNoCoin, Num(VideoAds));
  SetText(AdsWithCoin, Num(VideoAds));
  Show(Capture, false);
}

void ItemShop::OfferVideosOnly(int32_t index) {
  // Without a price nothing can be sold; videos already counted for the item can still be watched.
  tempPrice = 0;
  // Clears any panel left by an earlier offer, as only the coin-short panel may be shown below.
  HidePanels();
  Show(Capture, false);
  const std::optional<int32_t> stored = StoredVideos(index);
  if (!stored || *stored <= 0) {
    // Nothing on offer: the count of an item tapped before must not carry over to this one.
    VideoAds = 0;
    Show(Bottom_Popup, false);
    ClosePopup();
    return;
  }
  OpenPopup();
  VideoAds = *stored;
  // One line over the panel's "Or unlock it for free:" and its video control.
  SetText(BuyWithYourNoCoin, "This item is not for sale");
  SetText(AdsWithNoCoin, Num(VideoAds));
  SetText(AdsWithCoin, Num(VideoAds));
  Show(BuyWithNoCoin, true);
}

// An empty result means there is no usable count, and the caller falls back on its default. "3"
// gives 3, "-2" gives 0, and text that is no number is logged and ignored.
std::optional<int32_t> ItemShop::StoredVideos(int32_t index) const {
  const TextKey key = Keys::VideosLeft(rules_.category, index);
  if (!key.Exists()) return std::nullopt;
  const std::string text = key.Get();
  const bool negative = !text.empty() && text[0] == '-';
  const std::optional<int32_t> magnitude = ParseWholeNumber(negative ? text.substr(1) : text);
  if (!magnitude) {
    Log::Write("Shop: \"" + key.name + "\" holds \"" + text + "\", not a count of videos; counting afresh");
    return std::nullopt;
  }
  // A count at or below zero never unlocks the item by videos; it shows as 0.
  return negative ? 0 : *magnitude;
}

void ItemShop::VideoUnlocked(int32_t index) {
  RefreshPrices();
  SetCapture(rules_.onVideoUnlocked);
  // If the container is hidden here, ClosePopup finds it inactive and plays no closing animation.
  if (rules_.hideContainerOnVideoUnlock)
    if (GameObject* container = Container()) container->SetActive(false);
  HidePanels();
  ClosePopup();
  PlayerData::ChosenIndex(rules_.category) = index;
}

void ItemShop::BuyWithCoins() {
  Buy(false);
}

void ItemShop::BuyWithDiamonds() {
  Buy(true);
}

// Makes every check before anything changes, so a refused purchase costs nothing. The entry and
// balance are read again because either may have changed since the tap: an item offered at 500 and
// now listed at 600 is refused, as 600 differs from tempPrice.
void ItemShop::Buy(bool diamonds) {
  const WardrobeCategory category = rules_.category;
  const int32_t index = Current_Buy_Index;
  const SalePrice entry = EntryOf(index);
  // A missing manager reads as a balance of 0, which would still cover an amount of 0; the test
  // below therefore also asks for the manager itself.
  const int32_t balance = diamonds ? (DiamondManager::Instance ? DiamondManager::Instance->Diamond() : 0)
                                   : (CoinManager::Instance ? CoinManager::Instance->Coins() : 0);
  // Only the offer the last tap made is sold: still locked, at the listed amount, in the amount's currency.
  if (!IsLocked(index) || entry.kind != SalePrice::Kind::Priced || entry.amount != tempPrice ||
      entry.SoldForDiamonds() != diamonds || balance < tempPrice ||
      !(diamonds ? static_cast<bool>(DiamondManager::Instance) : static_cast<bool>(CoinManager::Instance))) {
    Log::Write("Shop: " + std::string(CategoryWord(category)) + " item " + Num(index) +
               " is not on sale for " + Num(tempPrice) + (diamonds ? " diamonds" : " coins") +
               " now; nothing bought");
    return;
  }
  if (diamonds)
    DiamondManager::Instance->RemoveDiamond(tempPrice);
  else
    CoinManager::Instance->RemoveCoins(tempPrice);
  // Stored before RefreshPrices so that it hides the tag. A second press of the buy control then
  // fails the IsLocked test and is not charged.
  Keys::ItemOwned(category, index).Set("0");
  Keys::PurchaseDone(category, index).Set("true");
  RefreshPrices();
  Show(diamonds ? BuyWithDiamond : BuyWithCoin, false);
  SetCapture(rules_.afterBuying);
  PlayerData::ChosenIndex(category) = index;
  ClosePopup();
}

// Checks for a tapped item, then an offer, then the network, before asking for an ad. VideoAds
// goes along as the count still to watch, this video included.
void ItemShop::AskForVideo() {
  if (!Tag(Current_Buy_Index)) {
    Log::Write("Shop: no " + std::string(CategoryWord(rules_.category)) + " item chosen for a video");
    return;
  }
  // A priced item may always ask. An unpriced locked one needs videos already counted, and
  // OfferVideosOnly sets VideoAds to 0 when there are none.
  if (IsLocked(Current_Buy_Index) && EntryOf(Current_Buy_Index).kind != SalePrice::Kind::Priced &&
      VideoAds <= 0) {
    Log::Write("Shop: " + std::string(CategoryWord(rules_.category)) + " item " + Num(Current_Buy_Index) +
               " has no price and no videos counted; no video is asked for");
    return;
  }
  if (!Device::Current().IsReachable()) {
    if (ToolSelection::inst)
      ToolSelection::inst->No_Internet();
    else if (NoInternetNotice)
      NoInternetNotice->SetActive(true);
    else
      Log::Write("Shop: no network for a video, and no notice to say so");
    return;
  }
  if (AdManager::inst)
    AdManager::inst->OnShowRewardAds(std::string(CategoryWord(rules_.category)), Current_Buy_Index, VideoAds);
  else
    Log::Write("Shop: no ad facade for a video");
}

// Stores one video fewer than the request named, then shows the result through Unlock. From 3 it
// stores "2" and the popup returns with 2; a repeat of that grant stores "2" again. From 1 it
// stores "0" and the item becomes owned.
void ItemShop::ApplyVideo(int32_t index, int32_t videosBefore) {
  const WardrobeCategory category = rules_.category;
  if (!Tag(index)) {
    Log::Write("Shop: a video for " + std::string(CategoryWord(category)) + " item " + Num(index) +
               ", which does not exist; nothing granted");
    return;
  }
  // Counted from the request, not from the stored value, so a repeated grant of one video is no progress.
  const std::string left = Num(static_cast<int64_t>(videosBefore) - 1);
  Keys::VideosLeft(category, index).Set(left);
  // Only an exact zero unlocks: a request made with 0 stores "-1", which StoredVideos reads as 0.
  if (left == "0") {
    Keys::PurchaseDone(category, index).Set("true");
    Keys::ItemOwned(category, index).Set("0");
    HidePanels();
    // Must run after the ownership mark is stored and before Unlock, which tells owned from locked
    // by the tag alone.
    RefreshPrices();
    ClosePopup();
  }
  Unlock(index);
}

// Shows an interstitial on every other tap on an unlocked item: a count of 0 shows one and becomes
// 1, the next tap resets it to 0. Taps on locked or missing items do not count.
void ItemShop::showAds(int32_t index) {
  GameObject* tag = Tag(index);
  if (!tag || tag->IsActiveSelf()) return;
  if (PlayerData::FullAdsCount == 0) {
    PlayerData::FullAdsCount = 1;
    if (AdManager::inst) AdManager::inst->OnShowInterstitial();
  } else {
    PlayerData::FullAdsCount = 0;
  }
}

// An item can go on in two ways: through the controller method named in the rules, or through
// Items, which is made active before it changes. Either is skipped if not set.
void ItemShop::PutOn(int32_t index) {
  if (rules_.dollsFirst) ShowDolls();
  if (rules_.putOn && femaleModalController) (femaleModalController.get()->*rules_.putOn)(index);
  if (Items) {
    Items->GetGameObject()->SetActive(true);
    Items->Change(index);
  }
}

void ItemShop::ShowDolls() {
  Show(Doll1, true);
  Show(Doll2, true);
}

// A dress alone is a complete look; otherwise both top and bottom must be shown. Hair, shoes and
// accessories play no part.
bool ItemShop::CompleteLook() const {
  return Shown(Dress) || (Shown(Top) && Shown(Bottom));
}

void ItemShop::SetCapture(CaptureRule rule) {
  switch (rule) {
    case CaptureRule::Shown:
      Show(Capture, true);
      return;
    case CaptureRule::CompleteLook:
      Show(Capture, CompleteLook());
      return;
    case CaptureRule::WhenBottomShown:
      Show(Capture, Shown(Bottom));
      return;
    case CaptureRule::WhenTopShown:
      Show(Capture, Shown(Top));
      return;
    // Unlike CompleteLook, this rule never hides the control: without a complete look it stays as
    // it was.
    case CaptureRule::IfCompleteLook:
      if (CompleteLook()) Show(Capture, true);
      return;
  }
}

void ItemShop::HidePanels() {
  for (const Ref<GameObject>* panel : {&BuyWithCoin, &BuyWithDiamond, &BuyWithNoCoin, &BuyWithNoDiamond})
    Show(*panel, false);
}

// Takes the popup's direct parent as the shared container, so the popup must not be nested deeper.
GameObject* ItemShop::Container() const {
  return Bottom_Popup ? Bottom_Popup->Parent() : nullptr;
}

void ItemShop::PlayOnContainer(const char* state) {
  GameObject* container = Container();
  Animator* animator = container ? container->GetComponent<Animator>() : nullptr;
  if (animator && container->IsActiveInHierarchy()) animator->Play(state);
}

// The container is made active before the animation starts, because PlayOnContainer does nothing
// on an inactive one.
void ItemShop::OpenPopup() {
  GameObject* container = Container();
  if (!container) return;
  container->SetActive(true);
  // Every shop's popup shares the container, so none of their pending closes may hide this one,
  // and only this category's popup shows in it.
  for (WardrobeCategory other : kWardrobeCategories)
    if (ItemShop* shop = Of(other); shop && shop != this) {
      shop->CancelInvoke(&ItemShop::CloseBottom);
      // Shops may refer to the same popup object; hiding it for the other shop would hide this
      // one's too.
      if (shop->Bottom_Popup != Bottom_Popup) Show(shop->Bottom_Popup, false);
    }
  CancelInvoke(&ItemShop::CloseBottom);
  PlayOnContainer("Bottom_Open");
  Show(Bottom_Popup, true);
}

// Starts the closing animation and hides the container after a delay. Cancelling first leaves a
// single pending close, timed from the latest call.
void ItemShop::ClosePopup() {
  PlayOnContainer("Bottom_Close");
  CancelInvoke(&ItemShop::CloseBottom);
  Invoke(&ItemShop::CloseBottom, 1.0);
}

// Hides only the container; the popup inside keeps its own active flag.
void ItemShop::CloseBottom() {
  if (GameObject* container = Container()) container->SetActive(false);
}

// Starts no animation, despite its name: it only schedules the same delayed hide as ClosePopup.
void ItemShop::CloseAnim() {
  CancelInvoke(&ItemShop::CloseBottom);
  Invoke(&ItemShop::CloseBottom, 1.0);
}

void ItemShop::ClearShoes() {
  for (const Ref<GameObject>& object : Shoes_Obj) Show(object, false);
}

void ItemShop::ClearGoggles() {
  for (const Ref<GameObject>& object : Goggles_Obj) Show(object, false);
}

void ItemShop::Clear() {
  Show(Doll1, false);
  Show(Doll2, false);
}

// Registers the names that are the same in every category; RegisterShop adds those that contain
// the category word.
REGISTER_TYPE(ItemShop) {
  type.Field("femaleModalController", &ItemShop::femaleModalController);
  type.Field("Capture", &ItemShop::Capture);
  type.Field("BuyWithCoin", &ItemShop::BuyWithCoin);
  type.Field("BuyWithDiamond", &ItemShop::BuyWithDiamond);
  type.Field("BuyWithNoCoin", &ItemShop::BuyWithNoCoin);
  type.Field("BuyWithNoDiamond", &ItemShop::BuyWithNoDiamond);
  type.Field("BuyWithYourCoin", &ItemShop::BuyWithYourCoin);
  type.Field("BuyWithYourDiamond", &ItemShop::BuyWithYourDiamond);
  type.Field("BuyWithYourNoCoin", &ItemShop::BuyWithYourNoCoin);
  type.Field("BuyWithYourNoDiamond", &ItemShop::BuyWithYourNoDiamond);
  type.Field("Diamond", &ItemShop::Diamond);
  type.Field("Coin", &ItemShop::Coin);
  type.Field("Bottom_Popup", &ItemShop::Bottom_Popup);
  type.Field("tempPrice", &ItemShop::tempPrice);
  type.Field("VideoAds", &ItemShop::VideoAds);
  type.Field("Dress", &ItemShop::Dress);
  type.Field("Top", &ItemShop::Top);
  type.Field("Bottom", &ItemShop::Bottom);
  type.Op("showAds", &ItemShop::showAds);
  type.Op("CloseBottom", &ItemShop::CloseBottom);
  type.Op("CloseAnim", &ItemShop::CloseAnim);
}
