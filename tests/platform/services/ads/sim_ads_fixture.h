// The simulated ad networks on their own for a test: an engine with virtual time and the networks installed
// in the services set, posting to the main-thread queue (each post's thread is recorded). The engine's
// frame pumps them and runs what they posted, as in the game.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/main_thread_queue.h"
#include "platform/services/ads/ad_networks.h"
#include "support/engine_fixture.h"

class SimAdsTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    Start(AdFillSettings());
  }
  void TearDown() override {
    Engine::Reset();
    AdNetworks::Install(nullptr);
    networks.reset();
    MainThreadQueue::RunPending();  // what the networks left behind does nothing now
    EngineTest::TearDown();
  }

  // Starts the networks again with `fill`.
  void Start(const AdFillSettings& fill) {
    AdNetworks::Install(nullptr);
    networks.reset();
    MainThreadQueue::RunPending();
    networks = std::make_unique<AdNetworks>(
        fill,
        [this](std::function<void()> work) {
          {
            std::lock_guard lock(mutex_);
            posters.push_back(std::this_thread::get_id());
          }
          MainThreadQueue::Post(std::move(work));
        },
        /*waitEachFrame=*/true);
    AdNetworks::Install(networks.get());
  }

  // One frame: the events posted so far run here, on the test's main thread, then the SDK clock moves on.
  void AdFrame() { Frame(); }
  void AdRun(double seconds) { Run(seconds); }

  std::unique_ptr<AdNetworks> networks;
  std::vector<std::thread::id> posters;  // the thread of every post

 private:
  std::mutex mutex_;
};
