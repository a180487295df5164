// Layout in the 1080x1920 canvas (y up): the balance counters across the top, the drawer along the bottom
// with the category row over the open inventory panel, arrows at both ends of each. Sprites have no pixels
// here: the interface renderer draws them as rounded rectangles in their tint.
#include "scenes/drawer_section.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/currency_icons.h"
#include "frontend/audio/audio_manager.h"
#include "platform/engine/color.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/live_coin_manager.h"
#include "wardrobe/bottom_tool_selection.h"
#include "wardrobe/change_item.h"
#include "wardrobe/cloth_type.h"
#include "wardrobe/doll_cloth_changer.h"
#include "wardrobe/doll_selection.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/item_icon.h"
#include "wardrobe/item_icons.h"
#include "wardrobe/pressed_item_art.h"

namespace {

namespace palette {
const Color kDrawer = Color::FromBytes(255, 240, 246, 235);
const Color kRow = Color::FromBytes(255, 214, 230);
const Color kTool = Color::FromBytes(243, 81, 172);
const Color kItem = Color::White();
const Color kArrow = Color::FromBytes(200, 80, 150);
const Color kTrack = Color::FromBytes(240, 200, 220);
const Color kCounter = Color::FromBytes(90, 40, 90, 200);
const Color kLabel = Color::White();
}  // namespace palette

// The pitch is the 230 of a button plus a gap of 20, equal to the edge. Three items make a strip
// of 3 * 250 + 20 = 770; the last one spans 520 to 750, which leaves 20 free at the right as at
// the left.
constexpr float kItemSize = 230, kItemPitch = 250, kEdge = 20;
// Category tabs: wide enough for the longest name ("Necklace") in bold at kTabFontSize, which is 17 pixels
// on a 540x960 screen.
constexpr float kToolWidth = 200, kToolHeight = 150, kToolPitch = 214, kTabIconSize = 84;
constexpr int kTabFontSize = 34;

// The tap of a control also plays an effect of the audio manager (which the sound setting governs).
void AddSound(Button* button, const char* sound) {
  button->AddListener(
      [name = std::string(sound)] {
        // The manager is looked up at the tap and not when the drawer is built, so a control made
        // before it exists still sounds later, and without one the tap is just silent.
        if (AudioManager::Inst) AudioManager::Inst->S_Play(name);
      },
      "AudioManager.S_Play");
}

SpritePtr Rounded(const std::string& name, int w, int h, float radius) {
  SpritePtr s = MakeSprite(name, w, h);
  s->cornerRadius = radius;
  return s;
}

// One set is made per BuildDrawerSection call. Its handles are copied into the images and into
// DollClothChanger, so the widgets share sprites and still hold them when this local struct is
// gone.
struct Sprites {
  SpritePtr panel = Rounded("Panel", 256, 256, 36);
  SpritePtr button = Rounded("RoundButton", 128, 128, 32);
  SpritePtr tag = Rounded("PriceTag", 150, 56, 28);
  SpritePtr coin = MakeSprite("Coin", 48, 48, std::make_shared<const Picture>(PaintCoinIcon(96)));
  SpritePtr diamond = MakeSprite("Diamond", 48, 48, std::make_shared<const Picture>(PaintGemIcon(96)));
  SpritePtr track = Rounded("ScrollTrack", 64, 16, 8);
};

// Adds the RectTransform itself, so call it once, on an object that has none yet. On an axis where
// the two anchors differ, `size` is added to the parent's span: the category row's -200 in the
// 1080 wide canvas gives 880, with 100 free on each side for an arrow.
RectTransform* Layout(GameObject* obj, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                      glm::vec2 position, glm::vec2 size) {
  auto* r = obj->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

GameObject* UiNode(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Place(position, size);
  return obj;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->AddComponent<RectTransform>()->Stretch();
  return obj;
}

Image* Paint(GameObject* obj, SpritePtr sprite, Color tint) {
  auto* image = obj->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = tint;
  return image;
}

Text* Label(GameObject* obj, const std::string& text, int size, Color color) {
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->bold = true;
  return label;
}

// Both anchors are the same point, so the arrow keeps its size whatever the parent's width.
// `right` only picks the glyph; the direction of scrolling comes from the operation the caller
// binds to the returned button.
Button* MakeArrow(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                  bool right, const Sprites& sprites) {
  GameObject* arrow = GameObject::Create(name, parent);
  Layout(arrow, anchor, anchor, {0.5f, 0.5f}, position, {80, 120});
  Paint(arrow, sprites.button, palette::kArrow);
  Label(Stretched("Glyph", arrow), right ? ">" : "<", 64, palette::kLabel);
  return arrow->AddComponent<Button>();
}

// A horizontal scroll view filling `obj` whose content is `count` cells of `pitch` from the left edge.
ScrollRect* MakeStrip(GameObject* obj, int count, float pitch, float height, Scrollbar* bar) {
  auto* scroll = obj->AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  GameObject* content = GameObject::Create("Content", obj);
  scroll->content = Layout(content, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {count * pitch + kEdge, height});
  scroll->horizontalScrollbar = bar;
  return scroll;
}

Scrollbar* MakeScrollbar(GameObject* obj, const Sprites& sprites) {
  Paint(obj, sprites.track, palette::kTrack);
  return obj->AddComponent<Scrollbar>();
}

// One item of a category: the icon button, bound to putting the item on, with its price tag.
GameObject* MakeItemButton(GameObject* content, int index, SpritePtr icon, Component* target, const char* op,
                           const Sprites& sprites) {
  GameObject* item = GameObject::Create("Item_" + std::to_string(index), content);
  Layout(item, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kEdge + index * kItemPitch + kItemSize / 2, 0},
         {kItemSize, kItemSize});
  Paint(item, std::move(icon), palette::kItem);
  auto* button = item->AddComponent<Button>();
  if (target) button->BindOperation(target, op, {Arg::Int(index)});

  // The tag starts with the coin picture and an empty price. It is returned so that BuildDrawer
  // can keep it by category and item, and hand the dresses' tags to DollClothChanger.
  GameObject* tag = GameObject::Create("PriceTag", item);
  Layout(tag, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {150, 56});
  Paint(tag, sprites.tag, palette::kTool);
  GameObject* currency = UiNode("Currency", tag, {-48, 0}, {40, 40});
  Paint(currency, sprites.coin, Color::White());
  GameObject* price = UiNode("Price", tag, {22, 0}, {96, 52});
  Label(price, "", 34, palette::kLabel);
  return tag;
}

// What an item button of the category calls with the item's index for now: the doll's put-on operation,
// or the holder's switch for the categories the doll controller does not handle.
void BindingFor(WardrobeCategory category, FemaleModalController* controller, GameObject* holder,
                Component** target, const char** op) {
  *target = controller;
  // Operations are bound by name, so these strings must match the registered names. Bag, Bg,
  // Earring and Necklace fall to the default, where a missing holder gives a null target;
  // MakeItemButton then leaves the button unbound.
  switch (category) {
    case WardrobeCategory::Dress:
      *op = "Change_Dress";
      return;
    case WardrobeCategory::Top:
      *op = "Change_Tops";
      return;
    case WardrobeCategory::Bottom:
      *op = "Change_Bottom";
      return;
    case WardrobeCategory::Hair:
      *op = "Change_Hairs";
      return;
    case WardrobeCategory::Shoes:
      *op = "Change_Shoes";
      return;
    case WardrobeCategory::Eye:
      *op = "Change_Goggles";
      return;
    default:
      *target = holder ? holder->GetComponent<ChangeItem>() : nullptr;
      *op = "Change";
  }
}

// A ClothType wins over an ItemIcon, even when its own icon is empty. An item with neither gives
// null, and its button is painted with no sprite.
SpritePtr IconOf(GameObject* item) {
  if (auto* cloth = item->GetComponent<ClothType>()) return cloth->sprite_icon;
  if (auto* other = item->GetComponent<ItemIcon>()) return other->sprite_icon;
  return nullptr;
}

// Null tells BuildDrawer to fall back on the category word, so a new category shows its word until
// it gets a case here.
const char* DisplayName(WardrobeCategory c) {
  switch (c) {
    case WardrobeCategory::Bg:
      return "Scene";
    case WardrobeCategory::Eye:
      return "Glasses";
    case WardrobeCategory::Earring:
      return "Earrings";
    default:
      return nullptr;
  }
}

struct Counter {
  GameObject* bar = nullptr;
  Text* coin = nullptr;
  Text* diamond = nullptr;
};

// A pair of balance counters across the top of a screen, labels named `prefix`_Coin / `prefix`_Diamond.
Counter MakeCounters(const std::string& name, GameObject* parent, const std::string& coinLabel,
                     const std::string& diamondLabel, const Sprites& sprites) {
  GameObject* bar = GameObject::Create(name, parent);
  Layout(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 110});
  Counter out;
  out.bar = bar;
  for (int k = 0; k < 2; ++k) {
    GameObject* pill = GameObject::Create(k == 0 ? "CoinCounter" : "DiamondCounter", bar);
    // Anchor and pivot share the same x, 0 for coins and 1 for diamonds, so each pill lies flush
    // with its own end of the bar without an offset.
    Layout(pill, {k == 0 ? 0.0f : 1.0f, 0.5f}, {k == 0 ? 0.0f : 1.0f, 0.5f}, {k == 0 ? 0.0f : 1.0f, 0.5f},
           {0, 0}, {300, 96});
    Paint(pill, sprites.button, palette::kCounter);
    Paint(UiNode("Icon", pill, {-100, 0}, {72, 72}), k == 0 ? sprites.coin : sprites.diamond, Color::White());
    Text* label =
        Label(UiNode(k == 0 ? coinLabel : diamondLabel, pill, {40, 0}, {200, 90}), "0", 48, palette::kLabel);
    (k == 0 ? out.coin : out.diamond) = label;
  }
  return out;
}

