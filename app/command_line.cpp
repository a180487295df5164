/*
 * Turns the words after the program name into a checked CommandLine, or into one line saying what
 * is wrong with them. WithScriptArgs can first put the options from a script's opening line in
 * front, and ParseCommandLine reads the merged list like any other. Parsing has two stages: a loop
 * collects flags and raw value strings, then numbers are converted and combinations checked, so
 * that a rule such as --seed needing --monkey does not depend on the order of the options. The ad
 * options stay strings in the CommandLine until ApplyAdFlags turns them into settings.
 */
#include "command_line.h"

#include <charconv>
#include <fstream>
#include <set>

#include "platform/services/ads/ad_fill.h"

namespace {

constexpr int kMaxFrames = 100000;

// The whole text must be the number: from_chars stops at the first foreign character, so "12x"
// leaves `end` short of the text's end and fails. Empty text, a leading space or plus sign and a
// value too large for an int fail too. `out` is written only on success.
bool ParseFrames(const std::string& text, int* out) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kMaxFrames) return false;
  *out = v;
  return true;
}

constexpr int kMaxMonkeyCount = 10000000;

// The upper limit comes before the lower one in the parameters. As the value is unsigned,
// from_chars takes no minus sign, so "-5" is an error instead of wrapping to a huge number.
bool ParseWhole(const std::string& text, uint64_t max, uint64_t min, uint64_t* out) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
  *out = v;
  return true;
}

