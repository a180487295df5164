#include "child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

namespace {

// The child's own high-water mark of resident memory (VmHWM), or 0 once it has gone. `wait4`'s figure
// cannot be used: a child spawned through vfork starts its account with the spawner's high-water mark,
// so after the in-process rendering benchmarks every child would report this process's peak.
double HighWaterMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Reads the child's high-water mark every few milliseconds until stopped, keeping the highest.
class HighWaterWatch {
 public:
  explicit HighWaterWatch(pid_t pid)
      : thread_([this, pid] {
          while (!stop_) {
            peak_ = std::max(peak_.load(), HighWaterMiB(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  // Stopped before the child is reaped, so the last read still sees it.
  double Stop() {
    stop_ = true;
    thread_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<double> peak_{0};
  std::thread thread_;
};

}  // namespace

RunResult Run(const std::vector<std::string>& args, const std::string& mark, bool stopAtMark) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  RunResult result;
  auto since = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  };
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  close(out[1]);
  if (spawned) {
    HighWaterWatch watch(pid);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (result.markMs < 0 && !mark.empty() && line == mark) {
        result.markMs = since(start);
        if (stopAtMark) kill(pid, SIGTERM);
      }
      line.clear();
    }
    // Its output closed: the child is exiting (or has exited, a zombie the watch no longer reads).
    siginfo_t info{};
    waitid(P_PID, pid, &info, WEXITED | WNOWAIT);
    result.peakRssMiB = watch.Stop();
    int status = 0;
    waitpid(pid, &status, 0);
    result.wallMs = since(start);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(out[0]);
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

RunResult RunFloor() {
  return Run({VELVETINE_FLOOR_BINARY}, kFirstFrameShown);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double LoggedMs(const fs::path& log, const std::string& what) {
  std::ifstream in(log);
  std::string line;
  const std::regex pattern(what + R"(: (\d+) ms)");
  std::smatch m;
  double found = -1;
  while (std::getline(in, line))
    if (std::regex_search(line, m, pattern)) found = std::stod(m[1]);
  return found;
}

fs::path BenchDir(const char* name) {
  return fs::temp_directory_path() /
         (std::string("velvetine-bench-") + name + "-" + std::to_string(getpid()));
}

std::vector<std::string> GameArgs(const fs::path& dir) {
  // VELVETINE_BENCH_GAME times another build of the game (an older one, to compare) against the same floor.
  const char* other = std::getenv("VELVETINE_BENCH_GAME");
  const std::string game = other && *other ? other : VELVETINE_BINARY;
  return {game, "--data-dir", dir.string(), "--config-url", "https://127.0.0.1:9/config.json"};
}

void ReportRuns(benchmark::State& state, const std::vector<RunResult>& runs, double loggedMs) {
  double rss = 0;
  for (const RunResult& r : runs) rss = std::max(rss, r.peakRssMiB);
  state.counters["peak_rss_mib"] = rss;
  if (loggedMs >= 0) state.counters["logged_ms"] = loggedMs;
}

}  // namespace bench
