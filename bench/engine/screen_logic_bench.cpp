// The game's logic on each of its screens: one headless frame step (input, updates, routines, the doll's
// animation and foot pose, scroll views, the commit) of the real dress-up scene with nothing touched, so
// the figure is what every frame costs before anything is drawn. The play panel, with its drawer, tool bar,
// card and the doll in front, is the busiest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "levels/level_manager.h"
#include "levels/play_panel.h"
#include "support/headless_game.h"

namespace {

// The dress-up scene of a returning player (tutorial done), offline.
struct Game : HeadlessGame {
  Game() : HeadlessGame(Player::Returning) { Steps(120); }

  // Only `name` shown among the screens (the play panel opened as the level map opens it).
  bool Show(const std::string& name) {
    GameObject* screens = Engine::Get().FindRoot("Canvas")->FindChild("Screens");
    if (!screens) return false;
    bool found = false;
    for (const auto& screen : screens->Children()) {
      screen->SetActive(screen->name == name);
      found = found || screen->name == name;
    }
    if (name == "PlayPanel") {
      Screen("LevelPanel")->GetComponent<LevelManager>()->StartPlay(0);
      if (PlayPanel::inst) PlayPanel::inst->Play();
    }
    Steps(60);
    return found;
  }
};

void BM_ScreenLogicFrame(benchmark::State& state, const char* screen) {
  static Game game;
  if (!game.Show(screen)) {
    state.SkipWithError("no such screen");
    return;
  }
  for (auto _ : state) Engine::Get().Step(1.0f / 60);
}
BENCHMARK_CAPTURE(BM_ScreenLogicFrame, Home, "HomeScreen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenLogicFrame, LevelMap, "LevelPanel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenLogicFrame, PlayPanel, "PlayPanel")->Unit(benchmark::kMicrosecond);

}  // namespace
