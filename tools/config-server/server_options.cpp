/*
 * Turns the command line into a ServerOptions, or into nothing plus an error text. Flags that
 * stand alone are handled before the check that a value follows; the other options take two
 * arguments each. Rules that depend on several options run after the loop, so the order of
 * arguments does not matter. One table of mode words serves both parsing and printing.
 */
#include "server_options.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// A new ServeMode needs a row here and a larger array size; without one it cannot be chosen by
// --mode and prints as "?".
constexpr std::array<std::pair<ServeMode, const char*>, 7> kModeNames = {{
    {ServeMode::kOk, "ok"},
    {ServeMode::kHttpError, "http-error"},
    {ServeMode::kDelay, "delay"},
    {ServeMode::kTruncated, "truncated"},
    {ServeMode::kInvalidJson, "invalid-json"},
    {ServeMode::kHuge, "huge"},
    {ServeMode::kWrongTypes, "wrong-types"},
}};

std::optional<ServeMode> ModeFromName(std::string_view name) {
  for (const auto& [mode, word] : kModeNames) {
    if (name == word) return mode;
  }
  return std::nullopt;
}

// Leaves port untouched on failure. The end check rejects "80x", and the empty check is needed
// because strtol turns "" into 0, which would pass as a request for a free port.
bool ParsePort(const std::string& text, int& port) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so a stale value would reject a good
  // number.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || errno != 0 || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

bool ParseSeconds(const std::string& text, double& seconds) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also accepts "nan" and "inf". NaN fails both range comparisons, so only isfinite keeps
  // it out. Fractions such as "0.5" are fine.
  if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 3600) {
    return false;
  }
  seconds = value;
  return true;
}

}  // namespace

const char* ServerUsage() {
  return "usage: velvetine-config-server --cert FILE --key FILE --document FILE [--host 127.0.0.1]\n"
         "         [--port N (0 = a free port)] [--mode ok|http-error|delay|truncated|invalid-json|huge|"
         "wrong-types]\n"
         "         [--delay SECONDS (default 15)] [--pictures DIR] [--plain-http] [--watch-stdin]\n"
         "Serves GET /appLumora/android with the document (read again for every request),\n"
         "GET /pictures/<name>.png from DIR, and stops on SIGTERM, SIGINT, GET /quit from loopback or,\n"
         "with --watch-stdin, at the end of standard input.\n"
         "Prints 'listening <port>' on stdout once ready.\n";
}

const char* ServeModeName(ServeMode mode) {
  for (const auto& [candidate, word] : kModeNames) {
    if (candidate == mode) return word;
  }
  return "?";
}

std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error) {
  ServerOptions options;
  error.clear();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return std::nullopt;  // empty error: the caller prints the usage
    if (arg == "--plain-http") {
      options.plainHttp = true;
      continue;
    }
    if (arg == "--watch-stdin") {
      options.watchStdin = true;
      continue;
    }
    // An unknown word in last place ends up here, hence the double wording; the same word with
    // something after it reaches "unknown option" below.
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value (or is not an option)";
      return std::nullopt;
    }
    // Advancing i here makes the loop skip the value. A repeated option simply overwrites the
    // earlier one.
    const std::string value = argv[++i];
    if (arg == "--cert") {
      options.certFile = value;
    } else if (arg == "--key") {
      options.keyFile = value;
    } else if (arg == "--document") {
      options.documentFile = value;
    } else if (arg == "--pictures") {
      options.picturesDir = value;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--port") {
      if (!ParsePort(value, options.port)) {
        error = "--port wants a number from 0 to 65535, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--delay") {
      if (!ParseSeconds(value, options.delaySeconds)) {
        error = "--delay wants seconds from 0 to 3600, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--mode") {
      const std::optional<ServeMode> mode = ModeFromName(value);
      if (!mode) {
        error = "unknown --mode '" + value + "'";
        return std::nullopt;
      }
      options.mode = *mode;
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  if (options.documentFile.empty()) {
    error = "--document FILE is required";
    return std::nullopt;
  }
  // Checks only that both names were given; the files themselves are first opened when the server
  // is constructed.
  if (!options.plainHttp && (options.certFile.empty() || options.keyFile.empty())) {
    error = "--cert FILE and --key FILE are required (or --plain-http)";
    return std::nullopt;
  }
  return options;
}
