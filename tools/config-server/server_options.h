// Command line of the local configuration server.
#pragma once

#include <optional>
#include <string>

// How the server answers a request for the configuration document; each one stands for a way a real
// endpoint can fail the game.
enum class ServeMode {
  kOk,           // 200 with the document file's bytes
  kHttpError,    // 503
  kDelay,        // the document, after a wait of `delaySeconds`
  kTruncated,    // the first half of the document, then the connection closes short of its Content-Length
  kInvalidJson,  // 200 with a body that is not JSON
  kHuge,         // 200 with a valid document larger than 1 MiB
  kWrongTypes,   // 200 with JSON whose `data` is an object and whose entries hold numbers for strings
};

// Everything the command line sets.
struct ServerOptions {
  std::string certFile;
  std::string keyFile;
  std::string documentFile;
  std::string picturesDir;  // empty: no /pictures/ route
  std::string host = "127.0.0.1";
  int port = 0;  // 0 picks a free port
  ServeMode mode = ServeMode::kOk;
  double delaySeconds = 15;
  bool plainHttp = false;
  bool watchStdin = false;  // stop when standard input reaches its end (the parent that holds it is gone)
};

// The usage text printed for --help and after a wrong argument.
const char* ServerUsage();

// Parses argv; on a wrong or missing argument returns nothing and sets `error` to what to fix.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);

// The command-line word of a mode ("ok", "http-error", ...).
const char* ServeModeName(ServeMode mode);
