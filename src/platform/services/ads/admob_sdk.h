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

// What the SDK's three adverts share: the callbacks of a load and of the advert's time on screen.
class AdmobAd : public SimAdSurface {
 public:
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

 protected:
  AdmobAd() = default;
  // The core of a `kind` advert: the callbacks above, and `routes` for those of its own kind.
  SimAd& Wrap(AdKind kind, std::string adUnitId, AdEventRoutes routes = {});
};

class AdmobBannerView : public AdmobAd {
 public:
  // A banner for `adUnitId` at `position`; it shows itself once loaded. Like the SDK's native view, a
  // banner nobody holds any more stays on screen until destroyed.
  static std::shared_ptr<AdmobBannerView> Create(std::string adUnitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest&) { SimAdSurface::LoadAd(); }
  // Off the screen; no more events.
  void Destroy() { Dispose(); }
  AdSize Size() const { return size_; }

 private:
  AdmobBannerView() = default;
  AdSize size_;
};

class AdmobInterstitialAd : public AdmobAd {
 public:
  static std::shared_ptr<AdmobInterstitialAd> Create(std::string adUnitId);

  void LoadAd(const AdRequest&) { SimAdSurface::LoadAd(); }
  using SimAdSurface::IsLoaded;
  // Full screen, when loaded.
  using SimAdSurface::Show;
  void Destroy() { Dispose(); }

 private:
  AdmobInterstitialAd() = default;
};

// What a rewarded video grants, as the network reports it.
struct AdmobReward {
  std::string Type = "coins";
  double Amount = 1;
};

class AdmobRewardBasedVideoAd : public AdmobAd {
 public:
  // The SDK's one rewarded-video object of the run (of the installed ad networks).
  static std::shared_ptr<AdmobRewardBasedVideoAd> Instance();

  // A request while a load is in flight keeps the unit of that load.
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  using SimAdSurface::IsLoaded;
  using SimAdSurface::Show;

  std::function<void()> OnAdStarted;
  std::function<void(const AdmobReward& reward)> OnAdRewarded;

 private:
  AdmobRewardBasedVideoAd() = default;
};
