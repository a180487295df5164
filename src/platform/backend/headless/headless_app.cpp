/*
 * Gives the engine a backend that can hold a frame back in real time, and runs scripts through a
 * driver built on the same services. RunScript does not install the backend itself, so the waiting
 * applies only if InstallHooks ran before it.
 */
#include "platform/backend/headless/headless_app.h"

#include <chrono>
#include <thread>

#include "platform/backend/headless/driver/script_driver.h"
#include "platform/capture/private_files.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_backend.h"
#include "platform/web/web.h"

// The requests' own timeouts bound the wait; the cap only guards against a stuck worker.
void FinishDownloads(Web& web) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Pumps once even with nothing in flight, then after each 1 ms sleep until the count reaches
  // zero or the deadline passes.
  web.Pump();
  while (web.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    web.Pump();
  }
}

namespace {

class HeadlessBackend : public FrameBackend {
 public:
  void Use(const HeadlessServices& services) { services_ = services; }
  void PollEvents() override {
    if (services_.web && services_.waitForDownloads) FinishDownloads(*services_.web);
    // Files being written are, like downloads, done within a frame of virtual time.
    if (PrivateFiles* files = PrivateFiles::Find(); files && services_.waitForDownloads) files->WaitIdle(60);
  }

 private:
  HeadlessServices services_;
};

// A function-local static outlives each HeadlessApp, so the pointer handed to the engine stays
// valid. Installing again replaces the services for everyone.
HeadlessBackend& Backend() {
  static HeadlessBackend backend;
  return backend;
}
}  // namespace

void HeadlessApp::InstallHooks() const {
  Backend().Use(services_);
  Engine::SetBackend(&Backend());
}

int HeadlessApp::RunScript(std::istream& script, std::ostream& out, uint64_t logSince, bool summary) const {
  // No step or screenshot hook is set: frames run through Engine::Step and screenshot commands
  // fail.
  DriverOptions options;
  options.device = services_.device;
  options.logSince = logSince;
  options.frameSeconds = kFrameSeconds;
  ScriptDriver driver(out, options);
  const int status = driver.Run(script);
  if (status == 0 && summary) out << driver.Summary() << std::endl;
  return status;
}
