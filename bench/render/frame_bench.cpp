// The dressed frame: one frame of the dress-up scene at 540x960 (engine step, the doll in a full outfit on
// the play panel with its interface, presented), beside the same scene drawn with flat colours and no
// multisampling (what the rasteriser itself needs for this geometry), and beside a frame that only clears
// and presents. Wall time per frame, and CPU time of the whole process (the software rasteriser's threads
// included). Variants with multisampling and without back-face culling show what each costs.
// Set VELVETINE_BENCH_SHOTS=DIR to keep a PNG of each dressed variant, to compare what they look like.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>

#include "dressed_frame.h"

namespace bench {
namespace {

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Dressed(benchmark::State& state, const Look& look) {
  // Pictures to compare are taken from a freshly loaded scene, so the doll stands in the same pose in each.
  const char* shots = std::getenv("VELVETINE_BENCH_SHOTS");
  DressedFrame* frame = Scene(state, look.samples, shots && *look.shot);
  if (!frame) return;
  frame->Use(look);
  if (shots && *look.shot) frame->Shoot((fs::path(shots) / look.shot).string());
  // The thread that draws also shades the vertices and sets up and bins every triangle for the rasteriser's
  // threads, so its own CPU time bounds the frame's wall time from below however many cores are free.
  const double threadStart = ThreadCpuMs();
  for (auto _ : state) frame->Step();
  state.counters["draw_thread_ms"] =
      benchmark::Counter((ThreadCpuMs() - threadStart) / double(state.iterations()));
  state.counters["samples"] = frame->Samples();
  state.counters["mesh_draws"] = frame->World().LastStats().opaque + frame->World().LastStats().transparent;
  state.counters["triangles"] = frame->World().LastStats().triangles;
  state.counters["vertices"] = frame->World().LastStats().vertices;
  state.counters["ui_draw_calls"] = frame->Ui().DrawCalls();
  state.counters["peak_rss_mib"] = PeakRssMiB();
}

// The game as it draws on this machine (multisampling only on a GPU, closed surfaces culled, toon look).
void BM_DressedFrame(benchmark::State& state) {
  Dressed(state, {SdlWindow::kAutoSamples, GlShading::Toon, true, "dressed.png"});
}
// Its floor: the same scene and geometry in flat colours, without multisampling.
void BM_DressedFrameFlatFloor(benchmark::State& state) {
  Dressed(state, {0, GlShading::Flat, true, "flat_floor.png"});
}
// What the choices cost: without culling, and with 4x multisampling (the look of a GPU).
void BM_DressedFrameNoCulling(benchmark::State& state) {
  Dressed(state, {SdlWindow::kAutoSamples, GlShading::Toon, false, "no_culling.png"});
}
void BM_DressedFrame4xMultisampledNoCulling(benchmark::State& state) {
  Dressed(state, {4, GlShading::Toon, false, "msaa4_no_culling.png"});
}
void BM_ClearAndPresentOnly(benchmark::State& state) {
  DressedFrame* frame = Scene(state, SdlWindow::kAutoSamples);
  if (!frame) return;
  for (auto _ : state) frame->Clear();
}
// Dressed and its floor one after the other, then the variants (each reopens its window).
BENCHMARK(BM_DressedFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrameNoCulling)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ClearAndPresentOnly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrameFlatFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DressedFrame4xMultisampledNoCulling)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace bench
