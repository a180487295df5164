// The two network adapters and the facade over them: what each loads at start for each priority, the ad
// units in use, retries, fallbacks from the second network to the first, rewards, the result panel's star
// fill on the close events, the one-instance rule and the log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "state/player_data.h"

namespace {

using N = AdNetworkName;
using K = AdKind;

// Only the exact word "google" selects the first network; an empty or differently capitalised
// value counts as the second one.
TEST_F(AdsTest, StartLoadsFollowThePriorityExactly) {
  struct Case {
    const char* priority;
    int admobBanner, fbLoads;  // fbLoads: one interstitial, one video and one banner each
  };
  const Case cases[] = {{"google", 1, 0}, {"facebook", 0, 1}, {"", 0, 1}, {"Google", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    // The expected counts are per case, so each round starts from a new launch with new networks;
    // requests carried over from the round before would spoil them.
    Relaunch();
    Registry::Get().ResetToLaunch();
    StartNetworks(AdFillSettings());
    StartAds(c.priority);
    Settle();
    EXPECT_EQ(Requests(N::Admob, K::Interstitial), 1) << "the first network always loads, to stand in";
    EXPECT_EQ(Requests(N::Admob, K::Rewarded), 1);
    EXPECT_EQ(Requests(N::Admob, K::Banner), c.admobBanner);
    for (AdKind k : kAdKinds) EXPECT_EQ(Requests(N::Facebook, k), c.fbLoads);
    // The banner comes from whichever network has the priority, so the total stays one although
    // the request counts above differ.
    EXPECT_EQ(networks->Screen().Banners().size(), 1u) << "one banner at the top either way";
  }
}

// Saved live units lose to the test units while IsAdsTesting is "true". The second half relaunches
// without writing the live units again, so it also relies on the saved settings outliving a
// relaunch.
TEST_F(AdsTest, TestModePicksThePublishedTestUnitsOverTheLiveOnes) {
  PlayerPrefs::SetString("admob_banner", "ca-app-pub-1111111111111111/1111111111");
  PlayerPrefs::SetString("admob_Interstitial", "ca-app-pub-1111111111111111/2222222222");
  PlayerPrefs::SetString("admob_rewarded", "ca-app-pub-1111111111111111/3333333333");
  PlayerPrefs::SetString("IsAdsTesting", "true");
  StartAds("google");
  EXPECT_EQ(AdmobManger::inst->TestMode, "true");
  EXPECT_EQ(AdmobManger::inst->BannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(AdmobManger::inst->IntertitialID, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(AdmobManger::inst->RewardVideoID, "ca-app-pub-3940256099942544/5224354917");
  Settle();
  EXPECT_EQ(Showing(), "banner admob ca-app-pub-3940256099942544/6300978111");

  Relaunch();
  Registry::Get().ResetToLaunch();
  StartNetworks(AdFillSettings());
  // Only lower-case "true" switches test mode on, so with this value the live interstitial unit
  // saved in the first half is used.
  PlayerPrefs::SetString("IsAdsTesting", "TRUE");
  PlayerPrefs::SetString("fb_banner", "IMG#BANNER");
  StartAds("google");
  EXPECT_EQ(AdmobManger::inst->IntertitialID, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_EQ(FacebookAdsManager::BannerId, "IMG#BANNER") << "read even while idle";
}

// Both networks are made to fail every load after half a second, so the number of requests at a
// chosen moment shows the delay in use. A missing, unreadable or negative setting falls back to 30
// seconds.
TEST_F(AdsTest, FailedLoadsRetryAfterTheirDelays) {
  struct Case {
    const char* admobDelay;  // nullptr: key missing
    const char* fbDelay;
    float admobLoadtime, fbLoadtime;
  };
  // "12.5" and "7" are taken as written. "abc", "-5" and the exponent form "1e2" are refused, as
  // is a missing key, and each gives 30.
  const Case cases[] = {
      {"12.5", nullptr, 12.5f, 30},
      {"abc", "7", 30, 7},
      {"-5", "1e2", 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.admobDelay);
    Relaunch();
    Registry::Get().ResetToLaunch();
    AdFillSettings fill;
    for (AdNetworkName n : kAdNetworks)
      for (AdKind k : kAdKinds) {
        fill.Rule(n, k).fills = false;
        fill.Rule(n, k).latency = 0.5;
      }
    StartNetworks(fill);
    if (c.admobDelay) PlayerPrefs::SetString("Admob_ad_load_time", c.admobDelay);
    if (c.fbDelay) PlayerPrefs::SetString("Fb_ad_load_time", c.fbDelay);
    StartAds("facebook");
    EXPECT_FLOAT_EQ(AdmobManger::inst->Loadtime, c.admobLoadtime);
    EXPECT_FLOAT_EQ(FacebookAdsManager::Inst->Loadtime, c.fbLoadtime);
    // Load 1 at 0, failing at 0.5; then one more every (delay + 0.5) seconds.
    const double t = 0.55 + 2 * (c.admobLoadtime + 0.5);
    // With a delay of 12.5 the loads start at 0, 13 and 26 and the run ends at 26.55, so the third
    // has begun and the fourth, due at 39, has not. With 30 they start at 0, 30.5 and 61 and the
    // run ends at 61.55.
    Run(t);
    EXPECT_EQ(Requests(N::Admob, K::Interstitial), 3);
    EXPECT_EQ(Requests(N::Admob, K::Rewarded), 1 + static_cast<int>((t - 0.5) / 10.5))
        << "the rewarded video retries every 10 s whatever the setting";
    // In the second case the period is 7 + 0.5 seconds, so 61.05 / 7.5 gives 8 retries and 9
    // requests. In the first case 26.05 / 30.5 gives none, leaving the start load alone.
    EXPECT_EQ(Requests(N::Facebook, K::Interstitial), 1 + static_cast<int>((t - 0.5) / (c.fbLoadtime + 0.5)));
    EXPECT_EQ(Requests(N::Facebook, K::Banner), 1) << "no banner retry";
  }
  EXPECT_TRUE(LogContains("\"Admob_ad_load_time\" holds 'abc', not a decimal number of seconds"));
}

// Asking for an ad that is not there starts one new load of that kind and shows nothing, neither
// then nor once things have settled.
TEST_F(AdsTest, GooglePriorityWithNothingLoadedShowsNothingAndRequestsOnce) {
  AdFillSettings fill;
  fill.Rule(N::Admob, K::Interstitial).fills = false;
  fill.Rule(N::Admob, K::Rewarded).fills = false;
  StartNetworks(fill);
  StartAds("google");
  Settle();
  // The starting loads are already counted, so the checks compare with these figures. The video
  // figure is taken before the interstitial call, which shows that call requests no video.
  const int inter = Requests(N::Admob, K::Interstitial), video = Requests(N::Admob, K::Rewarded);
  AdManager::inst->OnShowInterstitial();
  EXPECT_EQ(Requests(N::Admob, K::Interstitial), inter + 1);
  AdManager::inst->OnShowRewardAds("FreeCoin", 0, 0);
  EXPECT_EQ(Requests(N::Admob, K::Rewarded), video + 1);
  Settle();
  EXPECT_EQ(networks->Screen().FullScreen(), nullptr);
  // The flag marks an interstitial that was really shown, so a call that found none must leave it
  // off.
  EXPECT_FALSE(AdmobManger::isInterShow);
  for (AdKind k : kAdKinds) EXPECT_EQ(Requests(N::Facebook, k), 0) << "no fallback to the second network";
  EXPECT_TRUE(step.granted.empty());
}

// The reward's key, index and video count have to reach the first network unchanged, because its
// adapter is the one that grants the reward when its video is watched.
TEST_F(AdsTest, SecondNetworkEmptyHandsTheVideoToTheFirstWithTheSameRequest) {
  AdFillSettings fill;
  fill.Rule(N::Facebook, K::Rewarded).fills = false;
  fill.Rule(N::Facebook, K::Interstitial).fills = false;
  StartNetworks(fill);
  StartAds("facebook");
  Settle();
  const int fbVideos = Requests(N::Facebook, K::Rewarded);
  AdManager::inst->OnShowRewardAds("Hair", 3, 2);
  EXPECT_EQ(AdmobManger::inst->Key, "Hair");
  EXPECT_EQ(AdmobManger::Index, 3);
  EXPECT_EQ(AdmobManger::VideoAds, 2);
  EXPECT_EQ(Requests(N::Facebook, K::Rewarded), fbVideos + 1) << "and a new load of its own";
  Frame();
  ASSERT_NE(networks->Screen().FullScreen(), nullptr);
  EXPECT_EQ(networks->Screen().FullScreen()->ad->Network(), N::Admob);
  // Long enough for the video to earn its reward. The grant is checked before the close, so it
  // does not depend on the close event.
  Run(5.1);
  EXPECT_EQ(step.granted, std::vector<std::string>{"Hair 3 2"});
  networks->Screen().Close();
  Frame();
  // One request from the start and one from the close.
  EXPECT_EQ(Requests(N::Admob, K::Rewarded), 2) << "the closed video loads the next";

  // The interstitial goes the same way.
  AdManager::inst->OnShowInterstitial();
  Frame();
  ASSERT_NE(networks->Screen().FullScreen(), nullptr);
  EXPECT_EQ(networks->Screen().FullScreen()->ad->Kind(), K::Interstitial);
  // The flag is set on the adapter that shows the ad, not on the one that was asked first.
  EXPECT_TRUE(AdmobManger::isInterShow);
  EXPECT_FALSE(FacebookAdsManager::isInterShow);
}

// Covers a video closed after 2 seconds, one watched for 5.1 seconds, and one whose viewing is
// reported twice.
TEST_F(AdsTest, RewardsAreGrantedOncePerVideoAndNotForAClosedEarlyOne) {
  StartAds("google");
  Settle();
  AdManager::inst->OnShowRewardAds("2x", 15, 400);
  Run(2);
  networks->Screen().Close();
  // Besides letting a late grant turn up, this gives the replacement video time to load for the
  // next request.
  Settle();
  EXPECT_TRUE(step.granted.empty()) << "closed before its end";
  AdManager::inst->OnShowRewardAds("FreeDiamond", 0, 0);
  Run(5.1);
  networks->Screen().Close();
  Settle();
  EXPECT_EQ(step.granted, std::vector<std::string>{"FreeDiamond 0 0"});

  // The second network reports a watched video twice (impression, then the server); it grants once.
  step.granted.clear();
  PlayerPrefs::SetString("And_AdsPriority", "facebook");
  // The launch had "google" as priority, so the second network has loaded nothing yet and needs
  // this explicit load.
  FacebookAdsManager::Inst->LoadRewardedVideo();
  Settle();
  AdManager::inst->OnShowRewardAds("FreeCoin", 0, 0);
  Run(5.1);
  EXPECT_TRUE(LogContains("RewardedVideo ad logged impression."));
  EXPECT_TRUE(LogContains("Rewarded video ad validated by server"));
  // The second report must arrive and be turned down; without this line a report that never came
  // would pass as well.
  EXPECT_TRUE(LogContains("Rewarded video already rewarded; not granted again"));
  networks->Screen().Close();
  Settle();
  EXPECT_EQ(step.granted, std::vector<std::string>{"FreeCoin 0 0"});
  // The next video is a video of its own.
  AdManager::inst->OnShowRewardAds("DailyReward", 0, 0);
  Run(5.1);
  // The guard against double grants belongs to one video: if it stayed set after the first,
  // "DailyReward" would be missing. The list was not cleared in between, so "FreeCoin" is still in
  // it.
  EXPECT_EQ(step.granted, (std::vector<std::string>{"FreeCoin 0 0", "DailyReward 0 0"}));
}

// Each adapter's close event hands TotalStar, here 4, to the panel's hook and clears isInterShow,
// but only with the panel active. The first network does so for its interstitial, the second for
// its video.
TEST_F(AdsTest, CloseEventsFillTheResultPanelStarsOnlyWhileItIsOn) {
  GameObject* panel = GameObject::Create("SubmitLook");
  std::vector<int> fills;
  SubmitLookHook::Install({panel, [&](int32_t stars) { fills.push_back(stars); }});
  PlayerData::TotalStar = 4;
  StartAds("google");
  Settle();

  panel->SetActive(false);
  AdManager::inst->OnShowInterstitial();
  EXPECT_TRUE(AdmobManger::isInterShow);
  Frame();
  networks->Screen().Close();
  Frame();
  EXPECT_TRUE(fills.empty());
  EXPECT_TRUE(AdmobManger::isInterShow) << "stays set while the panel is off";
  // The next interstitial is loaded after the close whether or not the panel is on: one request at
  // launch, one now.
  EXPECT_EQ(Requests(N::Admob, K::Interstitial), 2);

  Settle();
  panel->SetActive(true);
  // The flag is still set from the first showing, so the check below proves that this close clears
  // it.
  AdManager::inst->OnShowInterstitial();
  Frame();
  networks->Screen().Close();
  Frame();
  EXPECT_EQ(fills, std::vector<int>{4});
  EXPECT_FALSE(AdmobManger::isInterShow);

  // The second network fills the stars when its video closes, not its interstitial.
  fills.clear();
  PlayerPrefs::SetString("And_AdsPriority", "facebook");
  FacebookAdsManager::Inst->LoadInterstitial();
  FacebookAdsManager::Inst->LoadRewardedVideo();
  Settle();
  AdManager::inst->OnShowInterstitial();
  EXPECT_TRUE(FacebookAdsManager::isInterShow);
  Frame();
  networks->Screen().Close();
  // The panel is still active here, so the empty list below comes from the kind of ad and not from
  // the panel.
  Settle();
  EXPECT_TRUE(fills.empty());
  EXPECT_TRUE(FacebookAdsManager::isInterShow);
  EXPECT_TRUE(LogContains("Interstitial ad did close."));
  AdManager::inst->OnShowRewardAds("FreeCoin", 0, 0);
  Frame();
  // Closed after a single frame, well before a reward is due: the stars follow the close, not the
  // grant.
  networks->Screen().Close();
  Frame();
  EXPECT_EQ(fills, std::vector<int>{4});
  EXPECT_FALSE(FacebookAdsManager::isInterShow);
}

// The failed banner is replaced by one from the first network, which uses the test unit because
// test mode is on.
TEST_F(AdsTest, SecondNetworkBannerFailureShowsExactlyOneFirstNetworkBanner) {
  AdFillSettings fill;
  fill.Rule(N::Facebook, K::Banner).fills = false;
  StartNetworks(fill);
  PlayerPrefs::SetString("IsAdsTesting", "true");
  StartAds("facebook");
  Settle();
  // Longer than the 30-second default delay, so a banner retry on either network would show up as
  // a second request.
  Run(40);
  EXPECT_EQ(Requests(N::Facebook, K::Banner), 1);
  EXPECT_EQ(Requests(N::Admob, K::Banner), 1);
  EXPECT_EQ(Showing(), "banner admob ca-app-pub-3940256099942544/6300978111");
  EXPECT_TRUE(LogContains("Banner HandleAdLoaded event received"));
}

TEST_F(AdsTest, FirstNetworkBannerFailureIsOnlyLogged) {
  AdFillSettings fill;
  fill.Rule(N::Admob, K::Banner).fills = false;
  fill.Rule(N::Admob, K::Banner).error = "Network error";
  StartNetworks(fill);
  StartAds("google");
  Run(40);
  EXPECT_TRUE(LogContains("Banner HandleFailedToReceiveAd event received with message: Network error"));
  EXPECT_EQ(Requests(N::Admob, K::Banner), 1);
  EXPECT_EQ(Showing(), "nothing");
}

TEST_F(AdsTest, SecondNetworkLogsItsEventsAndTheActivityGoingAway) {
  AdFillSettings fill;
  // Only the first request fails, so the retry can succeed and its timing can be read from the
  // log.
  fill.Rule(N::Facebook, K::Interstitial).failFirst = 1;
  fill.Rule(N::Facebook, K::Interstitial).error = "No fill";
  StartNetworks(fill);
  StartAds("facebook");
  Settle();
  EXPECT_TRUE(LogContains("Interstitial ad failed to load with error: No fill"));
  EXPECT_TRUE(LogContains("RewardedVideo ad loaded."));
  Run(29.5);
  EXPECT_FALSE(LogContains("Fb Interstitial ad loaded.")) << "retried after 30 s";
  // The two runs stand on either side of the 30-second delay: nothing may have loaded by the end
  // of the first, and the ad must be there after this one.
  Run(1.5);
  EXPECT_TRUE(LogContains("Fb Interstitial ad loaded."));
  AdManager::inst->OnShowInterstitial();
  Frame();
  // Destroy stands for the ad's activity going away without a close event, which the adapter
  // reports with messages of its own.
  networks->Screen().Destroy();
  Frame();
  EXPECT_TRUE(LogContains("Interstitial ad logged impression."));
  EXPECT_TRUE(LogContains("Interstitial activity destroyed without being closed first."));
  // Checked before the video part, whose own message begins with the same words and would satisfy
  // it.
  EXPECT_TRUE(LogContains("Game should resume."));

  AdManager::inst->OnShowRewardAds("FreeCoin", 0, 0);
  Frame();
  // The click needs the ad still on screen, so it comes before the activity is destroyed.
  networks->Screen().Click(networks->Screen().FullScreen()->ad.get());
  networks->Screen().Destroy();
  Frame();
  EXPECT_TRUE(LogContains("RewardedVideo ad clicked."));
  EXPECT_TRUE(LogContains("Rewarded video activity destroyed without being closed first."));
  EXPECT_TRUE(LogContains("Game should resume. User should not get a reward."));
}

// A second start must leave the first object in place: both adapters' instances still point to it,
// it is the root found by name, and it is marked persistent.
TEST_F(AdsTest, OneLiveAdapterOfEachNetwork) {
  GameObject* first = StartAds("google");
  GameObject* second = StartAds("google");
  Frame();
  EXPECT_EQ(AdmobManger::inst->GetGameObject(), first);
  EXPECT_EQ(FacebookAdsManager::Inst->GetGameObject(), first);
  EXPECT_TRUE(Engine::Get().IsPersistent(first));
  EXPECT_EQ(Engine::Get().FindRoot("AdManager"), first);
  (void)second;
  EXPECT_EQ(Requests(N::Admob, K::Interstitial), 1) << "the copy never started";
}

// The setting is changed between calls with no relaunch, and each banner call must go to the
// network named at that moment.
TEST_F(AdsTest, PriorityIsReadAtEveryCall) {
  StartAds("google");
  Settle();
  PlayerPrefs::SetString("And_AdsPriority", "facebook");
  AdManager::inst->OnShowBannerAds();
  EXPECT_EQ(Requests(N::Facebook, K::Banner), 1);
  PlayerPrefs::SetString("And_AdsPriority", "google");
  AdManager::inst->OnShowBannerAds();
  // One banner from the launch and one from this call; the call made under "facebook" added none
  // here.
  EXPECT_EQ(Requests(N::Admob, K::Banner), 2);
}

}  // namespace
