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

class FbAdView : public std::enable_shared_from_this<FbAdView> {
 public:
  static std::shared_ptr<FbAdView> Create(std::string placementId, FbAdSize size);
  ~FbAdView();

  void Register(GameObject* owner);
  void LoadAd();
  // Puts the loaded banner on screen; false when it has not loaded.
  bool Show(FbAdPosition position);
  // Off the screen; no more callbacks.
  void Dispose();
  // Height in dp.
  static constexpr int kHeight = 50;
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> AdViewDidLoad;
  std::function<void(const std::string& error)> AdViewDidFailWithError;
  std::function<void()> AdViewWillLogImpression;
  std::function<void()> AdViewDidClick;

  // The SDK's own dispatch of one event to the callbacks above.
  void Handle(AdEvent event, const std::string& message);

 private:
  FbAdView() = default;
  std::shared_ptr<SimAd> ad_;
};

class FbInterstitialAd : public std::enable_shared_from_this<FbInterstitialAd> {
 public:
  static std::shared_ptr<FbInterstitialAd> Create(std::string placementId);

  void Register(GameObject* owner);
  void LoadAd();
  // Loaded and not yet shown.
  bool IsValid() const;
  bool Show();
  void Dispose();
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> InterstitialAdDidLoad;
  std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
  std::function<void()> InterstitialAdWillLogImpression;
  std::function<void()> InterstitialAdDidClick;
  std::function<void()> InterstitialAdDidClose;
  std::function<void()> InterstitialAdActivityDestroyed;

  void Handle(AdEvent event, const std::string& message);

 private:
  FbInterstitialAd() = default;
  std::shared_ptr<SimAd> ad_;
};

class FbRewardedVideoAd : public std::enable_shared_from_this<FbRewardedVideoAd> {
 public:
  static std::shared_ptr<FbRewardedVideoAd> Create(std::string placementId);

  void Register(GameObject* owner);
  void LoadAd();
  bool IsValid() const;
  bool Show();
  void Dispose();
  const SimAd& Ad() const { return *ad_; }

  std::function<void()> RewardedVideoAdDidLoad;
  std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
  std::function<void()> RewardedVideoAdWillLogImpression;
  std::function<void()> RewardedVideoAdDidClick;
  // Server-side reward validation: succeeded, or failed / no answer.
  std::function<void()> RewardedVideoAdDidSucceed;
  std::function<void()> RewardedVideoAdDidFail;
  std::function<void()> RewardedVideoAdDidClose;
  std::function<void()> RewardedVideoAdActivityDestroyed;

  void Handle(AdEvent event, const std::string& message);

 private:
  FbRewardedVideoAd() = default;
  std::shared_ptr<SimAd> ad_;
};
