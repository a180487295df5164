// The simulated ad networks on their own for a test: an engine with virtual time, the networks installed
// with a main-thread queue of the test's own (it records which thread posted), and frames that move the SDK
// clock, then run what was posted, as the game's frame does.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    EngineTest::TearDown();
  }

  // Starts the networks again with `fill`.
  void Start(const AdFillSettings& fill) {
    AdNetworks::Install(nullptr);
    networks.reset();
    networks = std::make_unique<AdNetworks>(
        fill,
        [this](std::function<void()> work) {
          std::lock_guard lock(mutex_);
          posters.push_back(std::this_thread::get_id());
          queue_.push_back(std::move(work));
        },
        /*waitEachFrame=*/true);
    AdNetworks::Install(networks.get());
  }

  // One frame: the SDK clock moves on, then the posted events run here, on the test's main thread.
  void AdFrame(double seconds = kStep) {
    networks->PumpFrame(seconds);
    std::vector<std::function<void()>> work;
    {
      std::lock_guard lock(mutex_);
      work.swap(queue_);
    }
    for (auto& w : work) w();
    Frame(static_cast<float>(seconds));
  }
  void AdRun(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) AdFrame();
  }

  std::unique_ptr<AdNetworks> networks;
  std::vector<std::thread::id> posters;  // the thread of every post

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};
