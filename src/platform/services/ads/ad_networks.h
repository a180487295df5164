// The ad networks service: the two simulated ad SDKs of this machine (AdMob and Audience Network stand-ins)
// sharing one SDK thread, one screen and one set of fill settings. The launch installs it; the SDK
// surfaces (admob_sdk.h, audience_sdk.h) reach it when an advert is created, and the driver's `ad`
// commands through Current(). It is one of the services set; the engine's frame calls its PumpFrame.
#pragma once

#include <memory>

#include "platform/services/ads/ad_fill.h"
#include "platform/services/ads/ad_screen.h"
#include "platform/services/ads/ad_worker.h"
#include "platform/services/ads/sim_ad_network.h"
#include "platform/services/services.h"

class AdmobRewardBasedVideoAd;

class AdNetworks {
 public:
  // `post` hands each event to the main thread (MainThreadQueue::Post in the game); `waitEachFrame` makes
  // each frame wait for the SDK thread to catch up (headless runs and tests, for repeatable frames).
  AdNetworks(AdFillSettings settings, AdWorker::Post post, bool waitEachFrame);
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  // The installed service (see platform/services/services.h); MissingService when there is none.
  static AdNetworks& Current() { return Services::Get<AdNetworks>(); }
  // The installed service, or nullptr: a game without ad networks shows no adverts and goes on.
  static AdNetworks* Find() { return Services::Find<AdNetworks>(); }
  // Installs `networks` (not owned); nullptr removes it. The engine's frame then pumps it.
  static void Install(AdNetworks* networks) { Services::Install(networks); }

  // Once per frame with the frame's real time: the rewarded countdown runs, then the SDK clock moves on
  // (and, when waiting, every event due by now is handed to the main thread before the frame goes on).
  void PumpFrame(double unscaledSeconds);

  SimAdNetwork& Network(AdNetworkName name) { return networks_[static_cast<int>(name)]; }
  AdScreen& Screen() { return screen_; }
  AdWorker& Worker() { return worker_; }
  AdFillSettings& Fill() { return fill_; }
  // Alive while the networks are: work they posted that runs after they are gone does nothing.
  std::weak_ptr<const bool> Life() const { return life_; }
  // Changes the fill rule of one network and kind (its "fail the first N" count starts again).
  void SetRule(AdNetworkName name, AdKind kind, const AdFillRule& rule);

  // Where the first network's one app-wide rewarded-video object lives (AdmobRewardBasedVideoAd::Instance).
  std::shared_ptr<AdmobRewardBasedVideoAd>& AdmobRewardedSlot() { return admobRewarded_; }

 private:
  AdFillSettings fill_;
  SimAdNetwork networks_[2] = {SimAdNetwork(AdNetworkName::Admob), SimAdNetwork(AdNetworkName::Facebook)};
  AdScreen screen_;
  std::shared_ptr<AdmobRewardBasedVideoAd> admobRewarded_;
  double clock_ = 0;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  AdWorker worker_;  // last: its thread stops first
};
