// The ad adapters in a fresh launch: the game state of a new installation, the simulated ad networks
// installed, a reward step that records what it is asked to grant, and the ad object (facade and both
// adapters) built hidden, as the scene builds it, until StartAds switches it on.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/admob_manger.h"
#include "ads/facebook_ads_manager.h"
#include "ads/reward_step.h"
#include "ads/submit_look_hook.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/registry.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/ads/ad_networks.h"
#include "support/game_state_fixture.h"

class RecordingRewardStep : public RewardStep {
 public:
  void Reward(const RewardRequest& request) override {
    granted.push_back(request.Key + " " + std::to_string(request.Index) + " " +
                      std::to_string(request.VideoAds));
  }
  std::vector<std::string> granted;
};

class AdsTest : public GameStateTest {
 public:
  void SetUp() override {
    GameStateTest::SetUp();
    Registry::Get().ResetToLaunch();
    RewardStep::Install(&step);
    StartNetworks(AdFillSettings());
  }
  void TearDown() override {
    Engine::Reset();
    RewardStep::Install(nullptr);
    AdNetworks::Install(nullptr);
    networks.reset();
    MainThreadQueue::RunPending();
    Registry::Get().ResetToLaunch();
    GameStateTest::TearDown();
  }

  // The networks again with `fill` (before StartAds).
  void StartNetworks(const AdFillSettings& fill) {
    AdNetworks::Install(nullptr);
    networks.reset();
    MainThreadQueue::RunPending();
    networks = std::make_unique<AdNetworks>(fill, &MainThreadQueue::Post, /*waitEachFrame=*/true);
    AdNetworks::Install(networks.get());
  }

  // Builds the ad object and switches it on; its adapters start on the next frame.
  GameObject* StartAds(const std::string& priority) {
    PlayerPrefs::SetString("And_AdsPriority", priority);
    GameObject* ads = GameObject::Create("AdManager");
    ads->SetActive(false);
    ads->AddComponent<AdManager>();
    ads->AddComponent<AdmobManger>();
    ads->AddComponent<FacebookAdsManager>();
    ads->SetActive(true);
    Frame();
    return ads;
  }

  int Requests(AdNetworkName n, AdKind k) const { return networks->Network(n).Requests(k); }
  std::string Showing() const { return networks->Screen().Describe(); }
  // Every load in flight has finished and its events have run.
  void Settle() { Run(1.2); }

  RecordingRewardStep step;
  std::unique_ptr<AdNetworks> networks;
};
