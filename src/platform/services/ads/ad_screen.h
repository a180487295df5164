// What the simulated networks have on screen: banners at the top of the game, and at most one full-screen
// advert (an interstitial, or a rewarded video with its countdown). The player's actions on them (close,
// tap, the countdown running out, the ad's activity going away) come back here and turn into the network's
// events. An overlay in the scene draws this model (AdPresenter); without one the adverts still run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/ad_fill.h"
#include "platform/services/ads/sim_ad.h"

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Something came onto or went off the screen (called at once, on the main thread).
  virtual void AdScreenChanged() = 0;
};

class AdScreen {
 public:
  struct View {
    std::shared_ptr<SimAd> ad;
    double remaining = 0;  // rewarded video: seconds left before it is earned
    bool earned = false;
  };

  explicit AdScreen(const AdFillSettings& settings) : settings_(settings) {}
  ~AdScreen();
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  const std::vector<View>& Banners() const { return banners_; }
  // The full-screen advert, or nullptr.
  const View* FullScreen() const { return fullScreen_.ad ? &fullScreen_ : nullptr; }

  // Called by adverts as they show and go.
  bool ShowBanner(const std::shared_ptr<SimAd>& ad);
  void Remove(const SimAd* ad);
  bool ShowFullScreen(const std::shared_ptr<SimAd>& ad);

  // The frame's time: a rewarded video's countdown runs and, at its end, the video is earned.
  void Tick(double seconds);
  // The player's close control on the full-screen advert; false when none is up.
  bool Close();
  // The countdown ends now (the driver's `ad earn`); false when no rewarded video is counting down.
  bool Earn();
  // The advert's activity goes away without a close (the driver's `ad destroy`); false when none is up.
  bool Destroy();
  // The player taps the advert itself (a banner, or the full-screen card); false when it is not on screen.
  bool Click(const SimAd* ad);

  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  AdPresenter* Presenter() const { return presenter_; }

  // One line per advert on screen ("banner admob UNIT", "interstitial facebook UNIT",
  // "rewarded admob UNIT 3.2s left" / "... earned"), or "nothing".
  std::string Describe() const;

 private:
  void Changed();
  void TakeDownFullScreen();

  const AdFillSettings& settings_;
  std::vector<View> banners_;
  View fullScreen_;
  AdPresenter* presenter_ = nullptr;
};
