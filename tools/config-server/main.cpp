// velvetine-config-server: the game's configuration endpoint on this machine, for development and tests.
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "config_server.h"
#include "server_options.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ServerOptions> options = ParseServerOptions(argc, argv, error);
  if (!options) {
    if (error.empty()) {
      std::fputs(ServerUsage(), stdout);
      return 0;
    }
    std::fprintf(stderr, "velvetine-config-server: %s\n%s", error.c_str(), ServerUsage());
    return 2;
  }

  // A client that hangs up mid-answer (the truncated and huge modes invite it) must not kill the server.
  std::signal(SIGPIPE, SIG_IGN);
  // Stop signals are taken by one watcher thread; blocking them first keeps every later thread out of it.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ConfigServer server(*options);
  const int port = server.Bind(error);
  if (port < 0) {
    std::fprintf(stderr, "velvetine-config-server: %s\n", error.c_str());
    return 1;
  }

  std::atomic<bool> finished{false};
  const bool watchStdin = options->watchStdin;
  std::thread signalWatcher([&] {
    bool stopRequested = false;
    bool stdinOpen = watchStdin;
    const timespec tick{0, 100'000'000};
    const timespec noWait{0, 0};
    while (!finished) {
      if (stdinOpen) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 100) > 0) {
          char scratch[256];
          if (read(STDIN_FILENO, scratch, sizeof scratch) <= 0) {
            std::fprintf(stderr, "velvetine-config-server: standard input closed, stopping\n");
            stdinOpen = false;
            stopRequested = true;
          }
        }
      }
      if (sigtimedwait(&stopSignals, nullptr, stdinOpen ? &noWait : &tick) > 0) stopRequested = true;
      // Repeated until Run() returns, in case the signal came before the server started listening.
      if (stopRequested) server.Stop();
    }
  });

  std::fprintf(stderr, "velvetine-config-server: serving %s on %s port %d, mode %s\n",
               options->documentFile.c_str(), options->host.c_str(), port, ServeModeName(options->mode));
  std::printf("listening %d\n", port);
  std::fflush(stdout);

  const bool ran = server.Run();
  finished = true;
  signalWatcher.join();
  std::fprintf(stderr, "velvetine-config-server: stopped\n");
  return ran ? 0 : 1;
}
