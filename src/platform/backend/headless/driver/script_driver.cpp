#include "platform/backend/headless/driver/script_driver.h"

#include <exception>

#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"

ScriptDriver::ScriptDriver(std::ostream& out, DriverOptions options)
    : out_(out), options_(options), logMark_(options.logSince) {}

FakeDevice& ScriptDriver::Device() {
  if (!options_.device) throw DriverError("this run has no fake device to control");
  return *options_.device;
}

void ScriptDriver::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count; ++i)
    if (options_.step)
      options_.step(options_.frameSeconds);
    else
      Engine::Get().Step(options_.frameSeconds);
}

void ScriptDriver::Screenshot(const std::string& path, bool finishLateArt) {
  if (!options_.screenshot)
    throw DriverError("screenshot needs the game window: run velvetine --script FILE without --headless");
  if (finishLateArt && options_.finishLateArt) options_.finishLateArt();
  std::string error;
  if (!options_.screenshot(path, &error))
    throw DriverError("screenshot not written to " + path + ": " + error);
}

int ScriptDriver::RunLine(const std::string& text, int number) {
  const std::string at = "line " + std::to_string(number) + ": ";
  try {
    DriverLine line;
    std::string error;
    if (!ParseDriverLine(text, number, &line, &error)) throw DriverError(error);
    if (line.command.empty()) return 0;
    const DriverCommand* handler = FindDriverCommand(line.command);
    if (!handler) {
      std::string names;
      for (auto& n : DriverCommandNames()) names += (names.empty() ? "" : ", ") + n;
      throw DriverError("unknown command '" + line.command + "' (commands: " + names + ")");
    }
    (*handler)(*this, line);
    return 0;
  } catch (const DriverExpectFailure& e) {
    out_ << at << "expect failed: " << e.what() << std::endl;
    return 1;
  } catch (const DriverActionFailure& e) {
    out_ << at << e.what() << std::endl;
    return 1;
  } catch (const DriverError& e) {
    out_ << at << e.what() << std::endl;
    return 2;
  } catch (const std::exception& e) {
    // A handler that reached into the game and hit something unexpected: the line could not be carried out.
    out_ << at << e.what() << std::endl;
    return 2;
  }
}

int ScriptDriver::Run(std::istream& script) {
  std::string text;
  int number = 0;
  // Output is written in blocks, not line by line; it is flushed only when the next line is not already
  // read in, so whoever feeds the script through a pipe sees every answer before the driver waits.
  for (;;) {
    if (script.rdbuf()->in_avail() <= 0) out_.flush();
    if (!std::getline(script, text)) break;
    ++number;
    linesRun_ = number;
    if (int status = RunLine(text, number)) return status;
  }
  linesRun_ = number;
  return 0;
}

std::string ScriptDriver::Summary() const {
  return std::to_string(linesRun_) + (linesRun_ == 1 ? " line" : " lines") + ", all expectations held";
}
