// The shop's and the daily bonus's screens drawn for real in the SDL window (under Xvfb with Mesa), with
// the doll and the baked item icons: the drawer with its price tags, each of the four purchase panels, the
// daily-bonus popup and the home screen's free-video buttons. Each screenshot is read back; the pictures
// stay in VELVETINE_SHOTS_DIR when that is set (for looking at them), else in a temporary folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/api_manager.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "wardrobe/icons/item_icon_baker.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/ui/rect_transform.h"
#include "rewards/daily_bonus_managment.h"
#include "scenes/dress_up_fixture.h"
#include "shop/category_shops.h"
#include "state/coin_manager.h"
#include "state/diamond_manager.h"
#include "wardrobe/bottom_tool_selection.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
  int r = 0, g = 0, b = 0;
};

class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool Ok() const { return surface_ != nullptr; }
  // The pixel at a canvas point (1080 x 1920 units, y up from the centre).
  Pixel At(glm::vec2 canvas) const {
    const float scale = surface_->w / 1080.0f;
    const int x = static_cast<int>(surface_->w / 2.0f + canvas.x * scale);
    const int y = static_cast<int>(surface_->h / 2.0f - canvas.y * scale);
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(Pixel p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

class ShopScreensTest : public DressUpSceneTest {
 protected:
  void SetUp() override {
    DressUpSceneTest::SetUp();
    const char* env = std::getenv("VELVETINE_SHOTS_DIR");
    keep_ = env && *env;
    dir_ = keep_ ? fs::path(env)
                 : fs::temp_directory_path() / ("velvetine_shop_shots_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    DressUpSceneTest::TearDown();
    if (!keep_) fs::remove_all(dir_);
    SDL_Quit();
  }

  // Draws the scene as it stands into `name`.png and gives its path.
  std::string Shoot(const std::string& name) {
    const std::string path = (dir_ / (name + ".png")).string();
    WorldRenderer world;
    WindowOptions options;
    options.screenshotPath = path;
    options.frames = 1;
    options.onGlReady = [&] {
      std::string error;
      if (!world.Initialize(&error)) return false;
      GlPictureRenderer pictures;
      BakeItemIcons((dir_ / "icons").string(), &pictures);
      return true;
    };
    options.drawWorld = [&](int w, int h) { world.Draw(w, h); };
    options.onGlClosing = [&] { world.Release(); };
    EXPECT_EQ(RunWindowed(options), 0);
    InstallHeadlessHooks();
    return path;
  }

  GameObject* Screen(const char* name) { return Engine::Get().FindRoot("Canvas")->FindChild(name); }

  fs::path dir_;
  bool keep_ = false;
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
    Shot shot(Shoot("drawer_price_tags"));
    ASSERT_TRUE(shot.Ok());
    const Pixel coinTag = shot.At(tagPoint(2));
    EXPECT_TRUE(Near(coinTag, 243, 81, 172)) << coinTag.r << "," << coinTag.g << "," << coinTag.b;
  }

  // An owned dress completes the look: the capture control shows (lilac, under the balances).
  dress->Unlock(0);
  ASSERT_TRUE(dress->Capture->IsActiveSelf());
  Run(1.1);
  {
    Shot shot(Shoot("capture_shown"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At({250, 700}), 179, 157, 219));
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
    Shot shot(Shoot(p.name));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At({-400, 0}), 255, 250, 245)) << "the popup's card";
    // The buy control (rose) on the panels whose balance covers the price; the hint there otherwise.
    const bool covers = std::string(p.name).find("no_") == std::string::npos;
    EXPECT_EQ(Near(shot.At({-270, -110}), 240, 81, 140), covers);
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
    Shot shot(Shoot("daily_bonus"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At({-400, 60}), 255, 250, 245)) << "the popup's card";
  }
  DailyBonusManagment::Inst->DailyPopup->SetActive(false);
  Frame();
  Shot home(Shoot("home_free_videos"));
  EXPECT_TRUE(home.Ok());
}

}  // namespace
