/*
 * Runs file jobs on one worker thread that takes them from the front of a queue. Append and
 * Replace add a job under the mutex and wake the worker; Flush waits on a second condition until
 * the queue is empty and no job is running.
 */
#include "platform/services/background_writer.h"

#include <cstdio>
#include <fstream>

#include "platform/data/replace_file.h"
#include "platform/log/log.h"

// The thread is the last member declared, so the mutex, queue and flags exist before Run uses
// them.
BackgroundWriter::BackgroundWriter() : worker_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void BackgroundWriter::Append(std::string path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({false, std::move(path), std::move(text)});
  }
  wake_.notify_one();
}

void BackgroundWriter::Replace(std::string path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A later replacement of the same file makes an earlier one that has not started pointless.
    for (auto it = jobs_.begin(); it != jobs_.end();)
      it = it->replace && it->path == path ? jobs_.erase(it) : it + 1;
    jobs_.push_back({true, std::move(path), std::move(text)});
  }
  wake_.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The running job has already left the queue, so an empty queue alone does not mean its text is
  // written.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping counts only once the queue is empty, so jobs still waiting at destruction are
    // written first.
    if (jobs_.empty()) {
      if (stopping_) return;
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Writing without the lock lets callers queue more jobs during slow disk work.
    lock.unlock();
    Write(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void BackgroundWriter::Write(const Job& job) {
  // The log is safe to write from any thread; its lines say which file could not be written.
  if (!job.replace) {
    std::ofstream out(job.path, std::ios::app | std::ios::binary);
    out << job.text;
    if (!out) Log::Write("Could not append to " + job.path);
    return;
  }
  std::string error;
  if (!ReplaceFile(job.path, job.text, &error)) Log::Write("Could not replace " + job.path + ": " + error);
}
