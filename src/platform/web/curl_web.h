// The real web client: transfers run with libcurl on a small pool of worker threads, pictures are decoded
// there too, and each result is handed back through the main-thread queue, which resolves its pending.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <memory>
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
  // request. The result arrives through the main-thread queue, never inside this call.
  PendingPtr<WebResult> Get(const std::string& url) override;
  // A download of a PNG or JPEG picture, decoded off the main thread, size-checked before and after
  // decoding. The result arrives through the main-thread queue, never inside this call.
  PendingPtr<PictureResult> GetPicture(const std::string& url) override;
  // Runs the main-thread queue, so a caller waiting on the web without a frame sees the results that have
  // arrived (the engine's frame runs the queue itself).
  void Pump() override;
  // Requests made whose pendings are not resolved yet.
  int InFlight() const override;

 private:
  // A request's pending travels with its job; workers only copy the pointer and hand it back, the main
  // thread resolves it.
  struct Job {
    std::string url;
    PendingPtr<WebResult> get;          // set for a document
    PendingPtr<PictureResult> picture;  // set for a picture
  };

  void Enqueue(Job job);
  // Any thread: queues the resolution of `job` on the main thread.
  void HandBack(Job job, WebResult web, PictureResult image) const;
  void WorkerLoop();
  void Run(Job job) const;

  const WebOptions options_;
  std::atomic<bool> cancel_{false};
  // Requests made whose pendings are not resolved yet; shared with the work handed back, which may run
  // after this client is gone.
  std::shared_ptr<std::atomic<int>> inFlight_ = std::make_shared<std::atomic<int>>(0);
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;   // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::vector<std::thread> workers_;
};
