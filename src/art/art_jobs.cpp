#include "art/art_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

thread_local bool tInsideJob = false;

}  // namespace

void RunArtJobs(const std::vector<std::function<void()>>& jobs) {
  if (jobs.empty()) return;
  std::atomic<size_t> next{0};
  auto worker = [&] {
    tInsideJob = true;
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    tInsideJob = false;
  };
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  threads = std::min(threads, jobs.size());
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& thread : pool) thread.join();
}

bool InsideArtJob() {
  return tInsideJob;
}
