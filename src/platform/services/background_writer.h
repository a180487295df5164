// Writes small files off the main thread: appended lines (event logs) and whole files replaced atomically
// (a stand-in's saved state). Jobs run in the order they were given, on one worker thread; the destructor
// finishes every job before it returns, so nothing handed over is lost at shut-down.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class BackgroundWriter {
 public:
  BackgroundWriter();
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Appends `text` to the file at `path` (created when missing).
  void Append(std::string path, std::string text);
  // Replaces the file at `path` with `text`: written to a temporary file beside it, then renamed over it,
  // so a reader finds the old file or the new one, never half of one.
  void Replace(std::string path, std::string text);
  // Waits until every job given so far has run (tests, and before reading a file back).
  void Flush();

 private:
  struct Job {
    bool replace = false;
    std::string path, text;
  };
  void Run();
  static void Write(const Job& job);

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};
