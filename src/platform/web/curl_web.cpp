#include "platform/web/curl_web.h"

#include <algorithm>
#include <system_error>
#include <utility>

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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  cancel_ = true;
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

uint64_t CurlWeb::Enqueue(const std::string& url, bool picture) {
  const uint64_t id = nextId_++;
  std::string refusal = CheckFetchAddress(url, options_);
  if (refusal.empty() && workers_.empty()) refusal = "no web worker is running";
  std::lock_guard<std::mutex> lock(mutex_);
  if (!refusal.empty()) {
    // Refused before any request, but still handed back by Pump like every other result.
    Finished finished{id, picture, {}, {}};
    finished.web.error = refusal;
    finished.image.error = refusal;
    done_.push_back(std::move(finished));
    return id;
  }
  jobs_.push_back(Job{id, picture, url});
  wake_.notify_one();
  return id;
}

PendingPtr<WebResult> CurlWeb::Get(const std::string& url) {
  auto pending = std::make_shared<Pending<WebResult>>();
  gets_.emplace(Enqueue(url, false), pending);
  return pending;
}

PendingPtr<PictureResult> CurlWeb::GetPicture(const std::string& url) {
  auto pending = std::make_shared<Pending<PictureResult>>();
  pictures_.emplace(Enqueue(url, true), pending);
  return pending;
}

void CurlWeb::Pump() {
  std::vector<Finished> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished.swap(done_);
  }
  for (Finished& f : finished) {
    if (f.picture) {
      auto it = pictures_.find(f.id);
      if (it == pictures_.end()) continue;
      it->second->Resolve(std::move(f.image));
      pictures_.erase(it);
    } else {
      auto it = gets_.find(f.id);
      if (it == gets_.end()) continue;
      it->second->Resolve(std::move(f.web));
      gets_.erase(it);
    }
  }
}

int CurlWeb::InFlight() const {
  return static_cast<int>(gets_.size() + pictures_.size());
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
    Finished finished = Run(job);
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) break;
    done_.push_back(std::move(finished));
  }
  EndPictureDecodingOnThread();
}

CurlWeb::Finished CurlWeb::Run(const Job& job) const {
  Finished finished{job.id, job.picture, {}, {}};
  if (!job.picture) {
    finished.web = CurlFetch(job.url, options_, options_.maxBodyBytes, cancel_);
    return finished;
  }
  WebResult download = CurlFetch(job.url, options_, options_.maxPictureBytes, cancel_);
  if (!download.ok) {
    finished.image.error = "picture download failed: " + download.error;
    return finished;
  }
  finished.image = DecodePicture(download.text, options_.maxPicturePixels);
  return finished;
}
