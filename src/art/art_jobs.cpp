#include "art/art_jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

thread_local bool tInsideJob = false;

// Two threads: two items made at once (two fast taps) without crowding out the renderer's own threads.
constexpr int kBackgroundThreads = 2;

struct Background {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;                // a job ended
  std::vector<std::function<void()>> waiting;  // newest last
  int busy = 0;                                // waiting + running
  int threads = 0;
};

// Never destroyed: its threads may still be running while the program's statics are torn down.
Background& Jobs() {
  static auto* jobs = new Background;
  return *jobs;
}

void BackgroundLoop() {
  Background& jobs = Jobs();
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(jobs.mutex);
      jobs.wake.wait(lock, [&] { return !jobs.waiting.empty(); });
      job = std::move(jobs.waiting.back());
      jobs.waiting.pop_back();
    }
    // A job's own work may still spread over RunArtJobs' threads: it is wanted soon.
    job();
    {
      std::lock_guard<std::mutex> lock(jobs.mutex);
      --jobs.busy;
    }
    jobs.idle.notify_all();
  }
}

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

void StartArtJob(std::function<void()> job) {
  if (!job) return;
  Background& jobs = Jobs();
  {
    std::lock_guard<std::mutex> lock(jobs.mutex);
    jobs.waiting.push_back(std::move(job));
    ++jobs.busy;
    if (jobs.threads < std::min(jobs.busy, kBackgroundThreads)) {
      ++jobs.threads;
      std::thread(BackgroundLoop).detach();
    }
  }
  jobs.wake.notify_one();
}

int ArtJobsBusy() {
  Background& jobs = Jobs();
  std::lock_guard<std::mutex> lock(jobs.mutex);
  return jobs.busy;
}

void FinishArtJobs() {
  Background& jobs = Jobs();
  std::unique_lock<std::mutex> lock(jobs.mutex);
  jobs.idle.wait(lock, [&] { return jobs.busy == 0; });
}
