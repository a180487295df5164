// The test ads drawn for real in the SDL window (under Xvfb with Mesa) over the real game: the AdMob banner
// at the top of the home screen, an interstitial card, and a rewarded video counting down over the doll on
// the play panel. Each screenshot is read back; the pictures stay in VELVETINE_SHOTS_DIR when that is set
// (for looking at them), else in a temporary folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "config/api_manager.h"
#include "platform/backend/sdl/gl/gl_picture_renderer.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/services/ads/ad_networks.h"
#include "scenes/dress_up_fixture.h"
#include "wardrobe/icons/item_icon_baker.h"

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
  // The pixel at a canvas point (1080 x 1920 units, y up from the centre), the canvas letterboxed.
  Pixel At(glm::vec2 canvas) const {
    const float scale = std::min(surface_->w / 1080.0f, surface_->h / 1920.0f);
    const int x = static_cast<int>(surface_->w / 2.0f + canvas.x * scale);
    const int y = static_cast<int>(surface_->h / 2.0f - canvas.y * scale);
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(Pixel p, int r, int g, int b, int tolerance = 16) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string Describe(Pixel p) {
  return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

class AdScreensTest : public DressUpSceneTest {
 protected:
  void SetUp() override {
    DressUpSceneTest::SetUp();
    networks_ =
        std::make_unique<AdNetworks>(AdFillSettings(), &MainThreadQueue::Post, /*waitEachFrame=*/true);
    AdNetworks::Install(networks_.get());
    const char* env = std::getenv("VELVETINE_SHOTS_DIR");
    keep_ = env && *env;
    dir_ = keep_ ? fs::path(env)
                 : fs::temp_directory_path() / ("velvetine_ad_shots_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    DressUpSceneTest::TearDown();
    AdNetworks::Install(nullptr);
    networks_.reset();
    MainThreadQueue::RunPending();
    if (!keep_) fs::remove_all(dir_);
    SDL_Quit();
  }

  // Draws the game as it stands into `name`.png and gives its path.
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

  std::unique_ptr<AdNetworks> networks_;
  fs::path dir_;
  bool keep_ = false;
};

TEST_F(AdScreensTest, BannerInterstitialAndRewardedVideoOverTheGame) {
  Run(1.6);                             // the start-up waits at its no-internet notice
  APIManager::Instance->PlayOffline();  // the bundled configuration: AdMob first, its test units
  Run(1.3);
  ASSERT_EQ(networks_->Screen().Describe(), "banner admob ca-app-pub-3940256099942544/6300978111");

  {
    Shot banner(Shoot("ad_banner_home"));
    ASSERT_TRUE(banner.Ok());
    const Pixel strip = banner.At({300, 960 - 20});
    EXPECT_TRUE(Near(strip, 255, 255, 255)) << "white strip at the top: " << Describe(strip);
    const Pixel badge = banner.At({-540 + 110, 960 - 81 + 25});
    EXPECT_TRUE(Near(badge, 251, 188, 5)) << "yellow Test Ad badge: " << Describe(badge);
    // The play control on the home screen (the doll and her bright room fill its middle).
    const Pixel below = banner.At({0, -560});
    EXPECT_FALSE(Near(below, 255, 255, 255, 4)) << "the home screen below the strip: " << Describe(below);
  }

  AdManager::inst->OnShowInterstitial();
  Run(0.1);
  ASSERT_NE(networks_->Screen().FullScreen(), nullptr);
  {
    Shot inter(Shoot("ad_interstitial"));
    ASSERT_TRUE(inter.Ok());
    const Pixel body = inter.At({-300, 300});
    EXPECT_TRUE(Near(body, 26, 115, 232)) << "the ad's blue body: " << Describe(body);
    const Pixel backdrop = inter.At({510, -900});
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 120)
        << "dark backdrop over the game: " << Describe(backdrop);
    const Pixel close = inter.At({380 + 40, 700});
    EXPECT_TRUE(Near(close, 60, 64, 67, 30)) << "the round close control: " << Describe(close);
  }
  networks_->Screen().Close();
  Run(1.3);  // the next video and interstitial load

  // Over the doll on the play panel.
  Engine::Get().FindRoot("Canvas")->FindChild("Screens/HomeScreen")->SetActive(false);
  PlayPanel()->SetActive(true);
  Run(0.2);
  AdManager::inst->OnShowRewardAds("FreeCoin", 0, 0);
  Run(2.0);
  ASSERT_NE(networks_->Screen().FullScreen(), nullptr);
  {
    Shot video(Shoot("ad_rewarded_countdown"));
    ASSERT_TRUE(video.Ok());
    const Pixel ring = video.At({-80, -160});
    EXPECT_TRUE(Near(ring, 255, 255, 255)) << "the white countdown ring: " << Describe(ring);
    const Pixel body = video.At({-300, 300});
    EXPECT_TRUE(Near(body, 26, 115, 232)) << Describe(body);
  }
}

}  // namespace
