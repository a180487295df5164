// A hidden SDL window with a current OpenGL 3.3 core context, as the game's window has when it bakes the
// icons; for tests run under xvfb-run.
#pragma once

#include <string>

struct SDL_Window;

class GlIconContext {
 public:
  GlIconContext() = default;
  ~GlIconContext();
  GlIconContext(const GlIconContext&) = delete;
  GlIconContext& operator=(const GlIconContext&) = delete;

  // Opens the window and makes the context current; false with the reason when there is no display.
  bool Open(std::string* error);
  // Makes the context current again, or no context current at all.
  void MakeCurrent(bool current);

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdl_ = false;
};
