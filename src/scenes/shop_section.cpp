// Layout in the 1080x1920 canvas (y up, offsets from the parent's centre). The popup card stands over the
// doll, above the drawer; the dimmed container takes every tap while it shows, so the player closes the
// popup (or buys) before choosing again.
#include "scenes/shop_section.h"

#include <memory>
#include <string>

#include "frontend/audio/audio_manager.h"
#include "frontend/startup/menu_widgets.h"
#include "levels/tool_selection.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/drawer_section.h"
#include "shop/category_shops.h"
#include "wardrobe/change_item.h"
#include "wardrobe/doll_cloth_changer.h"
#include "wardrobe/female_modal_controller.h"

namespace {

const Color kGold = Color::FromBytes(255, 196, 60);
const Color kSky = Color::FromBytes(120, 200, 255);

// A scale clip of the popup container (no loop: it rests on its last key).
std::shared_ptr<const AnimationClip> ScaleClip(const char* name, std::vector<PositionKey> keys) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->loop = false;
  clip->length = keys.back().time;
  clip->scale = std::move(keys);
  return clip;
}

void AddClick(Button* button) {
  button->AddListener(
      [] {
        if (AudioManager::Inst) AudioManager::Inst->S_Play("click");
      },
      "AudioManager.S_Play");
}

Button* Bound(Button* button, ItemShop* shop, const std::string& op) {
  button->BindOperation(shop, op);
  AddClick(button);
  return button;
}

// The small currency picture of a button or a tag.
Image* CurrencyIcon(GameObject* parent, glm::vec2 at, bool diamonds, const SpritePtr& coin,
                    const SpritePtr& diamond) {
  Image* icon = MakeBox(diamonds ? "Diamond" : "Coin", parent, at, {64, 64}, diamonds ? kSky : kGold, 0);
  icon->sprite = diamonds ? diamond : coin;
  return icon;
}

struct PanelLabels {
  GameObject* panel = nullptr;
  Text* message = nullptr;
  Text* price = nullptr;
  Text* videos = nullptr;
};

// One of the four purchase panels: the message line, the buy control with its price when the balance
// covers it, and the video control with the number of videos still needed.
PanelLabels BuildPanel(const std::string& name, GameObject* popup, ItemShop* shop, bool diamonds, bool covers,
                       const SpritePtr& coin, const SpritePtr& diamond) {
  const std::string word(CategoryWord(shop->Category()));
  PanelLabels out;
  out.panel = MakeNode(name, popup, {0, -300}, {860, 560});
  out.message = MakeLabel("Message", out.panel, "", {0, 210}, {820, 80}, 46, MenuColors::Plum(), true);
  float videoY = -40;
  if (covers) {
    Button* buy = MakeButton("BuyButton", out.panel, "", {0, 70}, {600, 140}, MenuColors::Rose());
    Bound(buy, shop, word + (diamonds ? "_BuyWith_Diamond" : "_BuyWith_Coin"));
    MakeLabel("Caption", buy->GetGameObject(), "Buy", {-150, 0}, {200, 110}, 56, Color::White(), true);
    CurrencyIcon(buy->GetGameObject(), {10, 0}, diamonds, coin, diamond);
    out.price = MakeLabel(diamonds ? "PriceDiamond" : "PriceCoin", buy->GetGameObject(), "", {150, 0},
                          {220, 110}, 56, Color::White(), true);
    videoY = -110;
  } else {
    MakeLabel("Hint", out.panel, "Or unlock it for free:", {0, 120}, {820, 70}, 40, MenuColors::Plum());
  }
  Button* video = MakeButton("VideoButton", out.panel, "", {0, videoY}, {600, 140}, MenuColors::Lilac());
  Bound(video, shop, word + "_BuyWith_NoCoin_NoDiamond");
  MakeLabel("Caption", video->GetGameObject(), "Watch videos", {-70, 0}, {380, 110}, 48, Color::White(),
            true);
  MakeBox("Badge", video->GetGameObject(), {210, 0}, {110, 110}, Color::White(), 55);
  out.videos =
      MakeLabel("Count", video->GetGameObject(), "", {210, 0}, {110, 110}, 52, MenuColors::Plum(), true);
  out.panel->SetActive(false);
  return out;
}

