// The overlay the player sees: banners as strips at the top that name their network and unit, the
// full-screen card over the game that swallows taps, its close control, and the rewarded countdown.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/services/ads/admob_sdk.h"
#include "platform/services/ads/audience_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "sim_ads_fixture.h"

namespace {

// Builds a scene of two canvases, a game whose one button fills the screen and the ad overlay
// sorted above it, and checks what the player would see and touch. Tests load adverts through the
// SDK classes, let virtual time pass with AdRun, then read the overlay's objects by their path.
// The overlay's objects change during the Show or close call itself, while the SDK callbacks
// arrive with a later frame, so tests run AdFrame before counting them. gameTaps tells whether a
// tap got through to the game, and fullScreenCalls keeps the history of onFullScreen.
class AdOverlayTest : public SimAdsTest {
 public:
  void SetUp() override {
    // Must come first: it sets up the engine and installs the networks that the rest of the scene
    // works with.
    SimAdsTest::SetUp();
    game = GameObject::Create("Game");
    game->AddComponent<Canvas>();
    game->AddComponent<RectTransform>();
    GameObject* play = GameObject::Create("Play", game);
    // Stretched over the whole canvas, so a tap at the centre hits this button unless something
    // lies above it.
    play->AddComponent<RectTransform>()->Stretch();
    play->AddComponent<Image>();
    play->AddComponent<Button>()->AddListener([this] { ++gameTaps; });

    GameObject* root = GameObject::Create("AdOverlay");
    root->AddComponent<Canvas>()->sortingOrder = AdOverlay::kSortingOrder;
    root->AddComponent<RectTransform>();
    overlay = root->AddComponent<AdOverlay>();
    overlay->onFullScreen = [this](bool up) { fullScreenCalls.push_back(up); };
  }

  // A finger down and up at the centre of the screen, through the event system.
  void TapCentre() {
    // Press and release each get their own BeginFrame and Process, so the event system sees a down
    // and then an up. No engine frame runs here, so SDK events caused by the tap wait for the next
    // AdFrame.
    const glm::vec2 centre = Input::ScreenSize() / 2.0f;
    Input::PointerDown(0, centre);
    Input::BeginFrame();
    EventSystem::Process();
    Input::PointerUp(0, centre);
    Input::BeginFrame();
    EventSystem::Process();
  }

  std::string TextAt(const std::string& path) const {
    GameObject* obj = overlay->GetGameObject()->FindChild(path);
    // A missing object gives a text naming the path, so the comparison fails with a readable
    // message. An object that is found must carry a Text.
    if (!obj) return "<none at " + path + ">";
    return obj->GetComponent<Text>()->text;
  }

