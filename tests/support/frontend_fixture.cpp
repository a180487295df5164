/*
 * Puts test doubles behind the global service accessors and keeps the headless frame hooks in step
 * with them. SetUp installs the fixture's members by address, UseWeb swaps the web both globally
 * and in the hooks, and Relaunch resets the engine and hooks it up again. Two waiting loops step
 * frames until a condition holds.
 */
#include "support/frontend_fixture.h"

#include <chrono>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/headless_app.h"
#include "platform/device/device.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/game_services.h"
#include "platform/services/permissions.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "platform/web/web.h"

void FrontendTest::SetUp() {
  EngineTest::SetUp();
  Settings::Reset();
  Permissions::Install(&permissions_);
  PlayerPrefs::Install(&prefs_);
  Device::Install(&device_);
  AudioBackend::Install(&audio_);
  Analytics::Install(&analytics_);
  gameServices_ = std::make_unique<LocalGameServices>(LocalGameServicesOptions{});
  GameServices::Install(gameServices_.get());
  UseWeb(&web_);
}

void FrontendTest::TearDown() {
  // Sources give their voices back while the services still stand.
  EngineTest::TearDown();
  Services::RemoveAll();
}

void FrontendTest::Relaunch() {
  Engine::Reset();
  InstallHooks();
}

void FrontendTest::UseWeb(Web* web) {
  currentWeb_ = web;
  Web::Install(web);
  InstallHooks();
}

void FrontendTest::InstallHooks() {
  HeadlessApp({&device_, currentWeb_, &audio_}).InstallHooks();
}

// The condition is tested before each frame and once after the last, so one that already holds
// runs no frame.
bool FrontendTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

bool FrontendTest::RunUntilReal(const std::function<bool()>& done, double wallSeconds) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (done()) return true;
    Frame();
    // Virtual frames finish at once, so this pause gives real work such as a download time to
    // progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}
