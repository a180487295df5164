// The dress-up scene's start-up for configuration tests: the front-end scene loaded on fresh services, and
// probes that record what the store held when the audio and ad objects were switched on.
#pragma once

#include <string>
#include <vector>

#include "config/api_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "state/launch_state.h"
#include "support/frontend_scenes.h"
#include "support/frontend_fixture.h"

// Records, when its object is switched on, a stored key and whether the home screen was shown.
class SwitchOnProbe : public Component {
 public:
  std::string key;
  bool switchedOn = false;
  std::string valueSeen;
  bool homeShownFirst = false;
  void OnEnable() override {
    switchedOn = true;
    valueSeen = PlayerPrefs::GetString(key, "<missing>");
    homeShownFirst = APIManager::Instance && APIManager::Instance->HomeScreen &&
                     APIManager::Instance->HomeScreen->IsActiveSelf();
  }
};

class ConfigFlowTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    ResetGameStateToLaunch();
  }

  // Loads the dress-up scene (its first frame not yet run) and puts probes on the audio and ad objects.
  APIManager& Load() {
    Engine::Get().SetScenes({FrontendDressUpScene()});
    EXPECT_TRUE(Engine::Get().LoadSceneNow(0));
    APIManager& api = *APIManager::Instance;
    audioProbe_ = api.AudioManager->AddComponent<SwitchOnProbe>();
    audioProbe_->key = "And_AdsPriority";
    adProbe_ = api.AdManager->AddComponent<SwitchOnProbe>();
    adProbe_->key = "And_AdsPriority";
    return api;
  }

  // A new launch of the game on the same store and device.
  APIManager& LoadAgain() {
    Relaunch();
    ResetGameStateToLaunch();
    return Load();
  }

  bool HomeShown() const { return APIManager::Instance && APIManager::Instance->HomeScreen->IsActiveSelf(); }

  std::vector<Preferences::Entry> Stored() const { return prefs_.Dump(); }

  Ref<SwitchOnProbe> audioProbe_, adProbe_;
};

inline bool operator==(const Preferences::Entry& a, const Preferences::Entry& b) {
  return a.key == b.key && a.isInt == b.isInt && a.text == b.text && a.value == b.value;
}
