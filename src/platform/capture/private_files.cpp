// One worker thread and a queue of jobs; each job computes its result on the worker and hands it to the
// main thread, which resolves the pending. Pendings of a folder object that is gone are never resolved.
#include "platform/capture/private_files.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/engine/main_thread_queue.h"
#include "platform/render/picture_png.h"
#include "platform/web/picture_decoder.h"

namespace fs = std::filesystem;

namespace {
// The length test comes first, as the subtraction would wrap round for a text shorter than the
// suffix. For "a.png" and ".png" the comparison starts at 5 - 4 = 1.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// The mutex guards jobs, stop and busy. The fields alive and waiting have no lock, so they may be
// touched on the main thread only.
struct PrivateFiles::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  bool stop = false;
  bool busy = false;  // a job is running
  bool alive = true;  // main thread: cleared when the folder object goes
  int waiting = 0;    // main thread
  std::thread thread;

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      // Stopping alone does not end the loop: the queue is emptied first, so work already asked
      // for still gets done.
      wake.wait(lock, [&] { return stop || !jobs.empty(); });
      if (jobs.empty()) break;  // stopping, and everything asked for is done
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      // Jobs run unlocked, so the main thread can queue more work while a slow file is being
      // written.
      lock.unlock();
      job();
      lock.lock();
      busy = false;
      idle.notify_all();
    }
    // Both clean up what belongs to the calling thread, so they have to run here, on the worker,
    // as its last act.
    EndPictureDecodingOnThread();
    EndPngWritingOnThread();
  }

  // Queues `work` (run on the worker) and resolves the returned pending with its result on the main thread.
  template <class T>
  PendingPtr<T> Ask(std::shared_ptr<Worker> self, std::function<T()> work) {
    auto pending = std::make_shared<Pending<T>>();
    ++waiting;
    // The job sits in the worker's own queue, so a strong pointer here would make the worker keep
    // itself alive.
    std::weak_ptr<Worker> weak = self;
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back([weak, pending, work = std::move(work)] {
      T result = work();
      // The result is posted before busy is cleared, so once WaitIdle reports true the results are
      // already in the main-thread queue.
      MainThreadQueue::Post([weak, pending, result = std::move(result)]() mutable {
        auto w = weak.lock();
        // Results arriving after the folder object has gone are dropped, and their pendings stay
        // unresolved.
        if (!w || !w->alive) return;
        --w->waiting;
        pending->Resolve(std::move(result));
      });
    });
    wake.notify_one();
    return pending;
  }
};

PrivateFiles::PrivateFiles(std::string folder)
    : folder_(std::move(folder)), worker_(std::make_shared<Worker>()) {
  InitPictureDecoding();
  // The thread holds its own share of the worker, so the state it runs on lasts until Run returns.
  worker_->thread = std::thread([w = worker_] { w->Run(); });
}

// Clearing alive first makes results still queued for the main thread fall away. The flag stop is
// set under the mutex so that the worker cannot miss it between its test and its sleep. The join
// then blocks until the remaining jobs are finished.
PrivateFiles::~PrivateFiles() {
  worker_->alive = false;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->stop = true;
  }
  worker_->wake.notify_all();
  if (worker_->thread.joinable()) worker_->thread.join();
}

bool PrivateFiles::Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// Reads the folder directly, without waiting for the worker, so a write still in the queue is not
// listed yet. A folder that cannot be opened gives an empty list.
std::vector<std::string> PrivateFiles::List(const std::string& suffix) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (EndsWith(name, suffix) && it->is_regular_file(ec)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

PendingPtr<FileResult> PrivateFiles::WritePng(std::shared_ptr<const Picture> picture, std::string path) {
  return worker_->Ask<FileResult>(worker_, [picture = std::move(picture), path = std::move(path)] {
    FileResult r;
    if (!picture) {
      r.error = "there is no picture to write";
      return r;
    }
    r.ok = SavePicturePng(path, *picture, &r.error);
    return r;
  });
}

PendingPtr<FileResult> PrivateFiles::Remove(std::string path) {
  return worker_->Ask<FileResult>(worker_, [path = std::move(path)] {
    FileResult r;
    std::error_code ec;
    fs::remove(path, ec);
    // Removing a file that does not exist sets no error code, so it counts as success.
    r.ok = !ec;
    if (ec) r.error = "cannot delete " + path + ": " + ec.message();
    return r;
  });
}

PendingPtr<FileResult> PrivateFiles::RemoveMatching(std::string suffix) {
  return worker_->Ask<FileResult>(worker_, [folder = folder_, suffix = std::move(suffix)] {
    FileResult r;
    r.ok = true;
    std::error_code ec;
    // Names are gathered first and deleted afterwards, because changing a folder while iterating
    // over it may or may not show in the iteration.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (EndsWith(it->path().filename().string(), suffix) && it->is_regular_file(ec))
        doomed.push_back(it->path());
    if (ec) {
      r.ok = false;
      r.error = "cannot list " + folder + ": " + ec.message();
    }
    for (const fs::path& p : doomed) {
      // One failure does not stop the rest, and the error keeps the last one met. If one of three
      // files cannot be deleted, count is 2 and ok is false. A file that vanished since the
      // listing also counts as a failure.
      if (fs::remove(p, ec) && !ec) {
        ++r.count;
      } else {
        r.ok = false;
        r.error = "cannot delete " + p.string() + (ec ? ": " + ec.message() : "");
      }
    }
    return r;
  });
}

PendingPtr<PictureResult> PrivateFiles::LoadPicture(std::string path) {
  return worker_->Ask<PictureResult>(worker_, [path = std::move(path)] {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      PictureResult r;
      r.error = "cannot read " + path;
      return r;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodePicture(bytes.str(), kMaxPicturePixels);
  });
}

bool PrivateFiles::WaitIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(worker_->mutex);
  // An empty queue is not enough, since the job being run has already been taken out of it; busy
  // covers that one.
  return worker_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return worker_->jobs.empty() && !worker_->busy; });
}

int PrivateFiles::Waiting() const {
  // Falls only when a result is handed back on the main thread, so it can be above zero while
  // WaitIdle already reports true.
  return worker_->waiting;
}
