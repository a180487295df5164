// A fresh launch of the fixture scene with the headless backend and its fakes, and a driver to run
// script text against it in-process.
#pragma once

#include <string>

#include "platform/backend/headless/headless_app.h"
#include "platform/backend/headless/headless_audio.h"
#include "platform/device/fake_device.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/web/fake_web.h"
#include "support/engine_fixture.h"

class DriverTest : public EngineTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // Runs `script` (lines separated by \n) through a new driver; the exit status. Output in Output().
  int RunScript(const std::string& script);
  // What the last RunScript printed.
  const std::string& Output() const { return output_; }

 protected:
  MemoryPreferences prefs_;
  FakeDevice device_;
  FakeWeb web_;
  HeadlessAudio audio_;

 private:
  std::string output_;
  uint64_t logSince_ = 0;
};
