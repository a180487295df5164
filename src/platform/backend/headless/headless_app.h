// The headless backend: no window, no sound, virtual time. Each frame is one Engine::Step of 1/60 s; the
// frame hooks feed input and events, hand back downloads, move the fake device's clock and the audio
// voices on, run the animators and commit the preference store. Used by the automation driver and tests.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

class AudioBackend;
class FakeDevice;
class Web;

struct HeadlessServices {
  FakeDevice* device = nullptr;   // its clock runs on with virtual time
  Web* web = nullptr;             // pumped once per frame
  AudioBackend* audio = nullptr;  // advanced once per frame
  // Each frame first waits, in real time, for the downloads in flight (the game binary's driver does, so
  // scripts see the same frames whatever the network's speed; tests that hold a download back do not).
  bool waitForDownloads = false;
};

class HeadlessApp {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessApp(HeadlessServices services) : services_(services) {}

  // Plugs the headless frame hooks into the engine (again after every Engine::Reset).
  void InstallHooks() const;
  // Runs an automation script against the loaded scene, before its first frame; lines written to the log
  // from `logSince` on are visible to the script's `log` and `expect-log`. The script's exit status.
  int RunScript(std::istream& script, std::ostream& out, uint64_t logSince) const;

 private:
  HeadlessServices services_;
};
