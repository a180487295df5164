// The headless backend: no window, no sound, virtual time. Each frame is one Engine::Step of 1/60 s of the
// engine's own frame (input, events, the services' pumps - the web, the audio voices, the fake device's
// clock -, animation, the store's commit); the backend adds only, when asked, a real-time wait for the
// downloads in flight, and draws nothing. Used by the automation driver and tests.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

class AudioBackend;
class FakeDevice;
class Web;

// The services a headless run drives. They are pumped through the installed services set like in every
// run; `device` is the one the driver's commands set, `web` the one waited on.
struct HeadlessServices {
  FakeDevice* device = nullptr;   // the driver's clock and network commands act on it
  Web* web = nullptr;             // waited on when waitForDownloads is set
  AudioBackend* audio = nullptr;  // kept for the callers that name it; advanced as an installed service
  // Each frame first waits, in real time, for the downloads in flight (the game binary's driver does, so
  // scripts see the same frames whatever the network's speed; tests that hold a download back do not).
  bool waitForDownloads = false;
};

// Waits, in real time, until `web` has no download in flight (bounded by the requests' own timeouts): in
// virtual time a download takes no time.
void FinishDownloads(Web& web);

class HeadlessApp {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessApp(HeadlessServices services) : services_(services) {}

  // Makes the headless backend the engine's (it stays across Engine::Reset; EngineTest's TearDown and the
  // launch's shutdown take it out).
  void InstallHooks() const;
  // Runs an automation script against the loaded scene, before its first frame; lines written to the log
  // from `logSince` on are visible to the script's `log` and `expect-log`. The script's exit status.
  // With `summary`, a run whose every line held ends with "N lines, all expectations held".
  int RunScript(std::istream& script, std::ostream& out, uint64_t logSince, bool summary = false) const;

 private:
  HeadlessServices services_;
};
