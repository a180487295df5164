// An OpenGL 3.3 core context on a hidden window, for drawing into offscreen targets without showing
// anything: the gallery, the rendering tests and the benchmarks (under xvfb-run on machines without a
// screen).
#pragma once

#include <string>

struct SDL_Window;

class GlOffscreenContext {
 public:
  GlOffscreenContext() = default;
  ~GlOffscreenContext();
  GlOffscreenContext(const GlOffscreenContext&) = delete;
  GlOffscreenContext& operator=(const GlOffscreenContext&) = delete;

  // Starts SDL video, opens the hidden window and makes its context current. False with the reason when
  // there is no display or no OpenGL 3.3 core context.
  bool Open(std::string* error);
  void Close();
  bool IsOpen() const { return context_ != nullptr; }
  // Makes the context current again (after another window's context was); false when it is not open.
  bool MakeCurrent();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdl_ = false;
};
