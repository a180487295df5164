/*
 * Plays the monkey sessions one after another in a single process, each with its own Launch over
 * the same data folder. Each session's report is printed as it ends and added to the totals for
 * the closing summary. A broken invariant is counted and the next session still runs, but a failed
 * start ends the whole run.
 */
#include "monkey_mode.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "launch.h"
#include "monkey_invariants.h"
#include "platform/backend/headless/monkey.h"
#include "platform/log/log.h"

namespace {

// Sessions never reach out: the configuration comes from a closed port on this machine unless the command
// line names a server, so each first launch goes on with the bundled settings.
constexpr const char* kNoConfigServer = "https://127.0.0.1:9/appLumora/android";

}  // namespace

int RunMonkey(const CommandLine& options) {
  std::string dataDir = options.dataDir;
  const bool ownFolder = dataDir.empty();
  if (ownFolder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velvetine-monkey-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the pattern is copied to dataDir
    // only afterwards.
    if (!mkdtemp(pattern.data())) {
      std::cerr << "velvetine: cannot make a data folder for the monkey sessions\n";
      return 2;
    }
    dataDir = pattern;
  }
  int failed = 0;
  std::set<std::string> touched;
  std::map<std::string, int> screenSessions;  // screen -> sessions that had it on show
  int64_t frames = 0;
  for (int s = 0; s < options.monkeySessions; ++s) {
    CommandLine one = options;
    one.dataDir = dataDir;
    // Makes Launch::Start remove the game files the session before left in the shared folder.
    one.fresh = true;
    if (one.configUrl.empty()) one.configUrl = kNoConfigServer;
    // A base seed of 7 with three sessions plays 7, 8 and 9.
    const uint64_t seed = options.monkeySeed + static_cast<uint64_t>(s);
    Launch launch(one);
    std::string error;
    if (!launch.Start(&error)) {
      std::cerr << "velvetine: " << error << std::endl;
      return 2;
    }
    // Made anew for each session, since the wallets and items remembered from one game mean
    // nothing in the next.
    GameInvariants game;
    MonkeyOptions monkeyOptions;
    monkeyOptions.actions = options.monkeyActions;
    monkeyOptions.seed = seed;
    monkeyOptions.logSince = launch.LogStart();
    monkeyOptions.device = launch.Headless().device;
    monkeyOptions.check = [&game] { return game.Check(); };
    const MonkeyReport report = Monkey(monkeyOptions).Run();
    // Ends this run's services before the next Launch installs its own; the destructor's later
    // call then finds nothing to do.
    launch.Shutdown();
    frames += report.frames;
    touched.insert(report.touched.begin(), report.touched.end());
    // Adds one per screen however many actions it saw, so the summary counts sessions.
    for (const auto& [screen, actions] : report.screens) ++screenSessions[screen];
    std::cout << "seed " << seed << ": " << (report.ok ? "ok" : "FAILED: " + report.failure) << " ("
              << report.actions << " actions, " << report.frames << " frames, " << report.touched.size()
              << " controls, " << report.screens.size() << " screens)" << std::endl;
    if (!report.ok) ++failed;
  }
  std::cout << options.monkeySessions << " sessions, " << failed << " failed, " << frames << " frames, "
            << touched.size() << " different controls touched" << std::endl;
  std::cout << "screens reached (sessions):";
  for (const auto& [screen, sessions] : screenSessions) std::cout << " " << screen << " " << sessions;
  std::cout << std::endl;
  if (ownFolder) {
    // With an error code, a folder that cannot be removed neither throws nor changes the exit
    // status.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return failed ? 1 : 0;
}
