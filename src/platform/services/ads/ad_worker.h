// The simulated ad SDKs' own thread. Like a real SDK, it finishes loads after their latency and sends every
// event from this thread; what it sends goes through the `post` function (the main-thread queue in the
// game), so the game receives each event on its main thread, in the frame after.
//
// The SDK clock is the game's unscaled time, moved on by the main thread once per frame (Advance). In a
// window run the worker catches up on its own; in headless runs and tests Advance waits until every job due
// by then has run, so the same script sees its events in the same frames every time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

class AdWorker {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // `post` is called on the worker thread with each event; `waitEachFrame` makes Advance wait for it.
  AdWorker(Post post, bool waitEachFrame);
  // Stops the thread; jobs not yet due are dropped.
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Main thread: `event` is posted from the worker once the SDK clock reaches `due` (at once when it has).
  void PostAt(double due, std::function<void()> event);
  // Main thread: the SDK clock becomes `now` (it never goes back).
  void Advance(double now);
  // The SDK clock as last advanced.
  double Now() const;
  // Events handed to the worker and not yet posted (main thread, for the driver).
  size_t Pending() const;

 private:
  void Run();
  bool DueLocked() const;

  Post post_;
  const bool waitEachFrame_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;    // the worker: something is due, or stop
  std::condition_variable caught_;  // the main thread: nothing due is left
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> jobs_;
  uint64_t nextSeq_ = 0;
  double now_ = 0;
  bool running_ = false;  // the worker is posting a job
  bool stop_ = false;
  std::thread thread_;
};
