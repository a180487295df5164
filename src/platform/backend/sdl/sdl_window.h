// The game's window: SDL video with an OpenGL 3.3 core context (through libepoxy), 4x multisampling on a
// GPU that offers it (none on a software rasteriser, where it would more than double the cost of a frame),
// vsync, sized for high-DPI screens by its drawable. The game is drawn in a 9:16 area
// letterboxed inside the drawable; the bars are a soft colour. Pointer events go to Input.
#pragma once

#include <string>

#include "platform/backend/sdl/game_viewport.h"
#include "platform/backend/sdl/sdl_pointer_input.h"

struct SDL_Window;

class SdlWindow {
 public:
  struct Options {
    int width = 540;  // window size in SDL window coordinates
    int height = 960;
    std::string title = "Velvetine";
    // Samples per pixel; kAutoSamples picks 4 on a GPU and none on a software rasteriser.
    int samples = kAutoSamples;
  };
  static constexpr int kAutoSamples = -1;

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL video and events and opens the window with its GL context (current on return). False with a
  // reason when no display, window or OpenGL 3.3 context is available.
  bool Open(const Options& options, std::string* error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  // Reads every pending event: pointer events go to Input (and Input's screen size becomes the game area's),
  // a close request is remembered. False once the window was asked to close.
  bool PumpEvents();
  bool CloseRequested() const { return closeRequested_; }
  // Whether the window was shown, uncovered or resized since the last call: its picture must be drawn
  // again rather than shown as it was.
  bool TakeRedrawRequest() {
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
  }

  // The game area of the current drawable size.
  GameViewport Viewport() const;
  // Clears the bars and the game area, and leaves the GL viewport on the game area.
  void BeginDraw() const;
  void Swap() const;

  bool VsyncOn() const { return vsync_; }
  int Samples() const { return samples_; }
  // Whether the context draws on the CPU (Mesa llvmpipe and its kind).
  bool SoftwareRenderer() const { return software_; }
  SDL_Window* Handle() const { return window_; }

  // Bars around the game area, and the game area before anything is drawn.
  static constexpr float kBarColor[3] = {0.93f, 0.88f, 0.92f};
  static constexpr float kClearColor[3] = {0.98f, 0.95f, 0.97f};

 private:
  SdlPointerInput::Geometry Geometry() const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool OpenWith(const Options& options, int samples, std::string* error);

  bool vsync_ = false;
  bool software_ = false;
  int samples_ = 0;
  bool closeRequested_ = false;
  bool redrawRequested_ = true;
  SdlPointerInput pointer_;
};
