/*
 * Launches the fixture scene afresh for each test and runs script text against it in-process.
 * SetUp installs the test's own fakes before loading the scene, so objects built by the load
 * already find them. RunScript makes a new app each time but hands it the same fakes, so their
 * state carries over between scripts.
 */
#include "driver/driver_fixture.h"

#include <sstream>

#include "platform/audio/audio_backend.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/web/web.h"
#include "scenes/fixture_scene.h"

void DriverTest::SetUp() {
  EngineTest::SetUp();
  Input::Reset();
  EventSystem::Reset();
  PlayerPrefs::Install(&prefs_);
  Device::Install(&device_);
  Web::Install(&web_);
  AudioBackend::Install(&audio_);
  HeadlessApp(HeadlessServices{&device_, &web_, &audio_}).InstallHooks();
  logSince_ = Log::NextSequence();
  Engine::Get().SetScenes({FixtureScene()});
  ASSERT_TRUE(Engine::Get().LoadSceneNow(0));
}

// The engine goes down while the fakes are still installed; then the pointers are cleared, because
// the fakes die with this fixture.
void DriverTest::TearDown() {
  EngineTest::TearDown();
  AudioBackend::Install(nullptr);
  Web::Install(nullptr);
  Device::Install(nullptr);
  PlayerPrefs::Install(nullptr);
}

int DriverTest::RunScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  int status = HeadlessApp(HeadlessServices{&device_, &web_, &audio_}).RunScript(in, out, logSince_);
  output_ = out.str();
  return status;
}
