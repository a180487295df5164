/*
 * Runs timed events on a single thread. PostAt queues them, Advance moves the clock and wakes Run,
 * and Run hands those due to post_ one by one. The mutex guards the queue, clock and flags, and is
 * released while post_ runs.
 */
#include "platform/services/ads/ad_worker.h"

#include <chrono>

namespace {
// Guards a headless frame against a worker that never answers; the worker only hands closures on, so
// this is never reached in practice.
constexpr auto kCatchUpLimit = std::chrono::seconds(10);
}  // namespace

// thread_ is the last member declared, so the others are ready before Run starts.
AdWorker::AdWorker(Post post, bool waitEachFrame)
    : post_(std::move(post)), waitEachFrame_(waitEachFrame), thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void AdWorker::PostAt(double due, std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    // The sequence number keeps events with equal due times in posting order.
    jobs_.emplace(std::make_pair(due, nextSeq_++), std::move(event));
  }
  wake_.notify_all();
}

void AdWorker::Advance(double now) {
  std::unique_lock lock(mutex_);
  if (now > now_) now_ = now;
  const bool due = DueLocked();
  lock.unlock();
  if (due) wake_.notify_all();
  if (!waitEachFrame_) return;
  lock.lock();
  caught_.wait_for(lock, kCatchUpLimit, [this] { return stop_ || (!running_ && !DueLocked()); });
}

double AdWorker::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

size_t AdWorker::Pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + (running_ ? 1 : 0);
}

bool AdWorker::DueLocked() const {
  return !jobs_.empty() && jobs_.begin()->first.first <= now_;
}

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || DueLocked(); });
    if (stop_) return;
    auto it = jobs_.begin();
    std::function<void()> event = std::move(it->second);
    jobs_.erase(it);
    // The job has already left jobs_; without this flag Advance could return while its event is
    // still being posted.
    running_ = true;
    lock.unlock();
    post_(std::move(event));
    lock.lock();
    running_ = false;
    if (!DueLocked()) caught_.notify_all();
  }
}