// The category's popup in the container: title, the item's picture, the four panels, the close control.
GameObject* BuildPopup(GameObject* container, ItemShop* shop, const SpritePtr& coin,
                       const SpritePtr& diamond) {
  const std::string word(CategoryWord(shop->Category()));
  GameObject* popup =
      MakeBox("Popup_" + word, container, {0, 120}, {900, 1240}, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", popup, "Unlock this item", {0, 530}, {800, 100}, 64, MenuColors::Plum(), true);
  MakeBox("IconFrame", popup, {0, 210}, {420, 420}, MenuColors::Petal(), 48);
  Image* icon = MakeBox("ItemIcon", popup, {0, 210}, {380, 380}, Color::White(), 0);
  shop->Coin_Icon = icon;
  shop->Diamond_Icon = icon;

  PanelLabels coins = BuildPanel("BuyWithCoin", popup, shop, false, true, coin, diamond);
  PanelLabels gems = BuildPanel("BuyWithDiamond", popup, shop, true, true, coin, diamond);
  PanelLabels noCoins = BuildPanel("BuyWithNoCoin", popup, shop, false, false, coin, diamond);
  PanelLabels noGems = BuildPanel("BuyWithNoDiamond", popup, shop, true, false, coin, diamond);
  shop->BuyWithCoin = coins.panel;
  shop->BuyWithDiamond = gems.panel;
  shop->BuyWithNoCoin = noCoins.panel;
  shop->BuyWithNoDiamond = noGems.panel;
  shop->BuyWithYourCoin = coins.message;
  shop->BuyWithYourDiamond = gems.message;
  shop->BuyWithYourNoCoin = noCoins.message;
  shop->BuyWithYourNoDiamond = noGems.message;
  shop->Price_Coin = coins.price;
  shop->Price_Diamond = gems.price;
  shop->AdsWithCoin = coins.videos;
  shop->AdsWithDiamond = gems.videos;
  shop->AdsWithNoCoin = noCoins.videos;
  shop->AdsWithNoDiamond = noGems.videos;

  Button* close =
      MakeButton("CloseButton", popup, "X", {390, 560}, {120, 120}, MenuColors::Plum(), Color::White(), 56);
  Ref<GameObject> containerRef = container;
  close->AddListener(
      [containerRef] {
        if (!containerRef) return;
        if (auto* animator = containerRef->GetComponent<Animator>()) animator->Play("Bottom_Close");
      },
      "BottomPopPnl.Bottom_Close");
  Bound(close, shop, "CloseAnim");
  popup->SetActive(false);
  return popup;
}

GameObject* BuildContainer(GameObject* playPanel) {
  GameObject* container = MakeScreen("BottomPopPnl", playPanel, MenuColors::Shade());
  auto* animator = container->AddComponent<Animator>();
  animator->states["Bottom_Open"] =
      ScaleClip("Bottom_Open", {{0.0f, glm::vec3(0.85f)}, {0.18f, glm::vec3(1.03f)}, {0.28f, glm::vec3(1)}});
  animator->states["Bottom_Close"] =
      ScaleClip("Bottom_Close", {{0.0f, glm::vec3(1)}, {0.25f, glm::vec3(0.9f)}});
  container->SetActive(false);
  return container;
}

// What a video asked for without a network shows, unless the tool bar already has its notice.
GameObject* BuildNoInternet(GameObject* playPanel) {
  GameObject* notice = MakeScreen("ShopNoInternet", playPanel, MenuColors::Shade());
  GameObject* card = MakeBox("Card", notice, {0, 200}, {820, 560}, MenuColors::Cream(), 60)->GetGameObject();
  MakeLabel("Title", card, "No internet", {0, 180}, {760, 100}, 64, MenuColors::Plum(), true);
  MakeLabel("Message", card, "Connect to watch a video,\nthen try again.", {0, 30}, {760, 160}, 44,
            MenuColors::Plum());
  Button* ok = MakeButton("OkButton", card, "OK", {0, -170}, {360, 130}, MenuColors::Rose());
  Ref<GameObject> noticeRef = notice;
  ok->AddListener(
      [noticeRef] {
        if (noticeRef) noticeRef->SetActive(false);
      },
      "ShopNoInternet.Hide");
  AddClick(ok);
  notice->SetActive(false);
  return notice;
}

GameObject* BuildCapture(GameObject* playPanel) {
  Button* capture = MakeButton("Capture", playPanel, "Capture", {360, 700}, {280, 110}, MenuColors::Lilac(),
                               Color::White(), 44);
  // The screenshot and sharing take this control over; until then it only says it was tapped.
  capture->AddListener([] { Log::Write("Capture: the look is complete; no screenshot is taken yet"); },
                       "Capture.Tapped");
  AddClick(capture);
  GameObject* obj = capture->GetGameObject();
  obj->SetActive(false);
  return obj;
}

GameObject* Holder(const DressUpParts& parts, WardrobeCategory category) {
  return parts.dollParts.holders[static_cast<size_t>(CategoryIndex(category))];
}

void WireDoll(ItemShop* shop, const DressUpParts& parts, GameObject* tool) {
  const WardrobeCategory category = shop->Category();
  shop->Dress = Holder(parts, WardrobeCategory::Dress);
  shop->Top = Holder(parts, WardrobeCategory::Top);
  shop->Bottom = Holder(parts, WardrobeCategory::Bottom);
  GameObject* holder = Holder(parts, category);
  if (HasHolder(category)) {
    shop->femaleModalController = parts.dollParts.controller;
  } else if (holder) {
    // The accessory or background holder shows the item; a dot on the category's button marks it worn.
    shop->Items = holder->GetComponent<ChangeItem>();
    shop->Doll1 = holder;
    if (tool) {
      GameObject* worn = MakeBox("Worn", tool, {50, 50}, {30, 30}, Color::White(), 15)->GetGameObject();
      worn->SetActive(false);
      shop->Doll2 = worn;
    }
  }
  if (category == WardrobeCategory::Shoes && holder) shop->Shoes_Obj.emplace_back(holder);
  if (category == WardrobeCategory::Eye && holder) shop->Goggles_Obj.emplace_back(holder);
}

}  // namespace

