// Helpers shared by the audio tests: a scratch folder, log capture and the game's real clip index.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velvetine_audio_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Writes `text` to `relative` (folders created) and returns the full path.
  std::string Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  std::string Path(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

// The log lines written while the object lives.
class LogCapture {
 public:
  LogCapture() : start_(Log::NextSequence()) {}
  std::vector<std::string> Lines() const {
    uint64_t next = 0;
    return Log::Since(start_, &next);
  }

 private:
  uint64_t start_;
};

inline std::string RealCatalogPath() {
  return std::string(VELVETINE_CONTENT_DIR) + "/audio/clips.json";
}
