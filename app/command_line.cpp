#include "command_line.h"

#include <charconv>
#include <set>

#include "platform/services/ads/ad_fill.h"

namespace {

constexpr int kMaxFrames = 100000;

bool ParseFrames(const std::string& text, int* out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kMaxFrames) return false;
  *out = v;
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: velvetine [--data-dir DIR] [--content-dir DIR] [--scene NAME] [--config-url URL] "
         "[--ca-file FILE] [--fresh] [--until-home]\n"
         "                 [--ads-fill NETWORK.KIND=ok|fail|failN,...] [--ads-latency S] "
         "[--ads-reward-seconds S]\n"
         "       velvetine --screenshot FILE --frames N [options]\n"
         "       velvetine --headless [--data-dir DIR] [--scene NAME] [--fresh] --script FILE|-\n"
         "       velvetine --gallery DIR [--content-dir DIR]\n"
         "       velvetine --help\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  std::set<std::string> seen;
  bool headless = false, help = false;
  std::string framesText;
  struct Valued {
    const char* name;
    std::string* target;
  };
  const Valued valued[] = {
      {"--data-dir", &cl.dataDir},
      {"--content-dir", &cl.contentDir},
      {"--scene", &cl.scene},
      {"--config-url", &cl.configUrl},
      {"--ca-file", &cl.caFile},
      {"--screenshot", &cl.screenshotPath},
      {"--frames", &framesText},
      {"--script", &cl.script},
      {"--gallery", &cl.galleryDir},
      {"--ads-fill", &cl.adsFill},
      {"--ads-latency", &cl.adsLatency},
      {"--ads-reward-seconds", &cl.adsRewardSeconds},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("-", 0) != 0 || a == "-") {
      *error = "unexpected argument '" + a + "'";
      return false;
    }
    if (!seen.insert(a).second) {
      *error = a + " is given twice";
      return false;
    }
    if (a == "--headless") {
      headless = true;
      continue;
    }
    if (a == "--fresh") {
      cl.fresh = true;
      continue;
    }
    if (a == "--until-home") {
      cl.untilHome = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      help = true;
      continue;
    }
    const Valued* option = nullptr;
    for (const Valued& v : valued)
      if (a == v.name) option = &v;
    if (!option) {
      *error = "unknown option '" + a + "'";
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty() || (args[i + 1].rfind("--", 0) == 0)) {
      *error = a + " needs a value";
      return false;
    }
    *option->target = args[++i];
  }

  if (help) {
    cl.mode = RunMode::Help;
    *out = cl;
    return true;
  }
  if (!framesText.empty() && !ParseFrames(framesText, &cl.frames)) {
    *error = "--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) + ", got '" +
             framesText + "'";
    return false;
  }
  AdFillSettings adFill;
  if (!ApplyAdFlags(cl, &adFill, error)) return false;
  const bool screenshot = !cl.screenshotPath.empty(), gallery = !cl.galleryDir.empty();
  if (headless + screenshot + gallery > 1) {
    *error = "--headless, --screenshot and --gallery cannot be combined";
    return false;
  }
  // The gallery draws the bundled dress-up scene offline with nothing saved: only the content folder counts.
  if (gallery) {
    for (const char* other : {"--data-dir", "--scene", "--config-url", "--ca-file", "--fresh", "--frames",
                              "--ads-fill", "--ads-latency", "--ads-reward-seconds"})
      if (seen.count(other)) {
        *error = std::string("--gallery DIR takes only --content-dir, not ") + other;
        return false;
      }
  }
  if (cl.untilHome && (headless || gallery)) {
    *error = "--until-home is for the window only";
    return false;
  }
  if (headless != !cl.script.empty()) {
    *error =
        headless ? "--headless needs --script FILE (or - for standard input)" : "--script needs --headless";
    return false;
  }
  if (screenshot != (cl.frames > 0)) {
    *error = screenshot ? "--screenshot needs --frames N" : "--frames needs --screenshot FILE";
    return false;
  }
  cl.mode = headless     ? RunMode::Headless
            : screenshot ? RunMode::Screenshot
            : gallery    ? RunMode::Gallery
                         : RunMode::Window;
  *out = cl;
  return true;
}

bool ApplyAdFlags(const CommandLine& cl, AdFillSettings* settings, std::string* error) {
  return (cl.adsFill.empty() || ApplyAdFillFlag(cl.adsFill, settings, error)) &&
         (cl.adsLatency.empty() || ApplyAdLatencyFlag(cl.adsLatency, settings, error)) &&
         (cl.adsRewardSeconds.empty() || ApplyAdRewardSecondsFlag(cl.adsRewardSeconds, settings, error));
}
