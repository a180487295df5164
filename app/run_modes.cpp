#include "run_modes.h"

#include <fstream>
#include <iostream>

#include "launch.h"
#include "platform/backend/sdl/sdl_app.h"

namespace {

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
  int status = app.RunScript(*script, std::cout, launch.LogStart());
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
  WindowOptions window;
  window.screenshotPath = options.screenshotPath;
  window.frames = options.frames;
  // The window backend logs (to standard error too) why a window run failed.
  int status = RunWindowed(window);
  launch.Shutdown();
  return status;
}
