// The cost of a frame that writes many preferences: 1,000 writes, then the frame's single commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_preferences.h"

namespace {

void BM_ThousandWritesOneCommit(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "velvetine-prefs-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    auto store = SqlitePreferences::OpenInDir(dir);
    if (!store) {
      state.SkipWithError("cannot open the store");
      return;
    }
    // Keys as the game builds them; half texts, half integers.
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
      keys.push_back("Category" + std::to_string(i / 100) + "PairPack" + std::to_string(i % 100) +
                     "Percentage");
    }
    int32_t frame = 0;
    for (auto _ : state) {
      ++frame;  // new values every frame, so that no write is skipped as unchanged
      for (size_t i = 0; i < keys.size(); ++i) {
        if (i % 2 == 0) {
          store->SetInt(keys[i], frame + static_cast<int32_t>(i));
        } else {
          store->SetString(keys[i], std::to_string(frame) + "_" + std::to_string(i));
        }
      }
      store->Commit();
    }
    state.counters["writes/frame"] = 1000;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_ThousandWritesOneCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
