// The engine's one frame: the backend's events, input, the services' pumps and the queued work, the fixed
// steps, the updates, animation, the late updates, the deferred destroys, the backend's drawing, the
// end-of-frame routines and the store's commit, in that order, whoever steps the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/routine.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/services.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string>* gCalls = nullptr;
void Record(const std::string& what) {
  gCalls->push_back(what);
}

class RecordingBackend : public FrameBackend {
 public:
  void PollEvents() override { Record("events"); }
  void Render() override { Record("render"); }
};

// A service that wants time every frame.
class Ticker {
 public:
  void PumpFrame(double seconds) {
    total += seconds;
    Record("pump");
  }
  double total = 0;
};

class RecordingStore : public MemoryPreferences {
 public:
  void Commit() override { Record("commit"); }
};

class Probe : public Component {
 public:
  void FixedUpdate() override { Record("fixed"); }
  void Update() override {
    Record("update");
    if (!posted) {
      posted = true;
      // Work handed over during the frame waits for the next one.
      MainThreadQueue::Post([] { Record("queued"); });
      StartCoroutine(AtEnd());
    }
  }
  void LateUpdate() override { Record("late"); }
  Routine AtEnd() {
    co_await EndOfFrame();
    Record("end of frame");
  }
  bool posted = false;
};

class FrameOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls = &calls;
    Engine::SetBackend(&backend);
    Services::Install(&ticker);
    PlayerPrefs::Install(&store);
  }
  void TearDown() override {
    EngineTest::TearDown();
    Services::RemoveAll();
    gCalls = nullptr;
  }
  std::vector<std::string> calls;
  RecordingBackend backend;
  Ticker ticker;
  RecordingStore store;
};

TEST_F(FrameOrderTest, EveryStepOfTheFrameRunsOnceInOrder) {
  GameObject::Create("probe")->AddComponent<Probe>();
  Frame();  // Start; the routine and the posted work begin here
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"events", "pump", "queued", "fixed", "update", "late", "render",
                                             "commit"}));
  EXPECT_NEAR(ticker.total, 2 * kStep, 1e-6);
}

TEST_F(FrameOrderTest, EndOfFrameRoutinesRunAfterTheDrawingAndBeforeTheCommit) {
  GameObject::Create("probe")->AddComponent<Probe>();
  Frame();
  std::vector<std::string> tail(calls.end() - 3, calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"render", "end of frame", "commit"}));
}

TEST_F(FrameOrderTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> seen;
  std::atomic<bool> offMain{false};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      MainThreadQueue::Post([&, i] {
        if (std::this_thread::get_id() != main) offMain = true;
        seen.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the frame";
  Frame();
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_FALSE(offMain);
}

TEST_F(FrameOrderTest, FailingWorkIsLoggedAndTheRestStillRuns) {
  bool ran = false;
  MainThreadQueue::Post([] { throw std::runtime_error("the answer was garbled"); });
  MainThreadQueue::Post([&] { ran = true; });
  Frame();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(LogContains("Work handed to the main thread failed: the answer was garbled"));
}

}  // namespace
