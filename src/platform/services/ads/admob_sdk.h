// The first network's client SDK as the game sees it (our stand-in for the AdMob SDK): a banner view, an
// interstitial and the one app-wide rewarded-video object, each with the events of that SDK. Handlers are
// plain callbacks set by the game; they are always called on the main thread. Adverts are created with
// Create and held by shared pointer; one nobody holds any more sends nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/sim_ad.h"

// An ad request with no keywords and no extras.
struct AdRequest {};

enum class AdPosition { Top, Bottom };

// A banner size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The anchored adaptive size for the full width of a portrait screen (the game's 1080-unit canvas is
  // 360 dp wide): 15 percent of the width, 50 to 90 dp tall.
  static AdSize AnchoredAdaptiveFullWidth();
};

// Units of the game's 1080x1920 canvas per dp.
inline constexpr float kCanvasUnitsPerDp = 3.0f;

class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
 public:
  // A banner for `adUnitId` at `position`; it shows itself once loaded.
  static std::shared_ptr<AdmobBannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  ~AdmobBannerView();

  void LoadAd(const AdRequest& request);
  // Off the screen; no more events.
  void Destroy();
  AdSize Size() const { return size_; }
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  // The SDK's own dispatch of one event to the handlers above.
  void Handle(AdEvent event, const std::string& message);

 private:
  AdmobBannerView() = default;
  std::shared_ptr<SimAd> ad_;
  AdSize size_;
};

class AdmobInterstitialAd : public std::enable_shared_from_this<AdmobInterstitialAd> {
 public:
  static std::shared_ptr<AdmobInterstitialAd> Create(std::string adUnitId);
  ~AdmobInterstitialAd();

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Full screen, when loaded.
  void Show();
  void Destroy();
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  // The SDK's own dispatch of one event to the handlers above.
  void Handle(AdEvent event, const std::string& message);

 private:
  AdmobInterstitialAd() = default;
  std::shared_ptr<SimAd> ad_;
};

// What a rewarded video grants, as the network reports it.
struct AdmobReward {
  std::string Type = "coins";
  double Amount = 1;
};

class AdmobRewardBasedVideoAd : public std::enable_shared_from_this<AdmobRewardBasedVideoAd> {
 public:
  // The SDK's one rewarded-video object of the run (of the installed ad networks).
  static std::shared_ptr<AdmobRewardBasedVideoAd> Instance();

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  void Show();
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdStarted;
  std::function<void(const AdmobReward& reward)> OnAdRewarded;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  // The SDK's own dispatch of one event to the handlers above.
  void Handle(AdEvent event, const std::string& message);

 private:
  AdmobRewardBasedVideoAd() = default;
  std::shared_ptr<SimAd> ad_;
};
