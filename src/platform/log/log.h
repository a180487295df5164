// The engine log: plain text lines to stderr, to a file in the data folder, and to an in-memory ring that
// the diagnostic log viewer and the automation driver read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  // Writes one line (a trailing newline is not needed).
  static void Write(std::string_view line);
  // Opens (appending) the log file; lines written before stay only in the ring and stderr.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Turns the stderr copy on or off (the driver keeps its standard output clean).
  static void SetEcho(bool toStderr);
  // Every line still in the ring with a sequence number >= `since`; `next` receives the number to pass next.
  static std::vector<std::string> Since(uint64_t since, uint64_t* next);
  // Number of the next line to be written.
  static uint64_t NextSequence();
  static constexpr size_t kRingSize = 4096;
};
