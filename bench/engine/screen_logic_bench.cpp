// The game's logic on each of its screens: one headless frame step (input, updates, routines, the doll's
// animation and foot pose, scroll views, the commit) of the real dress-up scene with nothing touched, so
// the figure is what every frame costs before anything is drawn. The play panel, with its drawer, tool bar,
// card and the doll in front, is the busiest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "levels/level_manager.h"
#include "levels/play_panel.h"
#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/analytics.h"
#include "platform/services/game_services.h"
#include "platform/services/permissions.h"
#include "platform/settings/settings.h"
#include "platform/web/fake_web.h"
#include "scenes/dress_up_scene.h"
#include "state/launch_state.h"

namespace {

class NoAnalytics : public AnalyticsService {
 public:
  void LogEvent(const std::string&, const AnalyticsParameters&) override {}
};

// The dress-up scene of a returning player (tutorial done), offline.
struct Game {
  MemoryPreferences prefs;
  FakeDevice device;
  FakeWeb web;
  HeadlessAudio audio;
  DesktopPermissions permissions;
  NoAnalytics analytics;
  std::unique_ptr<LocalGameServices> services;

  Game() {
    Log::SetEcho(false);
    Engine::Reset();
    std::string error;
    Settings::Install(LoadSettings(VELVETINE_CONTENT_DIR, &error));
    PlayerPrefs::Install(&prefs);
    Device::Install(&device);
    Web::Install(&web);
    AudioBackend::Install(&audio);
    Permissions::Install(&permissions);
    Analytics::Install(&analytics);
    LocalGameServicesOptions options;
    options.achievements = Settings::Current().achievementIds;
    services = std::make_unique<LocalGameServices>(std::move(options));
    GameServices::Install(services.get());
    device.SetReachable(false);
    ResetGameStateToLaunch();
    for (const char* key : {"MainTutorail", "HomeTutorial", "LevelTutorial", "PlayTutorial"})
      prefs.SetString(key, "true");
    HeadlessApp(HeadlessServices{&device, &web, &audio}).InstallHooks();
    Engine::Get().SetScenes({DressUpSceneDef()});
    Engine::Get().LoadSceneNow(0);
    Steps(120);
  }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(1.0f / 60);
  }
  GameObject* Screen(const char* name) {
    return Engine::Get().FindRoot("Canvas")->FindChild(std::string("Screens/") + name);
  }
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
