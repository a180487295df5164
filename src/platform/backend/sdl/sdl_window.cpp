/*
 * Opens and closes the game's OpenGL window, pumps its events and prepares each frame's drawing
 * area. Open picks the multisampling and leaves the work to OpenWith, whose failure paths all end
 * in Close, so a failed attempt leaves nothing half open. While the window is open, PumpEvents
 * passes pointer events to the pointer input and keeps the close and redraw requests as flags. A
 * frame then runs from BeginDraw through the drawing to Swap.
 */
#include "platform/backend/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/backend/sdl/sdl_window_icon.h"
#include "platform/backend/sdl/gl/gl_renderer_info.h"
#include "platform/input/input.h"

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL reads these when the window and context are created, so they must be set before both. The
// reset drops values left from an earlier attempt; 0 or 1 samples means no multisampling.
void SetGlAttributes(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}
}  // namespace

SdlWindow::~SdlWindow() {
  Close();
}

bool SdlWindow::Open(const Options& options, std::string* error) {
  Close();
  if (options.samples != kAutoSamples) return OpenWith(options, options.samples, error);
  // A plain window first: on a software rasteriser it is the one to keep, and only a GPU is worth a
  // second window with multisampling.
  if (!OpenWith(options, 0, error)) return false;
  if (software_) return true;
  // The sample count is fixed when a window is created, so changing it takes a new window.
  Close();
  // OpenWith already retries without samples when creation fails; the second call covers failures
  // after that, such as a context that cannot be made current. `error` may hold the first
  // attempt's reason even on success, so read it only when the result is false.
  return OpenWith(options, 4, error) || OpenWith(options, 0, error);
}

bool SdlWindow::OpenWith(const Options& options, int samples, std::string* error) {
  auto fail = [&](const std::string& what) {
    // The SDL error is read before Close, whose own SDL calls could replace it.
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (SDL_InitSubSystem(kSubsystems) != 0) return fail("SDL video could not start");
  // Set only after a successful start, so that Close quits the subsystems exactly when they were
  // started.
  sdlStarted_ = true;
  // The mouse must not also arrive as touches (touches' made-up mouse events are skipped by the pointer
  // input).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A driver without multisampled visuals gets a plain window.
  for (int tried : {samples, 0}) {
    SetGlAttributes(tried);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    // The window goes too, since its pixel format was chosen for the attributes just tried. After
    // the last try a null window_ is what signals failure.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_) return fail("no window with an OpenGL 3.3 core context");
  SetGameWindowIcon(window_);
  if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("the OpenGL context cannot be made current");
  // epoxy gives the version as ten times the major plus the minor number, so 3.3 is 33 and 31 is
  // reported as 3.1. It asks the current context, hence the place after SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    if (error)
      *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10);
    Close();
    return false;
  }
  software_ = IsSoftwareRendererName(CurrentGlRenderer());
  int buffers = 0;
  // Asks what the driver really gave, which can differ from the samples requested.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
  if (!buffers) samples_ = 0;
  // A driver may refuse the swap interval; the window still opens, with vsync_ false.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  closeRequested_ = false;
  redrawRequested_ = true;
  Input::SetScreenSize({static_cast<float>(Viewport().width), static_cast<float>(Viewport().height)});
  return true;
}

// Undoes OpenWith in reverse: the context before its window, the window before SDL video. Each
// handle is cleared once released, so Close can run again or on a window that was never opened.
// Held pointers are lifted first, so Input keeps no press from a window that is gone.
void SdlWindow::Close() {
  pointer_.ReleaseAll();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
  sdlStarted_ = false;
}

SdlPointerInput::Geometry SdlWindow::Geometry() const {
  SdlPointerInput::Geometry g;
  SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
  SDL_GL_GetDrawableSize(window_, &g.drawableWidth, &g.drawableHeight);
  g.viewport = GameViewport::Fit(g.drawableWidth, g.drawableHeight);
  return g;
}

GameViewport SdlWindow::Viewport() const {
  if (!window_) return {};
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return GameViewport::Fit(w, h);
}

// The geometry is taken once and refreshed at a size change, so pointer events queued after a
// resize are converted with the new size. Once a close is requested the result stays false until
// the window is opened again.
bool SdlWindow::PumpEvents() {
  if (!window_) return false;
  SdlPointerInput::Geometry g = Geometry();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key counts as one press.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
          Input::PressBack();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        // The release of a button or finger may never reach a window without focus, which would
        // leave it held down.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.ReleaseAll();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) g = Geometry();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          redrawRequested_ = true;
        break;
      default:
        pointer_.Handle(e, g);
        break;
    }
  }
  Input::SetScreenSize({static_cast<float>(g.viewport.width), static_cast<float>(g.viewport.height)});
  return !closeRequested_;
}

void SdlWindow::BeginDraw() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  GameViewport v = GameViewport::Fit(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys the scissor but not the viewport: a scissor left on would keep the first clear
  // from reaching the bars, and the second clear needs one to stay inside the game area.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(kBarColor[0], kBarColor[1], kBarColor[2], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glViewport(v.x, v.y, v.width, v.height);
}

void SdlWindow::Swap() const {
  if (window_) SDL_GL_SwapWindow(window_);
}