  GameObject* game = nullptr;
  AdOverlay* overlay = nullptr;
  int gameTaps = 0;
  std::vector<bool> fullScreenCalls;
};

TEST_F(AdOverlayTest, BannersAreStripsAtTheTopNamingTheirNetworkAndUnit) {
  auto admob = AdmobBannerView::Create("ca-app-pub-3940256099942544/6300978111",
                                       AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
  admob->LoadAd(AdRequest{});
  auto fb = FbAdView::Create("IMG_16_9#PLACEMENT", FbAdSize::BANNER_HEIGHT_50);
  fb->Register(game);
  fb->LoadAd();
  // Long enough for both loads under the default latency. The AdMob banner then shows itself,
  // while the other network's waits for Show.
  AdRun(1.1);
  fb->Show(FbAdPosition::TOP);
  EXPECT_EQ(TextAt("Views/AdmobBanner/Title"), "AdMob test banner");
  EXPECT_EQ(TextAt("Views/AdmobBanner/UnitId"), "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(TextAt("Views/FacebookBanner/Title"), "Audience Network test banner");
  EXPECT_EQ(TextAt("Views/FacebookBanner/UnitId"), "IMG_16_9#PLACEMENT");
  EXPECT_EQ(TextAt("Views/AdmobBanner/Badge/BadgeLabel"), "Test Ad");
  const Rect strip =
      overlay->GetGameObject()->FindChild("Views/AdmobBanner")->GetComponent<RectTransform>()->WorldRect();
  // World y grows upwards and the top edge is at 960, so a strip 162 high starts at 798.
  EXPECT_FLOAT_EQ(strip.y + strip.height, 960) << "flush with the top of the game";
  EXPECT_FLOAT_EQ(strip.width, 1080);
  // The screen is 1080 pixels for 360 dp, which makes 3 pixels per dp and 54 * 3 = 162.
  EXPECT_FLOAT_EQ(strip.height, 54 * 3) << "the anchored adaptive height of a 360 dp wide screen";
  const Rect fbStrip =
      overlay->GetGameObject()->FindChild("Views/FacebookBanner")->GetComponent<RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(fbStrip.height, 50 * 3);
  EXPECT_TRUE(fullScreenCalls.empty()) << "banners leave the music alone";

  fb->Dispose();
  // The strip is gone as soon as Dispose returns, without a frame in between, and the other
  // network's strip stays.
  EXPECT_EQ(overlay->GetGameObject()->FindChild("Views/FacebookBanner"), nullptr);
  EXPECT_NE(overlay->GetGameObject()->FindChild("Views/AdmobBanner"), nullptr);
}

TEST_F(AdOverlayTest, FullScreenCardSwallowsTapsUntilItsCloseControlIsUsed) {
  auto ad = AdmobInterstitialAd::Create("ca-inter");
  int closed = 0, left = 0;
  ad->OnAdClosed = [&] { ++closed; };
  ad->OnAdLeavingApplication = [&] { ++left; };
  ad->LoadAd(AdRequest{});
  AdRun(1.1);
  // Proves that the tap reaches the button at all; otherwise the unchanged count under the card
  // would mean nothing.
  TapCentre();
  EXPECT_EQ(gameTaps, 1) << "without an ad the game takes the tap";

  ad->Show();
  EXPECT_EQ(fullScreenCalls, std::vector<bool>{true});
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/Title"), "AdMob test interstitial");
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/UnitId"), "ca-inter");
  TapCentre();
  EXPECT_EQ(gameTaps, 1) << "the card lies over the game";
  EXPECT_EQ(networks->Screen().Describe(), "interstitial admob ca-inter")
      << "a tap on the ad does not close it";
  // The click was registered during the tap, but its callback only runs with this frame.
  AdFrame();
  EXPECT_EQ(left, 1) << "the tap is the player's click on the ad";
  EXPECT_EQ(TextAt("Toast/Label"), "Test ad: there is no page to open");

  overlay->GetGameObject()->FindChild("Views/FullScreenAd/Card/CloseButton")->GetComponent<Button>()->Click();
  EXPECT_EQ(overlay->GetGameObject()->FindChild("Views/FullScreenAd"), nullptr);
  // The whole history is compared, so a repeated or missing call fails as well as a wrong one.
  EXPECT_EQ((std::vector<bool>{true, false}), fullScreenCalls);
  AdFrame();
  EXPECT_EQ(closed, 1);
  TapCentre();
  EXPECT_EQ(gameTaps, 2);
}

TEST_F(AdOverlayTest, RewardedCardCountsDownToItsReward) {
  // The countdown numbers below are worked out from this default.
  ASSERT_EQ(networks->Fill().rewardSeconds, 5) << "the default countdown";
  auto video = FbRewardedVideoAd::Create("VID#PLACEMENT");
  video->Register(game);
  int validated = 0;
  video->RewardedVideoAdDidSucceed = [&] { ++validated; };
  video->LoadAd();
  AdRun(1.1);
  video->Show();
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/Title"), "Audience Network test rewarded video");
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/Body/Countdown/Seconds"), "5");
  AdRun(2.0);
  // Brings the texts up to the clock before they are read: 5 s less the 2 s that have run leaves
  // 3.
  overlay->Update();
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/Body/Countdown/Seconds"), "3");
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/RewardLine"), "Reward in 3 s (closing now earns nothing)");
  // 2.0 + 3.05 = 5.05 s, just past the countdown, so the success callback has arrived while the
  // card is still open.
  AdRun(3.05);
  overlay->Update();
  EXPECT_EQ(validated, 1);
  EXPECT_EQ(TextAt("Views/FullScreenAd/Card/RewardLine"), "Reward earned! Tap X to go back to the game");
}

}  // namespace
