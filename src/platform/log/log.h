// The engine log: plain text lines to stderr, to a file in the data folder, and to an in-memory ring that
// the diagnostic log viewer and the automation driver read. The file is bounded: once the next line would
// take it past the limit it becomes <file>.1 (replacing the older one) and a new file starts, so the data
// folder never holds more than two files of the limit each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  // Writes one line (a trailing newline is not needed).
  static void Write(std::string_view line);
  // Opens (appending) the log file; lines written before stay only in the ring and stderr. A file already at
  // the limit is rotated first.
  static bool OpenFile(const std::string& path);
  // The most a log file holds before it is rotated (at least 64 bytes); a longer line is cut to fit.
  static void SetFileLimit(uint64_t bytes);
  static constexpr uint64_t kDefaultFileLimit = 2 * 1024 * 1024;
  static void CloseFile();
  // Turns the stderr copy on or off (the driver keeps its standard output clean).
  static void SetEcho(bool toStderr);
  // Every line still in the ring with a sequence number >= `since`; `next` receives the number to pass next.
  static std::vector<std::string> Since(uint64_t since, uint64_t* next);
  // Number of the next line to be written.
  static uint64_t NextSequence();
  static constexpr size_t kRingSize = 4096;
};
