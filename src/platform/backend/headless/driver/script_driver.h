// The automation driver: runs a script, one command per line, against the loaded scene with virtual time,
// and writes what the commands print to an output stream. Lines run as they are read, so a script may come
// from standard input. Exit status: 0 when every expectation held, 1 at the first that did not ("line N:
// expect failed: QUERY: got VALUE, wanted VALUE") or at a tap the game did not take ("line N: tap failed:
// REASON"), 2 at the first line that is malformed or cannot be carried out ("line N: REASON"). The script
// stops at the first failure.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "platform/backend/headless/driver/driver_command.h"

class FakeDevice;

struct DriverOptions {
  FakeDevice* device = nullptr;    // the device of `network`, `clock` and `random`; those fail without one
  uint64_t logSince = 0;           // the first log line that `log` and `expect-log` see
  float frameSeconds = 1.0f / 60;  // virtual time of one frame
  // How one frame of virtual time runs; empty: Engine::Step alone (headless). The window steps, draws and
  // shows the frame.
  std::function<void(float seconds)> step;
  // Writes the frame as it stands as a PNG; empty where nothing is drawn (headless).
  std::function<bool(const std::string& path, std::string* error)> screenshot;
  // Finishes what the picture still waits for (the art of an item just put on, made on a background
  // thread) so that a screenshot shows the scene as it stands; empty: nothing waits.
  std::function<void()> finishLateArt;
};

class ScriptDriver {
 public:
  ScriptDriver(std::ostream& out, DriverOptions options);

  // Runs every line of `script` until its end or the first failure; the exit status.
  int Run(std::istream& script);
  // Runs one line (numbered `number` in messages); the exit status it would end the script with (0: go on).
  int RunLine(const std::string& line, int number);

  // For command handlers.
  std::ostream& Out() { return out_; }
  // The fake device; throws DriverError when the run has none.
  FakeDevice& Device();
  // Runs `count` frames of virtual time.
  void RunFrames(int64_t count);
  float FrameSeconds() const { return options_.frameSeconds; }
  // The frame as it stands, as a PNG at `path`, once late art is in (or at once, as the player sees this
  // very frame, without `finishLateArt`); throws DriverError where nothing is drawn or it failed.
  void Screenshot(const std::string& path, bool finishLateArt = true);
  // The first log line not yet seen by `log` / `expect-log`; handlers move it on.
  uint64_t& LogMark() { return logMark_; }
  // Lines read by Run so far (the failing one included).
  int LinesRun() const { return linesRun_; }
  // The closing line of a run whose every line held: "N lines, all expectations held".
  std::string Summary() const;

 private:
  std::ostream& out_;
  DriverOptions options_;
  uint64_t logMark_ = 0;
  int linesRun_ = 0;
};
