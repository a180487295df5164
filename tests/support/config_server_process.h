// Runs the local configuration server (velvetine-config-server) as a child process for one test.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "support/tls_fixture.h"

// One running server. Start-up failures are reported as a test failure and leave Running() false;
// the destructor stops the server.
class ConfigServerProcess {
 public:
  // Starts the server with `args` after the program name, exactly as given (no shell), and waits up to
  // 10 s for its "listening <port>" line.
  explicit ConfigServerProcess(std::vector<std::string> args);
  // Starts it over HTTPS on 127.0.0.1 with `ca`'s 127.0.0.1 certificate, serving `documentFile` in `mode`
  // ("ok", "http-error", "delay", "truncated", "invalid-json", "huge", "wrong-types"); `extraArgs` follow.
  ConfigServerProcess(const TestCa& ca, const std::string& documentFile, const std::string& mode = "ok",
                      std::vector<std::string> extraArgs = {});
  // Stops the server if it still runs.
  ~ConfigServerProcess();

  ConfigServerProcess(const ConfigServerProcess&) = delete;
  ConfigServerProcess& operator=(const ConfigServerProcess&) = delete;

  // True from the "listening" line until Stop().
  bool Running() const { return pid_ > 0 && port_ > 0; }
  // The port the server listens on; 0 when it did not start.
  int Port() const { return port_; }
  // "https://127.0.0.1:<port>" ("http://" with --plain-http, the --host given in place of 127.0.0.1).
  std::string BaseUrl() const;
  // The configuration endpoint: BaseUrl() + "/appLumora/android".
  std::string Url() const;
  // Why the server did not start; empty when it did.
  const std::string& Error() const { return error_; }

  // Sends SIGTERM (SIGKILL after 5 s) and reaps the process; returns its exit status, 128 + signal
  // number when a signal ended it, or -1 when no process was running.
  int Stop();

 private:
  void Start(std::vector<std::string> args);
  void Fail(const std::string& why);

  pid_t pid_ = -1;
  int port_ = 0;
  int stdoutFd_ = -1;  // the server's standard output: the "listening" line arrives here
  int stdinFd_ = -1;   // held open; the server (--watch-stdin) stops by itself if this process dies
  std::string scheme_ = "https";
  std::string host_ = "127.0.0.1";
  std::string error_;
};

// What a test suite serves: a temporary folder holding a test certificate authority and a configuration
// document; the folder goes when the object does.
struct ServedConfig {
  ServedConfig(const std::string& name, const std::string& documentText);
  ~ServedConfig();
  ServedConfig(const ServedConfig&) = delete;
  ServedConfig& operator=(const ServedConfig&) = delete;

  std::string dir;       // testing::TempDir() + name + "_" + process id
  TestCa ca;             // in dir + "/tls"
  std::string document;  // dir + "/remote_config.json"
};
