// Putting an item on: the frame of the tap for an item whose art is made in it (first put-on since it
// came off) beside one whose art is already made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "dressed_frame.h"

namespace bench {
namespace {

// The frame in which an item is put on (the holder switched, the engine step with its drawing, presented),
// going through the category's items in turn. When `made`, every item's art is held beforehand, so the
// frame only shows it (after the first round, which uploads each once); otherwise each item is put on for
// the first time since it was taken off, so its meshes and pictures are made in that frame.
void PutOn(benchmark::State& state, WardrobeCategory category, bool made) {
  DressedFrame* frame = Scene(state, SdlWindow::kAutoSamples, true);
  if (!frame) return;
  ChangeItem* holder = DressedFrame::Holder(category);
  DollArtCache& art = DollArtCache::Shared();
  const int count = static_cast<int>(art.Catalogue().Items(category).size());
  if (!holder || count < 2) {
    state.SkipWithError("no holder with items to put on");
    return;
  }
  holder->GetGameObject()->SetActive(true);
  if (made) {
    for (int i = 0; i < count; ++i) art.Hold(category, i);
    // Each shown once, so the timed frames do not upload.
    for (int i = 0; i < count; ++i) {
      holder->Change(i);
      frame->Step();
    }
  }
  int next = 0;
  double worstMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    holder->Change(next);
    frame->Step();
    worstMs = std::max(
        worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    next = (next + 1) % count;
  }
  state.counters["worst_ms"] = worstMs;
  if (made)
    for (int i = 0; i < count; ++i) art.LetGo(category, i);
}

void BM_PutOnDressFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, false);
}
void BM_PutOnDressAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, true);
}
void BM_PutOnBackgroundFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, false);
}
void BM_PutOnBackgroundAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, true);
}
BENCHMARK(BM_PutOnDressFirstTime)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnDressAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundFirstTime)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

}  // namespace
}  // namespace bench
