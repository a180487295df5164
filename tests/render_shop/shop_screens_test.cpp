// The shop's and the daily bonus's screens drawn for real in the SDL window (under Xvfb with Mesa), with
// the doll and the baked item icons: the drawer with its price tags, each of the four purchase panels, the
// daily-bonus popup and the home screen's free-video buttons. Each screenshot is read back; the pictures
// stay in VELVETINE_SHOTS_DIR when that is set (for looking at them), else in a temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "config/api_manager.h"
#include "platform/ui/rect_transform.h"
#include "rewards/daily_bonus_managment.h"
#include "scenes/dress_up_fixture.h"
#include "shop/category_shops.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "support/window_shots_fixture.h"
#include "wardrobe/bottom_tool_selection.h"

namespace {

// The colours drawn, within what the blending and the scaling of the picture move them.
bool Near(SDL_Color c, SDL_Color want, int tolerance = 12) {
  return NearColor(c, want, tolerance);
}

class ShopScreensTest : public WindowShotsTest<DressUpSceneTest> {
 protected:
  GameObject* Screen(const char* name) { return Engine::Get().FindRoot("Canvas")->FindChild(name); }
};

TEST_F(ShopScreensTest, DrawerTagsPurchasePanelsAndDailyBonus) {
  Run(1.6);  // the start-up waits at its no-internet notice
  ASSERT_NE(APIManager::Instance.get(), nullptr);
  APIManager::Instance->PlayOffline();  // stores the bundled prices
  Frame();
  Screen("Screens/HomeScreen")->SetActive(false);
  PlayPanel()->SetActive(true);
  Frame();
  BottomToolSelection::Instance->ToolSelection(0);
  Run(0.5);

  // The dresses: 0 and 1 free (no tag), 2 to 4 in coins, 5 in diamonds.
  ItemShop* dress = DressSetPrice::inst.get();
  ASSERT_NE(dress, nullptr);
  ASSERT_FALSE(dress->IsLocked(1));
  ASSERT_TRUE(dress->IsLocked(2));
  const auto tagPoint = [&](int i) {
    const Rect r = dress->Price_Tags[static_cast<size_t>(i)]->GetComponent<RectTransform>()->WorldRect();
    return glm::vec2(r.x + r.width / 2 + 22, r.y + r.height / 2 + 21);  // above the price's digits
  };
  // The strip's far end (value 0): the diamond prices; then back to its start (1.0, where the opening
  // glide ends).
  BottomToolSelection::Instance->InventoryPanelScroll[0]->SetValue(0);
  Frame();
  Shoot("drawer_price_tags_end");
  BottomToolSelection::Instance->InventoryPanelScroll[0]->SetValue(1);
  Frame();
  {
    WindowShot shot(Shoot("drawer_price_tags"));
    ASSERT_TRUE(shot.Ok());
    const SDL_Color coinTag = shot.AtCanvas(tagPoint(2));
    EXPECT_TRUE(Near(coinTag, {243, 81, 172, 255})) << ColorText(coinTag);
  }

  // An owned dress completes the look: the capture control shows (lilac, under the balances).
  dress->Unlock(0);
  ASSERT_TRUE(dress->Capture->IsActiveSelf());
  Run(1.1);
  {
    WindowShot shot(Shoot("capture_shown"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.AtCanvas({250, 700}), {179, 157, 219, 255}));
  }

  struct Panel {
    const char* name;
    int item, coins, diamonds;
    Ref<GameObject> ItemShop::*panel;
  };
  const Panel panels[] = {
      {"panel_buy_with_coin", 6, 800, 20, &ItemShop::BuyWithCoin},
      {"panel_buy_with_no_coin", 12, 800, 20, &ItemShop::BuyWithNoCoin},
      {"panel_buy_with_diamond", 5, 800, 20, &ItemShop::BuyWithDiamond},
      {"panel_buy_with_no_diamond", 13, 800, 10, &ItemShop::BuyWithNoDiamond},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    CoinManager::Instance->SetCoins(p.coins);
    DiamondManager::Instance->SetDiamond(p.diamonds);
    dress->Unlock(p.item);
    ASSERT_TRUE((dress->*p.panel)->IsActiveSelf());
    Run(0.4);  // the opening animation
    WindowShot shot(Shoot(p.name));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.AtCanvas({-400, 0}), {255, 250, 245, 255})) << "the popup's card";
    // The buy control (rose) on the panels whose balance covers the price; the hint there otherwise.
    const bool covers = std::string(p.name).find("no_") == std::string::npos;
    EXPECT_EQ(Near(shot.AtCanvas({-270, -110}), {240, 81, 140, 255}), covers);
    dress->CloseBottom();
  }

  PlayPanel()->SetActive(false);
  Screen("Screens/HomeScreen")->SetActive(true);
  PlayerPrefs::SetString("TargetDate", "1/1/2020 8:00:00 AM");
  Dev().SetReachable(true);
  ASSERT_NE(DailyBonusManagment::Inst.get(), nullptr);
  DailyBonusManagment::Inst->Start();  // the check, now with a network
  ASSERT_TRUE(DailyBonusManagment::Inst->DailyPopup->IsActiveSelf());
  Frame();
  {
    WindowShot shot(Shoot("daily_bonus"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.AtCanvas({-400, 60}), {255, 250, 245, 255})) << "the popup's card";
  }
  DailyBonusManagment::Inst->DailyPopup->SetActive(false);
  Frame();
  WindowShot home(Shoot("home_free_videos"));
  EXPECT_TRUE(home.Ok());
}

}  // namespace
