// A small dressing room for the shop tests: a doll controller with six holders of a few items each, the
// two wallets, the ad facade, a tool bar with its no-internet notice, and the shop of a category with its
// price tags, popup container (with its two animation states) and four panels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "levels/tool_selection.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/category_shops.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "state/player_data.h"
#include "support/game_state_fixture.h"
#include "wardrobe/change_item.h"
#include "wardrobe/female_modal_controller.h"

// Builds a complete shop scene in one call and gives the tests short ways to read it back. A test
// calls Build, drives the shop through its own methods, then checks tags, panels, balances and
// stored values with the helpers below Build. Table tests repeat Relaunch, FreshStore and Build
// for each case, in that order. Build fills the member pointers, so no helper that goes through
// the shop or the wallets works before it.
class ShopTest : public GameStateTest {
 protected:
  // Both the items per holder and the price tags use this count, so a list such as "0,500" leaves
  // tags 2 to 5 without an entry.
  static constexpr int kItems = 6;

  // Builds the room with the shop of `category`; `prices` goes under its price key first (unless null).
  void Build(WardrobeCategory category, const char* prices, int32_t coins = 0, int32_t diamonds = 0) {
    // Stored before the scene loads, so the shop already finds its list when it starts. Null
    // leaves whatever the key holds.
    if (prices) PlayerPrefs::SetString(std::string(CategoryWord(category)) + "_Price", prices);
    LoadScene([&] {
      GameObject* doll = GameObject::Create("Doll");
      controller = doll->AddComponent<FemaleModalController>();
      // Runs parallel to `names`: index h picks the field and the object name together, and the h
      // == 4 test below counts on Hairs being fifth. Reorder all three together.
      Ref<ChangeItem>* holders[] = {&controller->Dress, &controller->Tops,  &controller->Bottom,
                                    &controller->Shoes, &controller->Hairs, &controller->Goggles};
      const char* names[] = {"Dress", "Tops", "Bottom", "Shoes", "Hairs", "Goggles"};
      for (int h = 0; h < 6; ++h) {
        GameObject* holder = GameObject::Create(names[h], doll);
        for (int i = 0; i < kItems; ++i)
          GameObject::Create(std::string(names[h]) + std::to_string(i), holder);
        *holders[h] = holder->AddComponent<ChangeItem>();
        holder->SetActive(h == 4);  // she wears her hair
      }
      controller->Bikini_Top = GameObject::Create("Bikini_Top", doll);
      controller->Bikini_Bottom = GameObject::Create("Bikini_Bottom", doll);

      GameObject* wallets = GameObject::Create("Wallets");
      // The balances go in as start values here, and the Frame at the end of Build lets the
      // wallets take them up.
      wallets->AddComponent<CoinManager>()->initialCoins = coins;
      wallets->AddComponent<DiamondManager>()->initialDiamond = diamonds;
      GameObject::Create("AdManager")->AddComponent<AdManager>();

      GameObject* toolObj = GameObject::Create("ToolSelection");
      tools = toolObj->AddComponent<ToolSelection>();
      tools->NoInternet = GameObject::Create("NoInternet", toolObj);
      tools->NoInternet->SetActive(false);

      capture = GameObject::Create("Capture");
      container = GameObject::Create("Container");
      auto* animator = container->AddComponent<Animator>();
      for (const char* state : {"Bottom_Open", "Bottom_Close"}) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = state;
        clip->loop = false;
        animator->states[state] = clip;
      }
      // Starts hidden, so a test that finds it active knows that a tap opened the popup.
      container->SetActive(false);

      GameObject* shopObj = GameObject::Create(ShopClassName(category));
      shop = AddShop(shopObj, category);
      shop->femaleModalController = controller;
      // These are the controller's own holder objects, not copies, so what the controller switches
      // on or off is what the shop sees.
      shop->Dress = controller->Dress->GetGameObject();
      shop->Top = controller->Tops->GetGameObject();
      shop->Bottom = controller->Bottom->GetGameObject();
      shop->Capture = capture;
      // The sprite names matter: TagIcon returns them, and the tests compare against "Coin" and
      // "Diamond".
      shop->Coin = MakeSprite("Coin", 48, 48);
      shop->Diamond = MakeSprite("Diamond", 48, 48);
      shop->Bottom_Popup = GameObject::Create("Popup", container);
      // Creates one hidden panel under the popup and hands its two labels back through the
      // pointers. Bottom_Popup must be set first, as it is the parent.
      auto panel = [&](const char* name, Ref<Text>* message, Ref<Text>* videos) {
        GameObject* p = GameObject::Create(name, shop->Bottom_Popup.get());
        *message = GameObject::Create("Message", p)->AddComponent<Text>();
        *videos = GameObject::Create("Videos", p)->AddComponent<Text>();
        p->SetActive(false);
        return p;
      };
      shop->BuyWithCoin = panel("BuyWithCoin", &shop->BuyWithYourCoin, &shop->AdsWithCoin);
      shop->BuyWithDiamond = panel("BuyWithDiamond", &shop->BuyWithYourDiamond, &shop->AdsWithDiamond);
      shop->BuyWithNoCoin = panel("BuyWithNoCoin", &shop->BuyWithYourNoCoin, &shop->AdsWithNoCoin);
      shop->BuyWithNoDiamond =
          panel("BuyWithNoDiamond", &shop->BuyWithYourNoDiamond, &shop->AdsWithNoDiamond);
      shop->Price_Coin = GameObject::Create("PriceCoin", shop->BuyWithCoin.get())->AddComponent<Text>();
      shop->Price_Diamond =
          GameObject::Create("PriceDiamond", shop->BuyWithDiamond.get())->AddComponent<Text>();
      for (int i = 0; i < kItems; ++i) {
        // Child order is a contract: Currency is child 0 and Price child 1, which is how TagIcon
        // and TagText find them. The tag's position in Price_Tags is the item's index.
        GameObject* tag = GameObject::Create("Tag" + std::to_string(i));
        tag->AddComponent<Image>();
        GameObject::Create("Currency", tag)->AddComponent<Image>();
        GameObject::Create("Price", tag)->AddComponent<Text>();
        shop->Price_Tags.emplace_back(tag);
      }
    });
    Frame();  // the wallets load their balances
  }

  // A new, empty preference store (for the next case of a table).
  void FreshStore() {
    // The fixture keeps ownership, as Install gets a plain pointer. Call this before Build, or the
    // price list Build wrote stays behind in the old store.
    store_ = std::make_unique<MemoryPreferences>();
    PlayerPrefs::Install(store_.get());
  }

  GameObject* Tag(int i) const { return shop->Price_Tags[static_cast<size_t>(i)].get(); }
  bool TagShown(int i) const { return Tag(i)->IsActiveSelf(); }
  std::string TagText(int i) const { return Tag(i)->Child(1)->GetComponent<Text>()->text; }
  std::string TagIcon(int i) const {
    GameObject* icon = Tag(i)->Child(0);
    if (!icon->IsActiveSelf()) return "<none>";
    auto sprite = icon->GetComponent<Image>()->sprite;
    return sprite ? sprite->name : "<empty>";
  }
  // The one panel shown, or "<none>".
  std::string ShownPanel() const {
    // Two open panels come back joined, as in "BuyWithCoin+BuyWithNoCoin", so a comparison with a
    // single name fails. It reads each panel's own flag, whether or not the container is shown.
    std::string shown = "<none>";
    for (const Ref<GameObject>* p :
         {&shop->BuyWithCoin, &shop->BuyWithDiamond, &shop->BuyWithNoCoin, &shop->BuyWithNoDiamond})
      if ((*p)->IsActiveSelf()) shown = shown == "<none>" ? (*p)->name : shown + "+" + (*p)->name;
    return shown;
  }
  int32_t Coins() const { return CoinManager::Instance->Coins(); }
  int32_t Diamonds() const { return DiamondManager::Instance->Diamond(); }
  // The fallback separates a key that was never written from one holding an empty string or "0".
  std::string Pref(const std::string& key) const { return PlayerPrefs::GetString(key, "<absent>"); }

  FemaleModalController* controller = nullptr;
  ToolSelection* tools = nullptr;
  ItemShop* shop = nullptr;
  GameObject* capture = nullptr;
  GameObject* container = nullptr;

 private:
  // Null until FreshStore runs; until then the tests use the store that was already installed.
  std::unique_ptr<MemoryPreferences> store_;
};
