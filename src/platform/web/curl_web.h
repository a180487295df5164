// The real web client: transfers run with libcurl on a small pool of worker threads, pictures are decoded
// there too, and Pump() hands the results back on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/web/web.h"

class CurlWeb : public Web {
 public:
  // Starts `workerCount` threads (at least one). Call on the main thread.
  explicit CurlWeb(WebOptions options = {}, int workerCount = 2);
  // Stops the workers: queued requests are dropped and their pendings never resolve; running transfers are
  // cancelled at their next progress report.
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  // A GET of `url`. Addresses other than https (or http to this machine, when allowed) fail without a
  // request. The result arrives through Pump(), never earlier.
  PendingPtr<WebResult> Get(const std::string& url) override;
  // A download of a PNG or JPEG picture, decoded off the main thread, size-checked before and after
  // decoding. The result arrives through Pump(), never earlier.
  PendingPtr<PictureResult> GetPicture(const std::string& url) override;
  // Resolves the pendings of every request finished since the last call.
  void Pump() override;
  // Requests made whose pendings are not resolved yet.
  int InFlight() const override;

 private:
  struct Job {
    uint64_t id = 0;
    bool picture = false;
    std::string url;
  };
  struct Finished {
    uint64_t id = 0;
    bool picture = false;
    WebResult web;
    PictureResult image;
  };

  uint64_t Enqueue(const std::string& url, bool picture);
  void WorkerLoop();
  Finished Run(const Job& job) const;

  const WebOptions options_;
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;        // guarded by mutex_
  std::vector<Finished> done_;  // guarded by mutex_
  bool stopping_ = false;       // guarded by mutex_
  std::vector<std::thread> workers_;
  // Main thread only.
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, PendingPtr<WebResult>> gets_;
  std::unordered_map<uint64_t, PendingPtr<PictureResult>> pictures_;
};
