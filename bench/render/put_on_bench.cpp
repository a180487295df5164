// Putting an item on: the frame of the tap for an item put on for the first time since it came off (its
// art made on a background thread) beside one whose art is already made, and the frames until the new
// item is drawn. The game starts making the art as the finger goes down on the item; the "AfterPress"
// runs give the art that head start (a tap's press lasts about a tenth of a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "dressed_frame.h"

namespace bench {
namespace {

enum class Art { Made, FirstTime, FirstTimeAfterPress };

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The timed frame is the one in which an item is put on (the holder switched, the engine step with its
// drawing, presented), going through the category's items in turn. With `Art::Made`, every item's art is
// held beforehand, so the frame only shows it (after the first round, which uploads each once); otherwise
// each item is put on for the first time since it was taken off. Untimed, the frames after it run until
// the item has its art: counters give how many that took (mean and most), the slowest of them, and the
// mean of the frame that puts the art in (which also uploads it).
void PutOn(benchmark::State& state, WardrobeCategory category, Art made) {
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
  if (made == Art::Made) {
    for (int i = 0; i < count; ++i) art.Hold(category, i);
    // Each shown once, so the timed frames do not upload.
    for (int i = 0; i < count; ++i) {
      holder->Change(i);
      frame->Step();
    }
  }
  // Whatever the scene still waits for, so every run starts from a still doll.
  art.FinishWaitingArt();
  frame->Step();
  int next = 0;
  double worstMs = 0, worstLaterMs = 0, framesToArt = 0, mostFramesToArt = 0, arrivalMs = 0;
  int arrivals = 0;
  for (auto _ : state) {
    if (made == Art::FirstTimeAfterPress) {
      state.PauseTiming();
      art.HoldSoon(category, next);
      const auto pressed = std::chrono::steady_clock::now();
      do frame->Step();
      while (MsSince(pressed) < 100);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    holder->Change(next);
    frame->Step();
    worstMs = std::max(worstMs, MsSince(start));
    state.PauseTiming();
    if (made == Art::FirstTimeAfterPress) art.LetGo(category, next);
    int frames = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    double lastMs = 0;
    while (art.IsWaitingForArt(category, next) && std::chrono::steady_clock::now() < giveUp) {
      const auto later = std::chrono::steady_clock::now();
      frame->Step();
      lastMs = MsSince(later);
      worstLaterMs = std::max(worstLaterMs, lastMs);
      ++frames;
    }
    // The frame that put the art in (and drew and uploaded it).
    if (frames > 0) {
      arrivalMs += lastMs;
      ++arrivals;
    }
    framesToArt += frames;
    mostFramesToArt = std::max(mostFramesToArt, double(frames));
    next = (next + 1) % count;
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worstMs;
  state.counters["frames_to_art"] = framesToArt / double(std::max<int64_t>(1, state.iterations()));
  state.counters["most_frames_to_art"] = mostFramesToArt;
  state.counters["worst_later_ms"] = worstLaterMs;
  state.counters["arrival_ms"] = arrivals ? arrivalMs / arrivals : 0;
  if (made == Art::Made)
    for (int i = 0; i < count; ++i) art.LetGo(category, i);
}

void BM_PutOnDressFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, Art::FirstTime);
}
void BM_PutOnDressFirstTimeAfterPress(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, Art::FirstTimeAfterPress);
}
void BM_PutOnDressAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Dress, Art::Made);
}
void BM_PutOnBackgroundFirstTime(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, Art::FirstTime);
}
void BM_PutOnBackgroundFirstTimeAfterPress(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, Art::FirstTimeAfterPress);
}
void BM_PutOnBackgroundAlreadyMade(benchmark::State& state) {
  PutOn(state, WardrobeCategory::Bg, Art::Made);
}
BENCHMARK(BM_PutOnDressFirstTime)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnDressFirstTimeAfterPress)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnDressAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(28)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundFirstTime)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();
BENCHMARK(BM_PutOnBackgroundFirstTimeAfterPress)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16)
    ->UseRealTime();
BENCHMARK(BM_PutOnBackgroundAlreadyMade)->Unit(benchmark::kMillisecond)->Iterations(16)->UseRealTime();

}  // namespace
}  // namespace bench
