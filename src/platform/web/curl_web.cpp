#include "platform/web/curl_web.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/engine/main_thread_queue.h"
#include "platform/log/log.h"
#include "platform/web/curl_fetch.h"
#include "platform/web/picture_decoder.h"

CurlWeb::CurlWeb(WebOptions options, int workerCount) : options_(std::move(options)) {
  // Both libraries set up global state that is not safe to race on from the workers.
  InitCurlOnce();
  InitPictureDecoding();
  for (int i = 0; i < std::max(workerCount, 1); ++i) {
    try {
      workers_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error& e) {
      Log::Write(std::string("Web: cannot start a worker thread: ") + e.what());
      break;
    }
  }
}

CurlWeb::~CurlWeb() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  *inFlight_ -= static_cast<int>(dropped.size());
  cancel_ = true;
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void CurlWeb::HandBack(Job job, WebResult web, PictureResult image) const {
  MainThreadQueue::Post([job = std::move(job), web = std::move(web), image = std::move(image),
                         inFlight = inFlight_]() mutable {
    if (job.get) job.get->Resolve(std::move(web));
    if (job.picture) job.picture->Resolve(std::move(image));
    --*inFlight;
  });
}

void CurlWeb::Enqueue(Job job) {
  ++*inFlight_;
  std::string refusal = CheckFetchAddress(job.url, options_);
  if (refusal.empty() && workers_.empty()) refusal = "no web worker is running";
  if (!refusal.empty()) {
    // Refused before any request, but still handed back later like every other result.
    WebResult web;
    web.error = refusal;
    PictureResult image;
    image.error = refusal;
    HandBack(std::move(job), std::move(web), std::move(image));
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
  wake_.notify_one();
}

PendingPtr<WebResult> CurlWeb::Get(const std::string& url) {
  auto pending = std::make_shared<Pending<WebResult>>();
  Enqueue(Job{url, pending, nullptr});
  return pending;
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
  return *inFlight_;
}

void CurlWeb::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Run(std::move(job));
  }
  EndPictureDecodingOnThread();
}

void CurlWeb::Run(Job job) const {
  if (job.get) {
    WebResult web = CurlFetch(job.url, options_, options_.maxBodyBytes, cancel_);
    HandBack(std::move(job), std::move(web), {});
    return;
  }
  PictureResult image;
  WebResult download = CurlFetch(job.url, options_, options_.maxPictureBytes, cancel_);
  if (!download.ok)
    image.error = "picture download failed: " + download.error;
  else
    image = DecodePicture(download.text, options_.maxPicturePixels);
  HandBack(std::move(job), {}, std::move(image));
}
