/*
 * Keeps closures from any thread in one locked vector and runs them on whichever thread calls
 * RunPending. The mutex covers the vector but not the running work, so a closure may itself call
 * Post or Waiting without deadlock.
 */
#include "platform/engine/main_thread_queue.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace {
// Never destroyed: a worker may still post while the program's statics are torn down.
std::mutex& Mutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::vector<std::function<void()>>& Queue() {
  static auto* queue = new std::vector<std::function<void()>>;
  return *queue;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(Mutex());
  Queue().push_back(std::move(work));
}

size_t MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    // Swapping empties the shared queue, so work posted by the batch waits for the next call.
    batch.swap(Queue());
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Write(std::string("Work handed to the main thread failed: ") + e.what());
    }
  }
  // Includes pieces that threw.
  return batch.size();
}

size_t MainThreadQueue::Waiting() {
  std::lock_guard<std::mutex> lock(Mutex());
  return Queue().size();
}
