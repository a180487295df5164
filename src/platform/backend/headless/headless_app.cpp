#include "platform/backend/headless/headless_app.h"

#include <chrono>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/animator.h"
#include "platform/ui/event_system.h"
#include "platform/web/web.h"

namespace {
// In virtual time a download takes no time: the frame waits, in real time, for the downloads in flight to
// finish. The requests' own timeouts bound the wait; the cap only guards against a stuck worker.
void FinishDownloads(Web& web) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  web.Pump();
  while (web.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    web.Pump();
  }
}
}  // namespace

void HeadlessApp::InstallHooks() const {
  FrameHooks& hooks = Engine::Get().Hooks();
  const HeadlessServices s = services_;
  hooks.input = [s] {
    Input::BeginFrame();
    EventSystem::Process();
    if (s.web && s.waitForDownloads) FinishDownloads(*s.web);
    else if (s.web) s.web->Pump();
    if (s.device) s.device->AdvanceSeconds(Time::UnscaledDeltaTime());
    if (s.audio) s.audio->Advance(Time::UnscaledDeltaTime());
  };
  hooks.animate = [] { Animator::AnimateAll(Time::DeltaTime()); };
  hooks.render = nullptr;
  hooks.commit = [] {
    if (Preferences* store = PlayerPrefs::Store()) store->Commit();
  };
}

int HeadlessApp::RunScript(std::istream& script, std::ostream& out, uint64_t logSince) const {
  DriverOptions options;
  options.device = services_.device;
  options.logSince = logSince;
  options.frameSeconds = kFrameSeconds;
  ScriptDriver driver(out, options);
  return driver.Run(script);
}
