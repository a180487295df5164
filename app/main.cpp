// Velvetine: reads the command line and runs the game in the way it asks for.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "gallery.h"
#include "monkey_mode.h"
#include "run_modes.h"

int main(int argc, char** argv) {
  // A script's own first line "#args: ..." applies as the scenarios are written.
  std::vector<std::string> args = WithScriptArgs(std::vector<std::string>(argv + 1, argv + argc));
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(args, &options, &error)) {
    std::cerr << "velvetine: " << error << "\n" << Usage();
    return 2;
  }
  switch (options.mode) {
    case RunMode::Help:
      std::cout << Usage();
      return 0;
    case RunMode::Gallery:
      return RunGallery(options);
    case RunMode::Headless:
      return options.monkeyActions > 0 ? RunMonkey(options) : RunHeadless(options);
    case RunMode::Window:
    case RunMode::Screenshot:
      return RunWindow(options);
  }
  return 2;
}
