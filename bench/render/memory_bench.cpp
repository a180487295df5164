// Memory: the peak resident memory of the game binary played by a driver script to the play panel with a
// drawer open, beside the floor program's peak in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A player's path in the window, in the driver's frame-for-frame time: home, Play, doll choice, the level
// map, level 0 of category 0 on the play panel, a dress put on, the shoes drawer opened and a pair worn.
constexpr const char* kDrawerScript = R"(network off
wait 1.6
call APIManager.PlayOffline
wait 0.1
tap APIManager.HomeScreen/PlayButton
tap DollSelection.DollSelectPenal/GoOnButton
wait 0.5
tap /Canvas/Screens/LevelPanel/LevelCarousel/Pages/Category0
expect /Canvas/Screens/PlayPanel.shown == true
wait 0.5
tap PlayPanel.inst/Drawer/Inventory/DressupBottom/Inventory_Dress/Items/Content/Item_1
tap PlayPanel.inst/Drawer/CategoryRow/Content/DressupTools/Tool_Shoes
wait 0.5
tap PlayPanel.inst/Drawer/Inventory/DressupBottom/Inventory_Shoes/Items/Content/Item_0
expect /Canvas/Screens/PlayPanel.shown == true
wait 0.5
)";

// Peak resident memory of a later launch played to the play panel with a drawer open and items worn
// (the interstitial that the level start asks for does not fill, so nothing covers the panel), beside the
// floor program's peak measured in the same run. Reported in MiB; the time is the run's wall time.
void BM_PeakMemoryPlayPanelDrawerOpen(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = BenchDir("memory");
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const fs::path script = dir / "drawer.vts";
  std::ofstream(script) << kDrawerScript;
  std::vector<std::string> args = GameArgs(dir);
  // The first launch, not measured: it bakes the icons a later launch finds.
  std::vector<std::string> first = args;
  first.push_back("--until-home");
  if (Run(first).status != 0) state.SkipWithError("the game did not reach its home screen");
  args.insert(args.end(), {"--ads-fill", "admob.interstitial=fail,facebook.interstitial=fail", "--script",
                           script.string()});
  std::vector<RunResult> runs, floors;
  for (auto _ : state) {
    floors.push_back(Run({VELVETINE_FLOOR_BINARY}));
    runs.push_back(Run(args));
    if (runs.back().status != 0 || floors.back().status != 0) {
      state.SkipWithError("the game did not play its way to the drawer (or the floor did not run)");
      break;
    }
    state.SetIterationTime(runs.back().wallMs / 1000.0);
  }
  double rss = 0, floor = 0;
  for (const RunResult& r : runs) rss = std::max(rss, r.peakRssMiB);
  for (const RunResult& r : floors) floor = std::max(floor, r.peakRssMiB);
  state.counters["peak_rss_mib"] = rss;
  state.counters["floor_peak_rss_mib"] = floor;
  if (floor > 0) state.counters["ratio_to_floor"] = rss / floor;
  fs::remove_all(dir, ec);
}

BENCHMARK(BM_PeakMemoryPlayPanelDrawerOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
