// A hidden SDL window with a current OpenGL 3.3 core context, for rendering tests run under xvfb-run.
#pragma once

#include <string>

struct SDL_Window;

class GlTestContext {
 public:
  GlTestContext() = default;
  ~GlTestContext();
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  // Opens the window and makes the context current; false with the reason when there is no display or
  // no GL 3.3 core support.
  bool Open(std::string* error);

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdl_ = false;
};
