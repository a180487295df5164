// A fresh launch for tests of the game state, the wardrobe and the dress-up scene: a fresh engine, an empty
// in-memory preference store, a fake device, the desktop permissions, default settings and every static
// record and instance of the game back at its launch value. Header-only, so engine-only test programs that
// link the support library do not need the game.
#pragma once

#include <memory>

#include "frontend/carousel/scroll_snap_rect.h"
#include "frontend/carousel/scroll_snap_rect_auto.h"
#include "platform/device/device.h"
#include "platform/device/fake_device.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animator.h"
#include "platform/services/game_services.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "state/launch_state.h"
#include "support/engine_fixture.h"
#include "support/recording_analytics.h"
#include "wardrobe/bottom_tool_selection.h"
#include "wardrobe/cloth_manager.h"
#include "wardrobe/doll_selection.h"

// Every static of the game back to its launch value (each class registers its reset with the registry).
inline void ResetWardrobeStaticsToLaunch() {
  ResetGameStateToLaunch();
}

class GameStateTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    Settings::Reset();
    prefs_ = std::make_unique<MemoryPreferences>();
    PlayerPrefs::Install(prefs_.get());
    Device::Install(&device_);
    Permissions::Install(&permissions_);
    // The analytics double and a game-services stand-in that keeps nothing on disk (signed out until a
    // sign-in is asked for).
    Analytics::Install(&analytics_);
    gameServices_ = std::make_unique<LocalGameServices>(LocalGameServicesOptions{});
    GameServices::Install(gameServices_.get());
    Input::Reset();
    ResetWardrobeStaticsToLaunch();
  }

  void TearDown() override {
    EngineTest::TearDown();
    ResetWardrobeStaticsToLaunch();
    Input::Reset();
    Services::RemoveAll();
  }

  // A restart of the game on the same store: a fresh engine and launch values everywhere.
  void Relaunch() {
    Engine::Reset();
    ResetWardrobeStaticsToLaunch();
  }

  MemoryPreferences& Prefs() { return *prefs_; }
  FakeDevice& Dev() { return device_; }
  RecordingAnalytics& AnalyticsEvents() { return analytics_; }
  LocalGameServices& GameServicesStandIn() { return *gameServices_; }
  // Replaces the game-services stand-in (a test that needs its achievements or its files).
  void UseGameServices(std::unique_ptr<LocalGameServices> services) {
    gameServices_ = std::move(services);
    GameServices::Install(gameServices_.get());
  }

 private:
  std::unique_ptr<MemoryPreferences> prefs_;
  FakeDevice device_;
  DesktopPermissions permissions_;
  RecordingAnalytics analytics_;
  std::unique_ptr<LocalGameServices> gameServices_;
};
