#include "support/engine_fixture.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/settings/settings.h"

void EngineTest::SetUp() {
  Engine::Reset();
  // The engine's frame alone: no backend's events or drawing unless the test plugs one in.
  Engine::SetBackend(nullptr);
  // The build's own settings, as a launch reads them; the other services are the test's to install.
  Settings::Reset();
  Log::SetEcho(false);
  logStart_ = Log::NextSequence();
}

void EngineTest::TearDown() {
  Engine::Reset();
  Engine::SetBackend(nullptr);
}

void EngineTest::Run(double seconds) {
  int frames = static_cast<int>(std::lround(seconds / kStep));
  for (int i = 0; i < frames; ++i) Frame();
}

void EngineTest::LoadScene(std::function<void()> build) {
  Engine::Get().SetScenes({{"test", std::move(build)}});
  Engine::Get().LoadSceneNow(0);
}

bool EngineTest::LogContains(const std::string& text) const {
  uint64_t next = 0;
  for (auto& line : Log::Since(logStart_, &next))
    if (line.find(text) != std::string::npos) return true;
  return false;
}