ShopParts BuildShopSection(DressUpParts& parts, const GameLoopParts& loop) {
  ShopParts out;
  GameObject* playPanel = parts.drawer.playPanel;
  if (!playPanel || !parts.drawer.drawer) {
    Log::Write("Dress-up scene: the shop section needs the play panel's drawer");
    return out;
  }
  DollClothChanger* tagPainter = parts.drawer.prices;
  const SpritePtr coin = tagPainter ? tagPainter->Coin : RoundedSprite("Coin", 48, 48, 24);
  const SpritePtr diamond = tagPainter ? tagPainter->Diamond : RoundedSprite("Diamond", 48, 48, 12);

  GameObject* capture = BuildCapture(playPanel);
  out.capture = capture;
  GameObject* shops = GameObject::Create("Shops", playPanel);
  GameObject* container = BuildContainer(playPanel);

  // The tool bar closes the popup and shows the no-internet notice; a tool bar built before this section
  // takes the popup's records and, when it has none, this notice (one built later wires them from the
  // shops' fields). Without a tool bar the shops show the notice themselves.
  GameObject* notice = BuildNoInternet(playPanel);
  ToolSelection* tools = loop.tools;
  if (tools) {
    if (!tools->NoInternet) tools->NoInternet = notice;
    tools->BottomPopPnl = container;
    tools->bottomPopups.clear();
  }

  for (int d = 0; d < kWardrobeCategoryCount; ++d) {
    const WardrobeCategory category = kDrawerCategories[d];
    const auto k = static_cast<size_t>(CategoryIndex(category));
    const std::string word(CategoryWord(category));
    ItemShop* shop = AddShop(GameObject::Create(ShopClassName(category), shops), category);
    shop->Capture = capture;
    shop->Coin = coin;
    shop->Diamond = diamond;
    shop->Bottom_Popup = BuildPopup(container, shop, coin, diamond);
    WireDoll(shop, parts, parts.drawer.tabs[k]);
    shop->NoInternetNotice = notice;
    if (tools)
      tools->bottomPopups.push_back(BottomPopup{word, shop->BuyWithCoin, shop->BuyWithDiamond,
                                                shop->BuyWithNoCoin, shop->BuyWithNoDiamond});

    // Every item button of the category now goes through its shop.
    GameObject* items = parts.drawer.items[k];
    const int count = items ? items->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
      GameObject* item = items->Child(i);
      const std::vector<GameObject*>& tags = parts.drawer.priceTags[k];
      shop->Price_Tags.emplace_back(static_cast<size_t>(i) < tags.size() ? tags[static_cast<size_t>(i)]
                                                                         : nullptr);
      if (auto* button = item->GetComponent<Button>()) {
        button->RemoveAllListeners();
        button->BindOperation(shop, "Unlock" + word, {Arg::Int(i)});
        button->BindOperation(shop, "showAds", {Arg::Int(i)});
      }
    }
  }
  return out;
}