// Fills `out` and the lists of BottomToolSelection in one pass over the drawers. The children of
// the doll's holders decide how many buttons a panel gets, so they must be in place before this
// runs; an item added to a holder later gets no button here.
void BuildDrawer(DressUpParts& parts, DrawerParts& out, const Sprites& sprites) {
  GameObject* drawer = GameObject::Create("Drawer", out.playPanel);
  Layout(drawer, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 560});
  Paint(drawer, sprites.panel, palette::kDrawer);
  out.drawer = drawer;
  auto* tools = drawer->AddComponent<BottomToolSelection>();
  out.drawerTools = tools;

  // The category row, its scrollbar and arrows.
  GameObject* row = GameObject::Create("CategoryRow", drawer);
  // The heights fit the drawer's 560 exactly: the row takes 12 to 172 from the top, its scrollbar
  // 180 to 194, and the inventory 16 to 366 from the bottom, which is 560 - 194. Growing one means
  // moving the others.
  Layout(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-200, 160});
  Paint(row, sprites.panel, palette::kRow);
  GameObject* rowBarObj = GameObject::Create("CategoryScrollbar", drawer);
  Layout(rowBarObj, {0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {-200, 14});
  Scrollbar* rowBar = MakeScrollbar(rowBarObj, sprites);
  ScrollRect* rowScroll = MakeStrip(row, kWardrobeCategoryCount, kToolPitch, kToolHeight, rowBar);
  out.categoryRow = rowScroll->content->GetGameObject();
  tools->menuScrollBar = rowBar;
  // The arrow is centred on the row, 12 + 160 / 2 = 92 below the top. This bar is not reversed, so
  // left goes with Down and right with Up, the opposite of the inventory arrows.
  Button* rowLeft = MakeArrow("CategoryLeft", drawer, {0, 1}, {50, -92}, false, sprites);
  rowLeft->BindOperation(tools, "ScrollBottomDown");
  Button* rowRight = MakeArrow("CategoryRight", drawer, {1, 1}, {-50, -92}, true, sprites);
  rowRight->BindOperation(tools, "ScrollBottomUp");

  // The inventory panels, one per drawer index, and their arrows.
  GameObject* inventory = GameObject::Create("Inventory", drawer);
  out.inventory = inventory;
  Layout(inventory, {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-200, 350});
  // The inventory scrollbars count from the right (see below): 1.0 is the start, so the left arrow glides
  // up to it and the right arrow down to the far end.
  Button* invLeft = MakeArrow("InventoryLeft", drawer, {0, 0}, {50, 191}, false, sprites);
  invLeft->BindOperation(tools, "ScrollInvUp");
  Button* invRight = MakeArrow("InventoryRight", drawer, {1, 0}, {-50, 191}, true, sprites);
  invRight->BindOperation(tools, "ScrollInvDown");
  for (Button* arrow : {rowLeft, rowRight, invLeft, invRight}) AddSound(arrow, "whoosh");

  FemaleModalController* controller = parts.dollParts.controller;
  auto* pressedArt = drawer->AddComponent<PressedItemArt>();
  for (int d = 0; d < kWardrobeCategoryCount; ++d) {
    const WardrobeCategory category = kDrawerCategories[d];
    // `d` is the drawer index and `k` the category's own index, and the two need not agree. The
    // lists in `out` and the doll's holders go by `k`; BottomToolSelection goes by `d`.
    const auto k = static_cast<size_t>(CategoryIndex(category));
    const std::string word(CategoryWord(category));

    // A tab: the category's first item as its picture over its name.
    GameObject* tool = GameObject::Create("Tool_" + word, rowScroll->content->GetGameObject());
    Layout(tool, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {kEdge + d * kToolPitch + kToolWidth / 2, 0},
           {kToolWidth, kToolHeight});
    Paint(tool, Rounded("Tool_" + word, 128, 128, 32), palette::kTool);
    Image* tabIcon = Paint(UiNode("Icon", tool, {0, 18}, {kTabIconSize, kTabIconSize}),
                           ItemIconSprite(category, 0), Color::White());
    tabIcon->raycastTarget = false;
    // -75 + 24 = -51 puts the name's box at -73 to -29, just inside the tab's lower edge and clear
    // of the picture, which ends at -24.
    Label(UiNode("Name", tool, {0, -kToolHeight / 2 + 24}, {kToolWidth - 12, 44}),
          DisplayName(category) ? DisplayName(category) : word, kTabFontSize, palette::kLabel);
    Button* tab = tool->AddComponent<Button>();
    tab->BindOperation(tools, "ToolSelection", {Arg::Int(d)});
    AddSound(tab, "click");
    out.tabs[k] = tool;

    GameObject* holder = parts.dollParts.holders[k];
    // A category with no holder still gets its tab and an empty panel. Skipping it would shift the
    // later entries of the panel lists, and their tabs would open the wrong panels.
    const int count = holder ? holder->ChildCount() : 0;
    GameObject* panel = Stretched("Inventory_" + word, inventory);
    GameObject* items = GameObject::Create("Items", panel);
    // The strip leaves the lowest 28 of the panel's 350 to the scrollbar: 322 high and moved up by
    // 14, it runs from 28 to 350, while the bar takes 0 to 14.
    Layout(items, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 14}, {0, -28});
    GameObject* barObj = GameObject::Create("Scrollbar", panel);
    Layout(barObj, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 14});
    Scrollbar* bar = MakeScrollbar(barObj, sprites);
    // The opening glide runs to 1.0, which shows the start of the strip: the first (free) items.
    bar->reversed = true;
    ScrollRect* strip = MakeStrip(items, count, kItemPitch, kItemSize, bar);
    strip->SyncScrollbars();  // its start in view, at 1.0, before it is first opened

    Component* target = nullptr;
    const char* op = "";
    BindingFor(category, controller, holder, &target, &op);
    out.items[k] = strip->content->GetGameObject();
    // One index serves throughout: the holder's child, the button in the strip, the operation's
    // argument and the price tag all go by `i`. Child(i) below relies on the content holding
    // nothing but item buttons, in order.
    for (int i = 0; i < count; ++i) {
      out.priceTags[k].push_back(
          MakeItemButton(out.items[k], i, IconOf(holder->Child(i)), target, op, sprites));
      // Hair 0 is her own hair, which has no art to make.
      if (!(category == WardrobeCategory::Hair && i == 0))
        pressedArt->targets.push_back({out.items[k]->Child(i)->GetComponent<Button>(), category, i});
    }
    // One entry per pass keeps the list position equal to the drawer index that the tab passes to
    // ToolSelection; a `continue` above this line would break that.
    tools->InventoryPanelSelection.emplace_back(panel);
    tools->InventoryPanelScroll.emplace_back(bar);
    panel->SetActive(d == tools->itemIndex);
  }

  // Built after the loop because it takes the dress tags collected there, in item order. The tags
  // of the other categories are kept in `out` alone.
  auto* prices = drawer->AddComponent<DollClothChanger>();
  for (GameObject* tag : out.priceTags[static_cast<size_t>(CategoryIndex(WardrobeCategory::Dress))])
    prices->Dress_Price.emplace_back(tag);
  prices->Coin = sprites.coin;
  prices->Diamond = sprites.diamond;
  out.prices = prices;
}

