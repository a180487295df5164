// The real web client: transfers run with libcurl on a small pool of worker threads, pictures are decoded
// there too, and each result is handed back through the main-thread queue, which resolves its pending.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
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
  // cancelled at their next progress report and running decodes at their next row or scan. A worker that
  // still has not ended after kShutdownWaitMs is left to end on its own (it shares what it uses), so nothing
  // it does can hold the process at exit.
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;
  static constexpr int kShutdownWaitMs = 2000;

  // A GET of `url`. Addresses other than https (or http to this machine, when allowed) fail without a
  // request. The result arrives through the main-thread queue, never inside this call.
  PendingPtr<WebResult> Get(const std::string& url) override;
  // Asks for `url` now, for a Get of it to come: a launch asks for its configuration while its window
  // opens, so the document (or the failure) is in when the start-up screen first wants it. The next Get of
  // the same address takes this request, finished or not; later ones ask again.
  void GetAhead(const std::string& url);
  // A download of a PNG or JPEG picture, decoded off the main thread within the decoder's limits. The
  // result arrives through the main-thread queue, never inside this call.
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
  // What the workers use; they share its ownership, so a worker left running at shutdown never touches
  // freed memory.
  struct Shared {
    explicit Shared(WebOptions o) : options(std::move(o)) {}
    const WebOptions options;
    std::atomic<bool> cancel{false};
    // Requests made whose pendings are not resolved yet; shared with the work handed back, which may run
    // after this client is gone.
    std::shared_ptr<std::atomic<int>> inFlight = std::make_shared<std::atomic<int>>(0);
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable exited;
    std::deque<Job> jobs;   // guarded by mutex
    bool stopping = false;  // guarded by mutex
    int running = 0;        // workers not yet ended, guarded by mutex
  };

  void Enqueue(Job job);
  // Any thread: queues the resolution of `job` on the main thread.
  static void HandBack(const Shared& shared, Job job, WebResult web, PictureResult image);
  static void WorkerLoop(const std::shared_ptr<Shared>& shared);
  static void Run(Shared& shared, Job job);

  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> workers_;
  // Requests asked for ahead, by address, until a Get takes them.
  std::unordered_map<std::string, PendingPtr<WebResult>> ahead_;
};
