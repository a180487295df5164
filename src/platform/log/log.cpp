// The engine log: one mutex guards the ring, the stderr copy and the file, because workers log too.
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

struct LogState {
  std::mutex mutex;
  // ring[i % kRingSize] holds line number i for the last kRingSize lines.
  std::vector<std::string> ring = std::vector<std::string>(Log::kRingSize);
  uint64_t next = 0;
  bool echo = true;
  FILE* file = nullptr;
};

// Built on first use so that lines written during static initialisation of other files are kept.
LogState& State() {
  static LogState state;
  return state;
}

std::string_view TrimNewlines(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

void Log::Write(std::string_view line) {
  line = TrimNewlines(line);
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.ring[s.next % kRingSize].assign(line);
  ++s.next;
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
}

bool Log::OpenFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return false;
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = file;
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetEcho(bool toStderr) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = toStderr;
}

std::vector<std::string> Log::Since(uint64_t since, uint64_t* next) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  const uint64_t oldest = s.next > kRingSize ? s.next - kRingSize : 0;
  std::vector<std::string> lines;
  for (uint64_t i = std::max(since, oldest); i < s.next; ++i) lines.push_back(s.ring[i % kRingSize]);
  if (next) *next = s.next;
  return lines;
}

uint64_t Log::NextSequence() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.next;
}