// A root object of its own, outside the canvas, so hiding or showing a screen leaves the managers
// of the balances alone.
void BuildWallets() {
  GameObject* wallets = GameObject::Create("Wallets");
  wallets->AddComponent<CoinManager>()->initialCoins = kInitialCoins;
  wallets->AddComponent<DiamondManager>()->initialDiamond = kInitialDiamonds;
}

DollSelection* BuildDollSelection(DressUpParts& parts) {
  GameObject* obj = Stretched("DollSelection", parts.screens);
  auto* selection = obj->AddComponent<DollSelection>();
  GameObject* splash = Stretched("SplashPanel", obj);
  GameObject* choice = Stretched("DollSelectPanel", obj);
  splash->SetActive(false);
  choice->SetActive(false);
  selection->splashpanel = splash;
  selection->DollSelectPenal = choice;
  return selection;
}

}  // namespace

// Runs after BuildDollSection, whose controller and holders it reads from `parts`. Without a
// screens root it builds nothing and returns `out` as constructed; the front end tests the
// DollSelection it gets before using it.
DrawerParts BuildDrawerSection(DressUpParts& parts) {
  DrawerParts out;
  if (!parts.screens) {
    Log::Write("Dress-up scene: the drawer section needs the screens root");
    return out;
  }
  Sprites sprites;
  GameObject* playPanel = Stretched("PlayPanel", parts.screens);
  out.playPanel = playPanel;
  BuildDrawer(parts, out, sprites);

  // Sits under the canvas and not the play panel, so it stays active while that panel is hidden
  // and can serve the counters of the other screens too.
  auto* live = GameObject::Create("LiveCoinManager", parts.canvas)->AddComponent<LiveCoinManager>();
  Counter play = MakeCounters("PlayCounters", playPanel, "Play_Coin", "Play_Diamond", sprites);
  live->Play_Coin = play.coin;
  live->Play_Diamond = play.diamond;
  // The other screens are built later; their counters wait hidden until those screens take them in.
  struct Other {
    // The last three members point at fields of `live` and `out`, so that one loop can fill them.
    // They are used only before `out` is returned.
    const char* name;
    const char* coin;
    const char* diamond;
    Ref<Text>* coinField;
    Ref<Text>* diamondField;
    GameObject** bar;
  };
  const Other others[] = {
      {"HomeCounters", "Home_Coin", "Home_Diamond", &live->Home_Coin, &live->Home_Diamond, &out.homeCounters},
      {"LevelCounters", "Level_Coin", "Level_Diamond", &live->Level_Coin, &live->Level_Diamond,
       &out.levelCounters},
      {"ReadyCounters", "Ready_Coin", "Ready_Diamond", &live->Ready_Coin, &live->Ready_Diamond,
       &out.readyCounters},
      {"SubmitCounters", "Submit_coin", "Submit_Diamond", &live->Submit_coin, &live->Submit_Diamond,
       &out.submitCounters},
  };
  for (const Other& o : others) {
    Counter c = MakeCounters(o.name, parts.screens, o.coin, o.diamond, sprites);
    *o.coinField = c.coin;
    *o.diamondField = c.diamond;
    c.bar->SetActive(false);
    *o.bar = c.bar;
  }
  playPanel->SetActive(false);

  BuildWallets();
  // Created last, so its panels come after the play panel and the counters in drawing order.
  out.dollSelection = BuildDollSelection(parts);
  return out;
}
