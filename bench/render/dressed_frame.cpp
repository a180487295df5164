/*
 * Keeps at most one scene open between calls, so benchmarks with the same sample count can share a
 * window until CloseScene.
 */
#include "dressed_frame.h"

namespace bench {

namespace {
std::unique_ptr<DressedFrame> openScene;
}  // namespace

DressedFrame* Scene(benchmark::State& state, int samples, bool fresh) {
  std::unique_ptr<DressedFrame>& frame = openScene;
  static int openSamples = -2;
  static std::string error;
  if (!frame || openSamples != samples || fresh) {
    Log::SetEcho(false);
    frame.reset();
    frame = std::make_unique<DressedFrame>();
    error.clear();
    // A failed open leaves no scene, so the next call tries again.
    if (!frame->Open(samples, &error)) frame.reset();
    openSamples = samples;
  }
  if (!frame) state.SkipWithError(("no window to draw in (run under xvfb-run): " + error).c_str());
  return frame.get();
}

void CloseScene() {
  openScene.reset();
}

}  // namespace bench
