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
  std::string path;        // of `file`
  uint64_t fileBytes = 0;  // what `file` holds now
  uint64_t fileLimit = Log::kDefaultFileLimit;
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

// With the mutex held: the current file becomes the one older file (replacing the previous one) and a new,
// empty file takes its place. A file that cannot be reopened ends the file copy; the ring and stderr go on.
void Rotate(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  const std::string older = s.path + ".1";
  std::remove(older.c_str());
  std::rename(s.path.c_str(), older.c_str());
  s.file = std::fopen(s.path.c_str(), "w");
  s.fileBytes = 0;
  if (!s.file) std::fprintf(stderr, "Log: cannot reopen %s after rotating it\n", s.path.c_str());
}

void WriteToFile(LogState& s, std::string_view line) {
  // One line never takes more than the whole limit (a 1 MiB response in a small limit is cut).
  static constexpr std::string_view kCut = " [cut]";
  const uint64_t room = s.fileLimit > kCut.size() + 1 ? s.fileLimit - kCut.size() - 1 : 0;
  const bool cut = line.size() > room;
  if (cut) line = line.substr(0, room);
  const uint64_t bytes = line.size() + (cut ? kCut.size() : 0) + 1;
  if (s.fileBytes > 0 && s.fileBytes + bytes > s.fileLimit) Rotate(s);
  if (!s.file) return;
  std::fwrite(line.data(), 1, line.size(), s.file);
  if (cut) std::fwrite(kCut.data(), 1, kCut.size(), s.file);
  std::fputc('\n', s.file);
  std::fflush(s.file);
  s.fileBytes += bytes;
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
  if (s.file) WriteToFile(s, line);
}

bool Log::OpenFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return false;
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = file;
  s.path = path;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  s.fileBytes = size > 0 ? static_cast<uint64_t>(size) : 0;
  // What earlier launches left behind counts towards the limit.
  if (s.fileBytes >= s.fileLimit) Rotate(s);
  return s.file != nullptr;
}

void Log::SetFileLimit(uint64_t bytes) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.fileLimit = std::max<uint64_t>(bytes, 64);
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
