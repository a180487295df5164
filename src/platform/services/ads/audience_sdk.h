// The second network's client SDK as the game sees it (our stand-in for the Audience Network SDK): a
// banner view of height 50, an interstitial and a rewarded video, each with that SDK's callbacks. Every
// advert must be registered with a scene object right after it is created: its callbacks are delivered,
// on the main thread, only while that object lives. Adverts are created with Create and held by shared
// pointer; one nobody holds any more sends nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/services/ads/sim_ad.h"

enum class FbAdSize { BANNER_HEIGHT_50 };
enum class FbAdPosition { TOP, BOTTOM };

// What the SDK's three adverts share: registration with a scene object, loading and disposing.
class FbAd : public SimAdSurface {
 public:
  using SimAdSurface::LoadAd;
  using SimAdSurface::Register;
  // Off the screen; no more callbacks.
  using SimAdSurface::Dispose;

 protected:
  FbAd() = default;
  // The core of a `kind` advert, delivering by `routes` while its registered object lives.
  void Wrap(AdKind kind, std::string placementId, AdEventRoutes routes);
};

class FbAdView : public FbAd {
 public:
  static std::shared_ptr<FbAdView> Create(std::string placementId, FbAdSize size);

  // Puts the loaded banner on screen; false when it has not loaded.
  bool Show(FbAdPosition) { return SimAdSurface::Show(); }
  // Height in dp.
  static constexpr int kHeight = 50;

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;
  std::function<void()> AdViewDidClick;

 private:
  FbAdView() = default;
};

class FbInterstitialAd : public FbAd {
 public:
  static std::shared_ptr<FbInterstitialAd> Create(std::string placementId);

  // Loaded and not yet shown.
  bool IsValid() const { return IsLoaded(); }
  using SimAdSurface::Show;

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;
  std::function<void()> InterstitialAdActivityDestroyed;

 private:
  FbInterstitialAd() = default;
};

class FbRewardedVideoAd : public FbAd {
 public:
  static std::shared_ptr<FbRewardedVideoAd> Create(std::string placementId);

  // Loaded and not yet shown.
  bool IsValid() const { return IsLoaded(); }
  using SimAdSurface::Show;

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  // Server-side reward validation: succeeded, or failed / no answer.
  std::function<void()> RewardedVideoAdDidSucceed;
  std::function<void()> RewardedVideoAdDidFail;
  std::function<void()> RewardedVideoAdDidClose;
  std::function<void()> RewardedVideoAdActivityDestroyed;

 private:
  FbRewardedVideoAd() = default;
};
