#include "run_modes.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include "data_dir.h"
#include "launch.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/backend/sdl/icons/doll_portraits.h"
#include "platform/backend/sdl/icons/icon_baker.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/world/world_renderer.h"
#include "platform/log/log.h"
#include "platform/web/web.h"

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are set up, before main: the start of the run as the player sees it.
const Clock::time_point kProcessStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bakes the item icons into the data folder's icon cache; the milliseconds it took.
double BakeIcons(const std::string& dataDir) {
  if (dataDir.empty()) {
    Log::Write("Item icons are not baked: the data folder is not available");
    return 0;
  }
  const Clock::time_point start = Clock::now();
  BakeItemIcons(dataDir + "/icons");
  return MillisecondsSince(start);
}

int StartFailed(const std::string& error) {
  std::cerr << "velvetine: " << error << std::endl;
  return 2;
}

}  // namespace

int RunHeadless(const CommandLine& options) {
  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) return StartFailed("cannot read the script " + options.script);
    script = &file;
  }
  Launch launch(options);
  std::string error;
  if (!launch.Start(&error)) return StartFailed(error);
  HeadlessApp app(launch.Headless());
  int status = app.RunScript(*script, std::cout, launch.LogStart(), /*summary=*/true);
  std::cout.flush();
  launch.Shutdown();
  return status;
}

int RunWindow(const CommandLine& options) {
  if (!DisplayAvailable())
    return StartFailed(
        "no display to open a window on (DISPLAY / WAYLAND_DISPLAY are not set); "
        "without a window: velvetine --headless --script FILE");
  Launch launch(options);
  std::string error;
  if (!launch.Start(&error)) return StartFailed(error);
  // The folder Launch::Start has just prepared (the same answer for the same request).
  const std::string dataDir = PrepareDataDir(options.dataDir, &error);
  WindowOptions window;
  window.screenshotPath = options.screenshotPath;
  window.frames = options.frames;
  auto world = std::make_unique<WorldRenderer>();
  double iconMs = 0;
  window.onGlReady = [&] {
    std::string glError;
    if (!world->Initialize(&glError)) {
      Log::Write("The doll cannot be drawn: " + glError);
      return false;
    }
    iconMs = BakeIcons(dataDir);
    BakeDollPortraits();
    return true;
  };
  window.drawWorld = [&](int width, int height) { world->Draw(width, height); };
  window.onFirstFrame = [&] {
    Log::Write("Start-up to first frame: " + std::to_string(int(MillisecondsSince(kProcessStart) + 0.5)) +
               " ms (icons " + std::to_string(int(iconMs + 0.5)) + " ms)");
  };
  window.onGlClosing = [&] { world->Release(); };
  // A script plays in the window with the headless driver's virtual time, frame for frame.
  std::ifstream scriptFile;
  std::istream* script = &std::cin;
  if (!options.script.empty()) {
    if (options.script != "-") {
      scriptFile.open(options.script);
      if (!scriptFile) {
        launch.Shutdown();
        return StartFailed("cannot read the script " + options.script);
      }
      script = &scriptFile;
    }
    window.script = [&](const WindowFrames& frames) {
      DriverOptions driverOptions;
      driverOptions.device = launch.Headless().device;
      driverOptions.logSince = launch.LogStart();
      driverOptions.frameSeconds = HeadlessApp::kFrameSeconds;
      driverOptions.step = [&frames](float seconds) {
        FinishDownloads(Web::Current());
        frames.step(seconds);
      };
      driverOptions.screenshot = frames.screenshot;
      ScriptDriver driver(std::cout, driverOptions);
      const int status = driver.Run(*script);
      if (status == 0) std::cout << driver.Summary() << std::endl;
      std::cout.flush();
      return status;
    };
  }
  // The window backend logs (to standard error too) why a window run failed.
  int status = RunWindowed(window);
  launch.Shutdown();
  return status;
}
