// The window's screen capture: reads the game area of the frame just drawn back from OpenGL (before the
// buffers are swapped, which is where end-of-frame routines run).
#pragma once

#include <functional>

#include "platform/backend/sdl/game_viewport.h"
#include "platform/capture/screen_capture.h"

class SdlScreenCapture : public ScreenCapture {
 public:
  // `viewport` gives the game area of the window's drawable at the time of the call.
  explicit SdlScreenCapture(std::function<GameViewport()> viewport) : viewport_(std::move(viewport)) {}
  // Needs the window's GL context current on the calling (main) thread.
  std::shared_ptr<Picture> ReadFrame(std::string* error) override;

 private:
  std::function<GameViewport()> viewport_;
};
