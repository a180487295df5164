// The real dress-up scene in a headless game, offline, on an in-memory store and the desktop's stand-in
// services, for the benchmarks that step the game's own frames.
#pragma once

#include <memory>
#include <string>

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

// Installed so that events logged during a benchmark are dropped.
class NoAnalytics : public AnalyticsService {
 public:
  void LogEvent(const std::string&, const AnalyticsParameters&) override {}
};

struct HeadlessGame {
  enum class Player { New, Returning };  // a returning player has every tutorial done

  std::unique_ptr<MemoryPreferences> prefs = std::make_unique<MemoryPreferences>();
  FakeDevice device;
  FakeWeb web;
  HeadlessAudio audio;
  DesktopPermissions permissions;
  NoAnalytics analytics;
  std::unique_ptr<LocalGameServices> services;

  explicit HeadlessGame(Player player) {
    Log::SetEcho(false);
    Engine::Reset();
    std::string error;
    Settings::Install(LoadSettings(VELVETINE_CONTENT_DIR, &error));
    PlayerPrefs::Install(prefs.get());
    Device::Install(&device);
    Web::Install(&web);
    AudioBackend::Install(&audio);
    Permissions::Install(&permissions);
    Analytics::Install(&analytics);
    LocalGameServicesOptions options;
    // Read from the settings installed above, so this has to follow Settings::Install.
    options.achievements = Settings::Current().achievementIds;
    services = std::make_unique<LocalGameServices>(std::move(options));
    GameServices::Install(services.get());
    device.SetReachable(false);
    ResetGameStateToLaunch();
    // The tutorial keys are written before the scene loads, so its start-up code already finds
    // them; a new player's store stays empty of them.
    if (player == Player::Returning)
      for (const char* key : {"MainTutorail", "HomeTutorial", "LevelTutorial", "PlayTutorial"})
        prefs->SetString(key, "true");
    HeadlessApp(HeadlessServices{&device, &web, &audio}).InstallHooks();
    Engine::Get().SetScenes({DressUpSceneDef()});
    Engine::Get().LoadSceneNow(0);
  }

  // Advances by fixed sixtieths of a second whatever the real time taken: Steps(120) is two
  // seconds of game time.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Step(1.0f / 60);
  }
  // Needs a root object called "Canvas", which is used without a test; `name` is a path below its
  // "Screens" child.
  static GameObject* Screen(const char* name) {
    return Engine::Get().FindRoot("Canvas")->FindChild(std::string("Screens/") + name);
  }
};