// The words of an "#args:" line; double quotes keep spaces inside a word.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // `any` records that a word has begun even if it has no characters, so "" in quotes yields an
  // empty word while a run of spaces yields none. A quote may open in the middle of a word: a"b
  // c"d gives the one word ab cd.
  bool quoted = false, any = false;
  for (char ch : text) {
    if (ch == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += ch;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

bool TakesValue(const std::string& option) {
  return option != "--headless" && option != "--fresh" && option != "--help" && option != "-h";
}

}  // namespace

std::vector<std::string> WithScriptArgs(const std::vector<std::string>& args) {
  std::string script;
  // The loop runs to the end, so the last --script wins here; a --script without a following word
  // is left for ParseCommandLine to report.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--script") script = args[i + 1];
  // Standard input is not peeked at, since reading its first line here would take that line away
  // from the script.
  if (script.empty() || script == "-") return args;
  std::ifstream in(script);
  std::string first;
  if (!in || !std::getline(in, first)) return args;
  const std::string tag = "#args:";
  if (first.rfind(tag, 0) != 0) return args;
  // Holds every word of the command line. A script option found in it is left out below together
  // with its value; otherwise ParseCommandLine would reject the merged list as giving the option
  // twice.
  const std::set<std::string> given(args.begin(), args.end());
  const std::vector<std::string> words = SplitWords(first.substr(tag.size()));
  std::vector<std::string> merged;
  for (size_t i = 0; i < words.size(); ++i) {
    const bool valued = TakesValue(words[i]) && i + 1 < words.size();
    if (!given.count(words[i])) {
      merged.push_back(words[i]);
      if (valued) merged.push_back(words[i + 1]);
    }
    if (valued) ++i;
  }
  merged.insert(merged.end(), args.begin(), args.end());
  return merged;
}

std::string Usage() {
  return "usage: velvetine [--data-dir DIR] [--content-dir DIR] [--scene NAME] [--config-url URL] "
         "[--ca-file FILE] [--fresh] [--until-home]\n"
         "                 [--ads-fill NETWORK.KIND=ok|fail|failN,...] [--ads-latency S] "
         "[--ads-reward-seconds S]\n"
         "       velvetine --screenshot FILE --frames N [options]\n"
         "       velvetine --headless [--data-dir DIR] [--scene NAME] [--fresh] --script FILE|-\n"
         "       velvetine --headless --monkey N [--seed S] [--sessions K] [--data-dir DIR]\n"
         "       velvetine [--data-dir DIR] [--scene NAME] [--fresh] --script FILE|-   (the script in the "
         "window)\n"
         "       velvetine --gallery DIR [--content-dir DIR]\n"
         "       velvetine --help\n"
         "For local test servers only: --test-loopback-http lets plain http reach this machine.\n";
}

// Works on a local CommandLine and copies it to `out` only on success, so a failed parse leaves
// the caller's object as it was. `error` must not be null.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  std::set<std::string> seen;
  bool headless = false, help = false;
  std::string framesText, monkeyText, seedText, sessionsText;
  struct Valued {
    const char* name;
    std::string* target;
  };
  // Each entry points at the string that receives the option's value. Options that need a number
  // go to local strings first and are converted after the loop.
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
      {"--monkey", &monkeyText},
      {"--seed", &seedText},
      {"--sessions", &sessionsText},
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
    if (a == "--test-loopback-http") {
      cl.testLoopbackHttp = true;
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
    // A value may not start with two dashes, so "--scene --fresh" reports a missing value instead
    // of taking --fresh as the scene. A single "-" passes, which --script needs for standard
    // input.
    if (i + 1 >= args.size() || args[i + 1].empty() || (args[i + 1].rfind("--", 0) == 0)) {
      *error = a + " needs a value";
      return false;
    }
    *option->target = args[++i];
  }

  // Help returns before the numbers and combinations are checked: "--help --frames abc" succeeds,
  // but an unknown option has already failed in the loop.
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
  // A trial run: the settings filled here are dropped, and only the error for a malformed ad
  // option matters.
  AdFillSettings adFill;
  if (!ApplyAdFlags(cl, &adFill, error)) return false;
  if (!monkeyText.empty()) {
    uint64_t n = 0;
    if (!ParseWhole(monkeyText, kMaxMonkeyCount, 1, &n)) {
      *error = "--monkey needs a number of taps and drags from 1 to " + std::to_string(kMaxMonkeyCount) +
               ", got '" + monkeyText + "'";
      return false;
    }
    cl.monkeyActions = static_cast<int>(n);
  }
  if ((!seedText.empty() || !sessionsText.empty()) && monkeyText.empty()) {
    *error = "--seed and --sessions go with --monkey N";
    return false;
  }
  // Half the 64-bit range is the ceiling because session i plays seed S + i; with at most 10000000
  // sessions that sum cannot overflow.
  if (!seedText.empty() && !ParseWhole(seedText, UINT64_MAX / 2, 0, &cl.monkeySeed)) {
    *error = "--seed needs a whole number, got '" + seedText + "'";
    return false;
  }
  if (!sessionsText.empty()) {
    uint64_t n = 0;
    if (!ParseWhole(sessionsText, kMaxMonkeyCount, 1, &n)) {
      *error = "--sessions needs a number from 1 to " + std::to_string(kMaxMonkeyCount) + ", got '" +
               sessionsText + "'";
      return false;
    }
    cl.monkeySessions = static_cast<int>(n);
  }
  const bool monkey = cl.monkeyActions > 0;
  if (monkey && (!headless || !cl.script.empty())) {
    *error = "--monkey N needs --headless and no --script";
    return false;
  }
  const bool screenshot = !cl.screenshotPath.empty(), gallery = !cl.galleryDir.empty();
  // The bools add up as 0 or 1, so a sum above 1 means that at least two of these modes were asked
  // for.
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
  if (headless && !monkey && cl.script.empty()) {
    *error = "--headless needs --script FILE (or - for standard input)";
    return false;
  }
  if (!cl.script.empty() && (screenshot || gallery)) {
    *error =
        "--script cannot be combined with --screenshot or --gallery (the script has a screenshot command)";
    return false;
  }
  // Both or neither: the two sides differ exactly when one option came without the other, and
  // `screenshot` then tells which one is missing.
  if (screenshot != (cl.frames > 0)) {
    *error = screenshot ? "--screenshot needs --frames N" : "--frames needs --screenshot FILE";
    return false;
  }
  // At most one of the three is true after the check above, so the order of these tests does not
  // decide anything.
  cl.mode = headless     ? RunMode::Headless
            : screenshot ? RunMode::Screenshot
            : gallery    ? RunMode::Gallery
                         : RunMode::Window;
  *out = cl;
  return true;
}

// An option that was not given is skipped and leaves `settings` alone. The first failure stops the
// chain, so a bad latency can leave the fill option already applied.
bool ApplyAdFlags(const CommandLine& cl, AdFillSettings* settings, std::string* error) {
  return (cl.adsFill.empty() || ApplyAdFillFlag(cl.adsFill, settings, error)) &&
         (cl.adsLatency.empty() || ApplyAdLatencyFlag(cl.adsLatency, settings, error)) &&
         (cl.adsRewardSeconds.empty() || ApplyAdRewardSecondsFlag(cl.adsRewardSeconds, settings, error));
}
