/*
 * Runs web requests on worker threads and returns their results on the main thread. Get and
 * GetPicture pack the address and a pending into a Job, which Enqueue either refuses or puts in
 * the queue in Shared. A worker takes the job in WorkerLoop, Run downloads it and decodes it if it
 * is a picture, and HandBack posts a closure that resolves the pending once the main-thread queue
 * runs. The queue, the stop flag and the worker count are guarded by one mutex, while the cancel
 * flag and the in-flight count are atomics.
 */
#include "platform/web/curl_web.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/web/curl_fetch.h"
#include "platform/web/picture_decoder.h"

CurlWeb::CurlWeb(WebOptions options, int workerCount)
    : shared_(std::make_shared<Shared>(std::move(options))) {
  // libcurl sets up global state that is not safe to race on from the workers.
  InitCurlOnce();
  for (int i = 0; i < std::max(workerCount, 1); ++i) {
    try {
      {
        // Counted before the thread exists, so the destructor cannot see zero while a worker is
        // still starting; the catch below takes it back.
        std::lock_guard<std::mutex> lock(shared_->mutex);
        ++shared_->running;
      }
      // The thread holds its own copy of the pointer and never uses `this`, so it can outlive the
      // client.
      workers_.emplace_back([shared = shared_] { WorkerLoop(shared); });
    } catch (const std::system_error& e) {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      --shared_->running;
      Log::Write(std::string("Web: cannot start a worker thread: ") + e.what());
      // The workers already started carry on; with none at all, Enqueue refuses each request.
      break;
    }
  }
}

CurlWeb::~CurlWeb() {
  std::deque<Job> dropped;
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->stopping = true;
  // `dropped` is declared before the lock, so these jobs are destroyed only after the mutex is
  // released.
  dropped.swap(shared_->jobs);
  *shared_->inFlight -= static_cast<int>(dropped.size());
  shared_->cancel = true;
  shared_->wake.notify_all();
  // Waiting releases the mutex, which each worker needs to count itself out.
  const bool ended = shared_->exited.wait_for(lock, std::chrono::milliseconds(kShutdownWaitMs),
                                              [this] { return shared_->running == 0; });
  lock.unlock();
  for (std::thread& worker : workers_) {
    if (ended) {
      worker.join();
    } else {
      worker.detach();
    }
  }
  if (!ended) Log::Write("Web: a download or picture decode did not stop in time; left to end on its own");
}

void CurlWeb::HandBack(const Shared& shared, Job job, WebResult web, PictureResult image) {
  MainThreadQueue::Post([job = std::move(job), web = std::move(web), image = std::move(image),
                         inFlight = shared.inFlight]() mutable {
    if (job.get) job.get->Resolve(std::move(web));
    if (job.picture) job.picture->Resolve(std::move(image));
    // Lowered after Resolve, so a request still counts as in flight while its pending is being
    // resolved.
    --*inFlight;
  });
}

void CurlWeb::Enqueue(Job job) {
  // Counted before the check, because a refused job also passes through HandBack, which takes one
  // off.
  ++*shared_->inFlight;
  std::string refusal = CheckFetchAddress(job.url, shared_->options);
  if (refusal.empty() && workers_.empty()) refusal = "no web worker is running";
  if (!refusal.empty()) {
    // Refused before any request, but still handed back later like every other result.
    WebResult web;
    web.error = refusal;
    PictureResult image;
    image.error = refusal;
    HandBack(*shared_, std::move(job), std::move(web), std::move(image));
    return;
  }
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->jobs.push_back(std::move(job));
  shared_->wake.notify_one();
}

PendingPtr<WebResult> CurlWeb::Get(const std::string& url) {
  if (auto it = ahead_.find(url); it != ahead_.end()) {
    PendingPtr<WebResult> pending = std::move(it->second);
    // Taken out so that a second Get of the address makes a new request.
    ahead_.erase(it);
    return pending;
  }
  auto pending = std::make_shared<Pending<WebResult>>();
  Enqueue(Job{url, pending, nullptr});
  return pending;
}

void CurlWeb::GetAhead(const std::string& url) {
  if (ahead_.count(url)) return;
  auto pending = std::make_shared<Pending<WebResult>>();
  Enqueue(Job{url, pending, nullptr});
  ahead_.emplace(url, std::move(pending));
}

PendingPtr<PictureResult> CurlWeb::GetPicture(const std::string& url) {
  auto pending = std::make_shared<Pending<PictureResult>>();
  Enqueue(Job{url, nullptr, pending});
  return pending;
}

void CurlWeb::Pump() {
  MainThreadQueue::RunPending();
}

int CurlWeb::InFlight() const {
  return *shared_->inFlight;
}

void CurlWeb::WorkerLoop(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(s.mutex);
      s.wake.wait(lock, [&s] { return s.stopping || !s.jobs.empty(); });
      // Tested before the queue is touched: a wake-up for stopping may find it empty.
      if (s.stopping) break;
      job = std::move(s.jobs.front());
      s.jobs.pop_front();
    }
    Run(s, std::move(job));
  }
  EndPictureDecodingOnThread();
  std::lock_guard<std::mutex> lock(s.mutex);
  --s.running;
  s.exited.notify_all();
}

void CurlWeb::Run(Shared& shared, Job job) {
  const WebOptions& options = shared.options;
  if (job.get) {
    // The address is read here, before the job is moved into HandBack.
    WebResult web = CurlFetch(job.url, options, options.maxBodyBytes, shared.cancel);
    HandBack(shared, std::move(job), std::move(web), {});
    return;
  }
  PictureResult image;
  WebResult download = CurlFetch(job.url, options, options.maxPictureBytes, shared.cancel);
  if (!download.ok) {
    image.error = "picture download failed: " + download.error;
  } else {
    PictureLimits limits;
    limits.maxPixels = options.maxPicturePixels;
    // Points into Shared, which the worker's own pointer keeps alive for the whole decode.
    limits.cancel = &shared.cancel;
    image = DecodePicture(std::string_view(download.text), limits);
  }
  HandBack(shared, std::move(job), {}, std::move(image));
}
