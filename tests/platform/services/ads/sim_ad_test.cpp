// The simulated ad SDKs: loads finish after their latency on the SDK thread, events reach the game on its
// main thread, fill rules, and the events each network's dialect sends for what happens on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/services/ads/admob_sdk.h"
#include "platform/services/ads/audience_sdk.h"
#include "sim_ads_fixture.h"

namespace {

// Drives both simulated SDKs through the classes a game uses and compares what they report as one
// string of event words. Recorder turns callbacks into words, and Make creates any of the six
// surfaces already loading and hooked to a recorder. Tests then advance virtual time with AdRun,
// act on the advert directly or through networks->Screen(), and collect the words with Take.
// Events are posted from the SDK thread and run in a later frame, so a frame has to pass between
// an action and the check of its events.
std::string Join(const std::vector<std::string>& words) {
  std::string out;
  // The space goes in front of each word but the first, so an empty list gives "", which tests use
  // to mean that nothing was sent.
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Every callback of every surface, recorded by name.
struct Recorder {
  std::vector<std::string> events;
  // The callback keeps this recorder's address and the bare name pointer, so the recorder must
  // stay in place while a hooked advert can still fire, and the name must be a literal or live as
  // long.
  std::function<void()> Note(const char* name) {
    return [this, name] { events.push_back(name); };
  }
  std::function<void(const std::string&)> NoteError() {
    return [this](const std::string& e) { events.push_back("failed:" + e); };
  }

  void Hook(AdmobAd& v) {
    v.OnAdLoaded = Note("loaded");
    v.OnAdFailedToLoad = NoteError();
    v.OnAdOpening = Note("opened");
    v.OnAdClosed = Note("closed");
    v.OnAdLeavingApplication = Note("left");
  }
  void Hook(AdmobRewardBasedVideoAd& v) {
    // The cast selects the overload for the base class; without it this function would call itself
    // without end.
    Hook(static_cast<AdmobAd&>(v));
    v.OnAdStarted = Note("started");
    v.OnAdRewarded = [this](const AdmobReward&) { events.push_back("rewarded"); };
  }
  void Hook(FbAdView& v) {
    v.AdViewDidLoad = Note("loaded");
    v.AdViewDidFailWithError = NoteError();
    v.AdViewWillLogImpression = Note("impression");
    v.AdViewDidClick = Note("clicked");
  }
  void Hook(FbInterstitialAd& v) {
    v.InterstitialAdDidLoad = Note("loaded");
    v.InterstitialAdDidFailWithError = NoteError();
    v.InterstitialAdWillLogImpression = Note("impression");
    v.InterstitialAdDidClick = Note("clicked");
    v.InterstitialAdDidClose = Note("closed");
    v.InterstitialAdActivityDestroyed = Note("destroyed");
  }
  void Hook(FbRewardedVideoAd& v) {
    v.RewardedVideoAdDidLoad = Note("loaded");
    v.RewardedVideoAdDidFailWithError = NoteError();
    v.RewardedVideoAdWillLogImpression = Note("impression");
    v.RewardedVideoAdDidClick = Note("clicked");
    v.RewardedVideoAdDidSucceed = Note("validated");
    v.RewardedVideoAdDidFail = Note("not-validated");
    v.RewardedVideoAdDidClose = Note("closed");
    v.RewardedVideoAdActivityDestroyed = Note("destroyed");
  }
  // Empties the list, so each call returns only what has arrived since the one before.
  std::string Take() {
    std::string s = Join(events);
    events.clear();
    return s;
  }
};

// Every surface of the two SDKs.
enum class Surface { AdmobBanner, AdmobInterstitial, AdmobVideo, FbBanner, FbInterstitial, FbVideo };

// One advert, loading, with its callbacks recorded, and how the game puts it on screen.
struct Made {
  // Holding this keeps the advert alive; one that nobody holds sends no events.
  std::shared_ptr<SimAdSurface> ad;
  std::function<void()> show;
};

template <class Ad>
Made Hooked(Recorder& r, std::shared_ptr<Ad> ad, std::function<void()> show) {
  // Needs the concrete type to choose the right Hook overload, which is why this is a template.
  // Once stored as a SimAdSurface the type is lost.
  r.Hook(*ad);
  return {std::move(ad), std::move(show)};
}

// The second network's adverts are registered with `owner`.
Made Make(Surface surface, Recorder& r, GameObject* owner) {
  // Each case calls LoadAd before the callbacks are hooked. No event is missed by that, since
  // events only run in a later frame.
  switch (surface) {
    case Surface::AdmobBanner: {
      auto ad = AdmobBannerView::Create("u", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
      ad->LoadAd(AdRequest{});
      return Hooked(r, ad, [] {});  // it shows itself
    }
    case Surface::AdmobInterstitial: {
      auto ad = AdmobInterstitialAd::Create("u");
      ad->LoadAd(AdRequest{});
      return Hooked(r, ad, [ad] { ad->Show(); });
    }
    case Surface::AdmobVideo: {
      // Obtained from Instance rather than created, so the unit is given with each LoadAd and not
      // at creation.
      auto ad = AdmobRewardBasedVideoAd::Instance();
      ad->LoadAd(AdRequest{}, "u");
      return Hooked(r, ad, [ad] { ad->Show(); });
    }
    case Surface::FbBanner: {
      auto ad = FbAdView::Create("p", FbAdSize::BANNER_HEIGHT_50);
      ad->Register(owner);
      ad->LoadAd();
      return Hooked(r, ad, [ad] { ad->Show(FbAdPosition::TOP); });
    }
    case Surface::FbInterstitial: {
      auto ad = FbInterstitialAd::Create("p");
      ad->Register(owner);
      ad->LoadAd();
      return Hooked(r, ad, [ad] { ad->Show(); });
    }
    case Surface::FbVideo: {
      auto ad = FbRewardedVideoAd::Create("p");
      ad->Register(owner);
      ad->LoadAd();
      return Hooked(r, ad, [ad] { ad->Show(); });
    }
  }
  // Reached only for a value outside the enum.
  return {};
}

TEST_F(SimAdsTest, LoadsFinishAfterTheirLatencyAndEveryEventRunsOnTheMainThread) {
  AdFillSettings fill;
  fill.Rule(AdNetworkName::Admob, AdKind::Interstitial).latency = 1.0;
  // SetUp has already started networks with default settings. The fill is handed over at
  // construction, so a changed one needs a new start before the advert is created.
  Start(fill);
  auto ad = AdmobInterstitialAd::Create("unit");
  std::vector<std::thread::id> handlerThreads;
  int loaded = 0;
  ad->OnAdLoaded = [&] {
    handlerThreads.push_back(std::this_thread::get_id());
    ++loaded;
  };
  ad->OnAdOpening = [&] { handlerThreads.push_back(std::this_thread::get_id()); };
  ad->LoadAd(AdRequest{});
  AdRun(0.95);
  EXPECT_EQ(loaded, 0) << "the load takes its latency";
  EXPECT_FALSE(ad->IsLoaded());
  // 0.95 + 0.1 = 1.05 s, just past the latency of 1.0.
  AdRun(0.1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(handlerThreads.size(), 1u) << "the opened event comes through the SDK thread, not from Show";
  AdFrame();
  ASSERT_EQ(handlerThreads.size(), 2u);
  // Without a post the loop below would pass without checking anything.
  ASSERT_FALSE(posters.empty());
  for (std::thread::id poster : posters) EXPECT_NE(poster, std::this_thread::get_id()) << "posted by the SDK";
  for (std::thread::id handler : handlerThreads) EXPECT_EQ(handler, std::this_thread::get_id());
}

TEST_F(SimAdsTest, FillRulesDecideEachLoadAndCountTheRequests) {
  struct Case {
    const char* word;
    const char* outcomes;  // of four loads in a row
  };
  const Case cases[] = {
      {"ok", "loaded loaded loaded loaded"},
      {"fail", "failed:Out of ads failed:Out of ads failed:Out of ads failed:Out of ads"},
      {"fail2", "failed:Out of ads failed:Out of ads loaded loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    AdFillSettings fill;
    AdFillRule& rule = fill.Rule(AdNetworkName::Facebook, AdKind::Interstitial);
    ASSERT_TRUE(ParseFillWord(c.word, &rule));
    rule.error = "Out of ads";
    rule.latency = 0.5;
    // New networks begin with their request counts at zero, which is why each case can expect
    // exactly 4.
    Start(fill);
    auto object = Ref<GameObject>(GameObject::Create("Owner"));
    Recorder r;
    for (int i = 0; i < 4; ++i) {
      // A new advert for every load: "fail2" must count on the network and not on the advert, so
      // that requests 1 and 2 fail and 3 and 4 load.
      auto ad = FbInterstitialAd::Create("placement");
      ad->Register(object.get());
      r.Hook(*ad);
      ad->LoadAd();
      // Outlasts the latency of 0.5, so each load is finished before the next one starts.
      AdRun(0.6);
    }
    EXPECT_EQ(r.Take(), c.outcomes);
    EXPECT_EQ(networks->Network(AdNetworkName::Facebook).Requests(AdKind::Interstitial), 4);
    EXPECT_EQ(networks->Network(AdNetworkName::Admob).Requests(AdKind::Interstitial), 0);
  }
}

// What the player does to a shown advert, and what each network says about it.
TEST_F(SimAdsTest, EachNetworkSendsItsOwnEventsForWhatHappensOnScreen) {
  enum class Act { Click, Close, Destroy, WaitOut, WaitPart };
  struct Case {
    const char* name;
    Surface surface;
    ServerValidation validation;
    std::vector<Act> acts;
    const char* events;  // after the load
  };
  using enum Act;
  using enum Surface;
  const ServerValidation ok = ServerValidation::Ok;
  // The dialects differ in more than names. An AdMob banner reports closed after a click though
  // nobody closes it, and its destroyed video sends nothing further, while the second network
  // reports destroyed both after a close and without one. The validation setting changes only what
  // follows a video watched to its end: validated, not-validated or silence.
  const Case cases[] = {
      {"admob interstitial", AdmobInterstitial, ok, {Click, Close}, "opened left closed"},
      {"admob video watched", AdmobVideo, ok, {WaitOut, Close}, "opened started rewarded closed"},
      {"admob video closed early", AdmobVideo, ok, {WaitPart, Close}, "opened started closed"},
      {"admob video destroyed", AdmobVideo, ok, {WaitPart, Destroy}, "opened started"},
      {"admob banner", AdmobBanner, ok, {Click}, "opened left closed"},
      {"fb interstitial", FbInterstitial, ok, {Click, Close}, "impression clicked closed destroyed"},
      {"fb interstitial destroyed", FbInterstitial, ok, {Destroy}, "impression destroyed"},
      {"fb video watched", FbVideo, ok, {WaitOut, Close}, "impression validated closed destroyed"},
      {"fb video refused", FbVideo, ServerValidation::Fail, {WaitOut}, "impression not-validated"},
      {"fb video unanswered", FbVideo, ServerValidation::None, {WaitOut}, "impression"},
      {"fb video closed early", FbVideo, ok, {WaitPart, Close}, "impression closed destroyed"},
      {"fb banner", FbBanner, ok, {Click}, "impression clicked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdFillSettings fill;
    fill.validation = c.validation;
    // Tied to the waits below: 5.05 s passes the reward, 2.0 s does not.
    fill.rewardSeconds = 5;
    Start(fill);
    Ref<GameObject> owner = GameObject::Create("Owner");
    Recorder r;
    const Made made = Make(c.surface, r, owner.get());
    // The screen identifies an advert by its core object, not by the SDK class around it. The
    // pointer is valid as long as made holds the advert.
    const SimAd* core = &made.ad->Ad();
    AdRun(1.1);
    // Also clears the recorder, so the final comparison starts after the load.
    ASSERT_EQ(r.Take(), "loaded");
    made.show();
    AdScreen& screen = networks->Screen();
    for (Act a : c.acts) {
      switch (a) {
        case Act::Click:
          EXPECT_TRUE(screen.Click(core));
          break;
        case Act::Close:
          EXPECT_TRUE(screen.Close());
          break;
        case Act::Destroy:
          EXPECT_TRUE(screen.Destroy());
          break;
        case Act::WaitOut:
          AdRun(5.05);
          break;
        case Act::WaitPart:
          AdRun(2.0);
          break;
      }
      // Lets the events of this act run before the next act begins.
      AdFrame();
    }
    // A little more time, so that a late or surplus event would still be caught by the comparison.
    AdRun(0.1);
    EXPECT_EQ(r.Take(), c.events);
  }
}

TEST_F(SimAdsTest, ScreenHoldsOneFullScreenAdvertAndDescribesWhatIsUp) {
  auto banner = AdmobBannerView::Create("ca-banner", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Top);
  auto first = AdmobInterstitialAd::Create("ca-inter");
  auto video = AdmobRewardBasedVideoAd::Instance();
  banner->LoadAd(AdRequest{});
  first->LoadAd(AdRequest{});
  video->LoadAd(AdRequest{}, "ca-video");
  AdRun(1.1);
  // All three are loaded, but only the banner shows itself, and Describe lists what is on screen
  // rather than what is ready.
  EXPECT_EQ(networks->Screen().Describe(), "banner admob ca-banner");
  first->Show();
  video->Show();
  EXPECT_TRUE(video->IsLoaded()) << "refused while the interstitial is up, so it stays loaded";
  EXPECT_EQ(networks->Screen().Describe(), "banner admob ca-banner\ninterstitial admob ca-inter");
  networks->Screen().Close();
  // The same loaded video is accepted now that the interstitial has gone; no second load is
  // needed.
  video->Show();
  AdRun(2.0);
  // 5 s of countdown less 2.0 s leaves the 3.0.
  EXPECT_EQ(networks->Screen().Describe(), "banner admob ca-banner\nrewarded admob ca-video 3.0s left");
  // Grants the reward at once, with 3 s still to run. The video stays up until it is closed.
  networks->Screen().Earn();
  EXPECT_EQ(networks->Screen().Describe(), "banner admob ca-banner\nrewarded admob ca-video earned");
  banner->Destroy();
  networks->Screen().Close();
  EXPECT_EQ(networks->Screen().Describe(), "nothing");
}

TEST_F(SimAdsTest, SecondNetworkDeliversOnlyWhileItsRegisteredObjectLives) {
  Recorder unregistered, registered;
  auto loose = FbInterstitialAd::Create("p");
  unregistered.Hook(*loose);
  // Never registered, so the load itself runs but its result goes nowhere except for a line in the
  // log.
  loose->LoadAd();
  GameObject* owner = GameObject::Create("Owner");
  auto held = FbInterstitialAd::Create("p");
  held->Register(owner);
  registered.Hook(*held);
  held->LoadAd();
  AdRun(1.1);
  EXPECT_EQ(unregistered.Take(), "");
  EXPECT_TRUE(LogContains("not registered with a scene object; its callbacks are not delivered"));
  EXPECT_EQ(registered.Take(), "loaded");

  held->Show();
  // Destroyed before a frame has run, so the impression caused by Show is still on its way and
  // must be dropped too, along with the events of the close. The advert itself is still held here.
  Engine::Get().DestroyImmediate(owner);
  networks->Screen().Close();
  AdRun(0.1);
  EXPECT_EQ(registered.Take(), "") << "the object is gone, so are its callbacks";
}

TEST_F(SimAdsTest, AdvertsNobodyHoldsOrDisposedOnesSendNothing) {
  Recorder r;
  {
    auto dropped = AdmobInterstitialAd::Create("u");
    r.Hook(*dropped);
    // The only reference ends with this block, while the load is still in flight.
    dropped->LoadAd(AdRequest{});
  }
  auto disposed = AdmobInterstitialAd::Create("u");
  r.Hook(*disposed);
  disposed->LoadAd(AdRequest{});
  disposed->Destroy();
  AdRun(1.1);
  EXPECT_EQ(r.Take(), "");
  // Both loads had been requested before their adverts went away, so both count.
  EXPECT_EQ(networks->Network(AdNetworkName::Admob).Requests(AdKind::Interstitial), 2);

  // A handler that drops its own advert is not cut short.
  auto self = std::make_shared<std::shared_ptr<AdmobInterstitialAd>>(AdmobInterstitialAd::Create("u"));
  bool ran = false;
  (*self)->OnAdLoaded = [self, &ran] {
    // The handler is stored in the advert and holds the pointer to it, so this drops the last
    // reference the test has while the handler is still running. The write to ran afterwards works
    // only if the caller keeps the advert alive until the handler returns.
    self->reset();
    ran = true;
  };
  (*self)->LoadAd(AdRequest{});
  AdRun(1.1);
  EXPECT_TRUE(ran);
}

TEST_F(SimAdsTest, ALoadInFlightIgnoresAnotherRequest) {
  auto video = AdmobRewardBasedVideoAd::Instance();
  Recorder r;
  r.Hook(*video);
  video->LoadAd(AdRequest{}, "first");
  video->LoadAd(AdRequest{}, "second");
  AdRun(1.1);
  EXPECT_EQ(r.Take(), "loaded");
  // The second request changes nothing: the unit stays "first", and one loaded event and one
  // counted request remain, so an ignored call does not use up a step of a rule such as "fail2".
  EXPECT_EQ(video->Ad().UnitId(), "first");
  EXPECT_EQ(networks->Network(AdNetworkName::Admob).Requests(AdKind::Rewarded), 1);
  EXPECT_TRUE(LogContains("a load is already in progress"));
}

}  // namespace
