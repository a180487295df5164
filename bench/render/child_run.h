// Running the game binary and the floor program as child processes, for the start-up and memory
// benchmarks: their times to a line they print, to their exit, and their peak resident memory.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct RunResult {
  double wallMs = 0;   // spawn to exit
  double markMs = -1;  // spawn to the line `mark` on its standard output, -1 without one
  double peakRssMiB = 0;
  int status = -1;
};

// What the programs print once the frame they wait for has been presented.
constexpr const char* kFirstFrameShown = "First frame shown";
constexpr const char* kHomeScreenShown = "Home screen shown";

// Runs `args` to its end: wall time from spawn to exit, from spawn to the first line reading `mark` on
// its standard output, and its peak resident memory. With `stopAtMark`, the program is asked to close
// (SIGTERM, as a window manager would) once the mark is seen.
RunResult Run(const std::vector<std::string>& args, const std::string& mark = "", bool stopAtMark = false);

// The floor program to its presented frame: the time the start-up ratios divide by.
RunResult RunFloor();

double Median(std::vector<double> values);

// The game's own figure from its log ("Start-up to home screen: N ms"), or -1.
double LoggedMs(const std::filesystem::path& log, const std::string& what);

// A data folder of this benchmark run's own.
std::filesystem::path BenchDir(const char* name);

// The game's arguments for `dir`. The configuration host is a closed local port: the download fails at
// once and the game goes on offline, as it does without a network, and nothing outside is contacted.
std::vector<std::string> GameArgs(const std::filesystem::path& dir);

// The highest peak of `runs` and the game's logged figure as counters.
void ReportRuns(benchmark::State& state, const std::vector<RunResult>& runs, double loggedMs);

}  // namespace bench
