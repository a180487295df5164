// The game's command line, parsed strictly: an unknown option, a missing or malformed value, an option
// given twice or options that do not go together are errors (the caller prints the reason and the usage,
// and exits with status 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RunMode {
  Window,      // the game in a window
  Screenshot,  // a window for --frames frames, the last written as a PNG file
  Headless,    // the automation driver, no window
  Gallery,     // pictures of the doll and the wardrobe written into --gallery DIR
  Help,        // --help
};

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::string dataDir;     // --data-dir; empty: the user's data folder
  std::string contentDir;  // --content-dir; empty: next to the executable, else the build's content folder
  std::string scene;       // --scene; empty: the first scene
  std::string configUrl;   // --config-url; empty: from the settings
  std::string caFile;      // --ca-file; empty: the system's certificate store
  bool fresh = false;      // --fresh: start without the saved preferences and log
  std::string screenshotPath;  // --screenshot
  int frames = 0;              // --frames
  std::string script;  // --script (a file, or "-" for standard input); without --headless, in the window
  std::string galleryDir;  // --gallery (the folder the pictures go to)
  // How the simulated ad networks fill, over content/settings.json (platform/services/ads/ad_fill.h):
  std::string adsFill;           // --ads-fill NETWORK.KIND=ok|fail|failN[,...]
  std::string adsLatency;        // --ads-latency SECONDS, every load
  std::string adsRewardSeconds;  // --ads-reward-seconds SECONDS, a rewarded video's countdown
  bool testLoopbackHttp =
      false;                // --test-loopback-http: plain http to this machine (local test servers only)
  int monkeyActions = 0;    // --monkey N: N random taps and drags instead of a script (with --headless)
  uint64_t monkeySeed = 1;  // --seed S: the first session's seed (session i plays seed S + i)
  int monkeySessions = 1;   // --sessions K: K sessions one after the other, each a fresh first launch
  bool untilHome = false;      // --until-home: close once the home screen is up (start-up timing)
};

// Parses the arguments after the program name; false with a one-line `error` when they are not valid.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error);
struct AdFillSettings;
// Applies the --ads-* options to `settings`; false with a one-line `error` for a malformed one.
bool ApplyAdFlags(const CommandLine& cl, AdFillSettings* settings, std::string* error);
// The arguments with those of the script's first line "#args: ..." (when --script names a file that has
// one) put in front; an option that the command line gives itself keeps the command line's value.
std::vector<std::string> WithScriptArgs(const std::vector<std::string>& args);
// The usage text, several lines ending in a newline.
std::string Usage();
