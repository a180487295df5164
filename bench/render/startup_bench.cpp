// Start-up: the game binary from launch to the presented frame of its interactive home screen (a later
// launch), and to its first presented frame on a first launch, each run paired with a run of
// bench_floor_window, the least program that opens the same kind of window and presents one cleared frame
// (timed to that frame); the median ratio of the pairs, and peak resident memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Each iteration runs the floor program and then the game, so both meet the same load on the machine;
// the iteration's time is the game's, and the counters give the medians of the floor's times, of the
// game's times to its exit, and of the ratios of each pair.
struct PairedRuns {
  std::vector<RunResult> game;
  std::vector<double> floorMs, exitMs, ratios;

  bool Add(benchmark::State& state, const RunResult& floor, const RunResult& run) {
    if (floor.status != 0 || floor.markMs < 0) {
      state.SkipWithError("the floor program did not show its frame (no display? run under xvfb-run)");
      return false;
    }
    game.push_back(run);
    floorMs.push_back(floor.markMs);
    exitMs.push_back(run.wallMs);
    ratios.push_back(run.markMs / floor.markMs);
    state.SetIterationTime(run.markMs / 1000.0);
    return true;
  }
  void Report(benchmark::State& state, double loggedMs) const {
    ReportRuns(state, game, loggedMs);
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["to_exit_ms"] = Median(exitMs);
    state.counters["ratio_to_floor"] = Median(ratios);
  }
};

void BM_StartUpFloorWindow(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<RunResult> runs;
  for (auto _ : state) {
    runs.push_back(RunFloor());
    if (runs.back().status != 0 || runs.back().markMs < 0) {
      state.SkipWithError("the floor program did not run (no display? run under xvfb-run)");
      break;
    }
    state.SetIterationTime(runs.back().markMs / 1000.0);
  }
  ReportRuns(state, runs, -1);
}

// A later launch: the icons and everything else the first launch kept are there; timed from the launch to
// the presented frame that shows the home screen, which from that frame on takes the player's taps (the
// start-up sequence has ended). The game closes after it; its time to exit is a counter.
void BM_StartUpLaterLaunchToHome(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("later");
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::vector<std::string> args = GameArgs(dir);
  args.push_back("--until-home");
  // The first launch, not timed: it fills the caches a later launch finds.
  if (Run(args).status != 0) state.SkipWithError("the game did not reach its home screen");
  PairedRuns pairs;
  for (auto _ : state) {
    const RunResult floor = RunFloor();
    const RunResult run = Run(args, kHomeScreenShown);
    if (run.status != 0 || run.markMs < 0) {
      state.SkipWithError("the game did not reach its home screen");
      break;
    }
    if (!pairs.Add(state, floor, run)) break;
  }
  pairs.Report(state, LoggedMs(dir / "velvetine.log", "Start-up to home screen"));
  fs::remove_all(dir, ec);
}

// A first launch (nothing saved, nothing cached): timed from the launch to its first presented frame, the
// splash; the game is then asked to close, its icons half made.
void BM_StartUpFirstLaunchToSplash(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("first");
  std::error_code ec;
  PairedRuns pairs;
  double logged = -1;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir, ec);
    state.ResumeTiming();
    std::vector<std::string> args = GameArgs(dir);
    args.push_back("--until-home");
    const RunResult floor = RunFloor();
    const RunResult run = Run(args, kFirstFrameShown, /*stopAtMark=*/true);
    if (run.status != 0 || run.markMs < 0) {
      state.SkipWithError("the game did not draw its first frame");
      break;
    }
    if (!pairs.Add(state, floor, run)) break;
    logged = LoggedMs(dir / "velvetine.log", "Start-up to first frame");
  }
  pairs.Report(state, logged);
  fs::remove_all(dir, ec);
}

BENCHMARK(BM_StartUpFloorWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpLaterLaunchToHome)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFirstLaunchToSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
