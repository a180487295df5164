// The test ads drawn for real in the SDL window (under Xvfb with Mesa) over the real game: the AdMob banner
// at the top of the home screen, an interstitial card, and a rewarded video counting down over the doll on
// the play panel. Each screenshot is read back; the pictures stay in VELVETINE_SHOTS_DIR when that is set
// (for looking at them), else in a temporary folder.
#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_manager.h"
#include "config/api_manager.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/services/ads/ad_networks.h"
#include "scenes/dress_up_fixture.h"
#include "support/window_shots_fixture.h"

namespace {

// The colours drawn, within what the blending and the scaling of the picture move them.
bool Near(SDL_Color c, SDL_Color want, int tolerance = 16) {
  return NearColor(c, want, tolerance);
}

class AdScreensTest : public WindowShotsTest<DressUpSceneTest> {
 protected:
  void SetUp() override {
    WindowShotsTest::SetUp();
    networks_ =
        std::make_unique<AdNetworks>(AdFillSettings(), &MainThreadQueue::Post, /*waitEachFrame=*/true);
    AdNetworks::Install(networks_.get());
  }
  void TearDown() override {
    WindowShotsTest::TearDown();
    AdNetworks::Install(nullptr);
    networks_.reset();
    MainThreadQueue::RunPending();
  }

  std::unique_ptr<AdNetworks> networks_;
};

TEST_F(AdScreensTest, BannerInterstitialAndRewardedVideoOverTheGame) {
  Run(1.6);                             // the start-up waits at its no-internet notice
  APIManager::Instance->PlayOffline();  // the bundled configuration: AdMob first, its test units
  Run(1.3);
  ASSERT_EQ(networks_->Screen().Describe(), "banner admob ca-app-pub-3940256099942544/6300978111");

  {
    WindowShot banner(Shoot("ad_banner_home"));
    ASSERT_TRUE(banner.Ok());
    const SDL_Color strip = banner.AtCanvas({300, 960 - 20});
    EXPECT_TRUE(Near(strip, {255, 255, 255, 255})) << "white strip at the top: " << ColorText(strip);
    const SDL_Color badge = banner.AtCanvas({-540 + 110, 960 - 81 + 25});
    EXPECT_TRUE(Near(badge, {251, 188, 5, 255})) << "yellow Test Ad badge: " << ColorText(badge);
    // The play control on the home screen (the doll and her bright room fill its middle).
    const SDL_Color below = banner.AtCanvas({0, -560});
    EXPECT_FALSE(Near(below, {255, 255, 255, 255}, 4))
        << "the home screen below the strip: " << ColorText(below);
  }

  AdManager::inst->OnShowInterstitial();
  Run(0.1);
  ASSERT_NE(networks_->Screen().FullScreen(), nullptr);
  {
    WindowShot inter(Shoot("ad_interstitial"));
    ASSERT_TRUE(inter.Ok());
    const SDL_Color body = inter.AtCanvas({-300, 300});
    EXPECT_TRUE(Near(body, {26, 115, 232, 255})) << "the ad's blue body: " << ColorText(body);
    const SDL_Color backdrop = inter.AtCanvas({510, -900});
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 120)
        << "dark backdrop over the game: " << ColorText(backdrop);
    const SDL_Color close = inter.AtCanvas({380 + 40, 700});
    EXPECT_TRUE(Near(close, {60, 64, 67, 255}, 30)) << "the round close control: " << ColorText(close);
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
    WindowShot video(Shoot("ad_rewarded_countdown"));
    ASSERT_TRUE(video.Ok());
    const SDL_Color ring = video.AtCanvas({-80, -160});
    EXPECT_TRUE(Near(ring, {255, 255, 255, 255})) << "the white countdown ring: " << ColorText(ring);
    const SDL_Color body = video.AtCanvas({-300, 300});
    EXPECT_TRUE(Near(body, {26, 115, 232, 255})) << ColorText(body);
  }
}

}  // namespace
