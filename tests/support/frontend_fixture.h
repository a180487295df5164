// A fresh launch of the game's services for front-end and start-up tests: in-memory preferences, a fake
// device (reachable, seeded), a fake web (or one the test installs), headless audio and the headless frame
// backend on a fresh engine, default settings and the desktop permissions.
#pragma once

#include <functional>
#include <memory>

#include "platform/backend/headless/headless_audio.h"
#include "platform/device/fake_device.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/services/game_services.h"
#include "platform/services/permissions.h"
#include "platform/web/fake_web.h"
#include "support/engine_fixture.h"
#include "support/recording_analytics.h"

class FrontendTest : public EngineTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // A new launch on the same services: a fresh engine (statics of the game are the caller's), hooks again.
  void Relaunch();
  // Makes `web` the web of the frame hooks and of Web::Current() (FakeWeb `web_` until then).
  void UseWeb(Web* web);
  // Frames until `done` holds or `maxFrames` have run; whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Frames of virtual time until `done` holds, for waits on real work (downloads); gives up after
  // `wallSeconds` of real time. Whether it held.
  bool RunUntilReal(const std::function<bool()>& done, double wallSeconds = 20);

 protected:
  MemoryPreferences prefs_;
  FakeDevice device_;
  FakeWeb web_;
  HeadlessAudio audio_;
  DesktopPermissions permissions_;
  RecordingAnalytics analytics_;
  std::unique_ptr<LocalGameServices> gameServices_;

 private:
  void InstallHooks();
  Web* currentWeb_ = nullptr;
};
