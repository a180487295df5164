// The headless auto-play of the game loop: N levels in order with perfect looks on the real dress-up scene
// (the targets put on the doll, the live score, the ready panel's rating, the submission, the result with
// its rewards and the way on, one frame after each step), from a fresh store each run. The figure per level
// is what 80 levels cost divided by 80; the range shows that the cost grows linearly with N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "levels/level_manager.h"
#include "levels/pair_manager.h"
#include "levels/play_panel.h"
#include "levels/ready_panel.h"
#include "levels/submit_look.h"
#include "levels/tool_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "state/player_data.h"
#include "state/stored_keys.h"
#include "support/headless_game.h"
#include "wardrobe/female_modal_controller.h"
#include "wardrobe/level_catalogue.h"

namespace {

struct Game : HeadlessGame {
  LevelCatalogue levels;

  Game() : HeadlessGame(Player::New) {
    std::string error;
    levels = LevelCatalogue::Load(LevelCatalogue::DefaultPath(), &error);
    Step();
    services->Authenticate(nullptr);
  }

  static void Step() { Steps(1); }

  void Wear(FemaleModalController* doll, const LevelTarget& t) {
    switch (t.category) {
      case WardrobeCategory::Dress:
        doll->Change_Dress(t.index);
        break;
      case WardrobeCategory::Top:
        doll->Change_Tops(t.index);
        break;
      case WardrobeCategory::Bottom:
        doll->Change_Bottom(t.index);
        break;
      case WardrobeCategory::Hair:
        doll->Change_Hairs(t.index);
        break;
      case WardrobeCategory::Shoes:
        doll->Change_Shoes(t.index);
        break;
      case WardrobeCategory::Eye:
        doll->Change_Goggles(t.index);
        break;
      default:
        break;
    }
    PlayerData::CurrentIndex(t.category) = t.index;
  }

  // Plays `count` levels from the first; false if a level was not completed.
  bool Play(int count) {
    GameObject* map = Screen("LevelPanel");
    GameObject* playPanel = Screen("PlayPanel");
    GameObject* readyPanel = Screen("ReadyPanel");
    GameObject* submitPanel = Screen("SubmitPanel");
    auto* manager = map->GetComponent<LevelManager>();
    auto* ready = readyPanel->GetComponent<ReadyPanel>();
    auto* result = submitPanel->GetComponent<SubmitLook>();
    auto* doll = Engine::Get().FindRoot("World")->FindChild("Doll")->GetComponent<FemaleModalController>();
    map->SetActive(true);
    Step();
    for (int level = 0; level < count; ++level) {
      const int n = level / 10, m = level % 10;
      if (m == 0) {
        manager->StartPlay(n);
        PlayPanel::inst->Play();
        Step();
      }
      for (const LevelTarget& t :
           levels.categories[static_cast<size_t>(n)].levels[static_cast<size_t>(m)].targets)
        Wear(doll, t);
      ToolSelection::inst->CheckPair();
      playPanel->SetActive(false);
      readyPanel->SetActive(true);
      Step();
      ready->CopmpairPair();
      Step();
      if (Keys::TotalPairCount().Get() != level + 1) return false;
      result->StartPlay();
      Step();
    }
    return true;
  }

  // A fresh store and the map closed: the state of a new installation.
  void Restart() {
    prefs = std::make_unique<MemoryPreferences>();
    PlayerPrefs::Install(prefs.get());
    for (const char* screen : {"LevelPanel", "PlayPanel", "ReadyPanel", "SubmitPanel"})
      Screen(screen)->SetActive(false);
    Step();
  }
};

void BM_PlayLevelsInOrder(benchmark::State& state) {
  static Game game;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    game.Restart();
    state.ResumeTiming();
    if (!game.Play(count)) {
      state.SkipWithError("a level was not completed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlayLevelsInOrder)->Arg(10)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
