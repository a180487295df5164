// What the game's pictures cost, each next to its floor in the same run (run under xvfb-run): the dressed
// frame, putting an item on, start-up and peak memory (see each benchmark file).
#include <benchmark/benchmark.h>

#include "dressed_frame.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench::CloseScene();
  benchmark::Shutdown();
  return 0;
}
