#include "platform/backend/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/backend/sdl/frame_pacer.h"
#include "platform/backend/sdl/sdl_screen_capture.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/ui_renderer.h"
#include "platform/backend/sdl/world/rgba_png.h"
#include "platform/device/device.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_backend.h"
#include "platform/log/log.h"

namespace {
constexpr int kDefaultFrameRate = 60;

// Reads the game area of the frame just drawn (before the swap) and writes it as a PNG.
bool WriteScreenshot(const GameViewport& vp, const std::string& path) {
  std::vector<uint8_t> pixels(static_cast<size_t>(vp.width) * vp.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top; a PNG's top to bottom. The picture is opaque.
  std::vector<uint8_t> flipped(pixels.size());
  size_t row = static_cast<size_t>(vp.width) * 4;
  for (int y = 0; y < vp.height; ++y)
    std::copy_n(&pixels[static_cast<size_t>(vp.height - 1 - y) * row], row,
                &flipped[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::string error;
  const bool ok = WriteRgbaPng(path, vp.width, vp.height, flipped, &error);
  if (!ok) Log::Write("Screenshot not written to " + path + ": " + error);
  return ok;
}

// The window's part of the engine's frame: its events first, its drawing after the scene is settled.
class WindowBackend : public FrameBackend {
 public:
  WindowBackend(SdlWindow& window, std::function<void()> render)
      : window_(window), render_(std::move(render)) {}
  void PollEvents() override { window_.PumpEvents(); }
  void Render() override { render_(); }

 private:
  SdlWindow& window_;
  std::function<void()> render_;
};

}  // namespace

bool DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without any display named, probing SDL's drivers only prints their own complaints.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
    return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drawing off screen, where nobody would see the game; that counts
  // only when asked for by name (SDL_VIDEODRIVER).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool invisible = driver == "offscreen" || driver == "dummy";
  bool requested = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  const bool usable = !invisible || requested;
  // A usable display stays connected for the window that opens next, which would otherwise connect to it
  // again (tens of milliseconds of a launch).
  if (!usable) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

int RunWindowed(const WindowOptions& options) {
  SdlWindow window;
  std::string error;
  if (!window.Open({}, &error)) {
    Log::Write("The game window cannot open: " + error);
    return 1;
  }
  UiRenderer ui;
  if (!ui.Initialize(&error)) {
    Log::Write("The interface cannot be drawn: " + error);
    return 1;
  }
  Log::Write("Window open: OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
             (window.Samples() > 1 ? ", " + std::to_string(window.Samples()) + "x multisampling"
                                   : ", no multisampling") +
             (window.VsyncOn() ? ", vsync" : ", no vsync"));
  auto closeGl = [&] {
    if (options.onGlClosing) options.onGlClosing();
    ui.Release();
  };
  if (options.onGlReady && !options.onGlReady()) {
    closeGl();
    return 1;
  }

  // The game's photographs read the frame back from this window.
  SdlScreenCapture capture([&window] { return window.Viewport(); });
  ScreenCapture* savedCapture = ScreenCapture::Find();
  ScreenCapture::Install(&capture);

  Engine& engine = Engine::Get();
  FrameBackend* saved = Engine::Backend();
  int frame = 0;
  bool screenshotOk = true;
  // A screenshot without a frame count is of the first frame.
  const bool wantShot = !options.screenshotPath.empty();
  const int lastFrame = options.frames > 0 ? options.frames : (wantShot ? 1 : 0);
  // A still screen costs nothing: when neither the world nor the interface changed since the last drawn
  // frame (and the window was not uncovered or resized), nothing is drawn and nothing presented, so the
  // window goes on showing that frame. A full-screen opaque panel hides the world, which is then not drawn.
  bool drew = false;
  bool loadedScene = false;  // this frame loaded a scene and drew nothing
  bool haveSignature = false;
  uint64_t lastSignature = 0;
  int drawnFrames = 0;
  // The frame that loads a scene is not drawn either: the game's scenes open on the look of the one they
  // replace (the dress-up scene on the splash's panel and loading card) and nothing in them has started
  // yet, so the window keeps the last picture one frame longer instead of paying a frame for the same.
  int shownScene = engine.ActiveScene();
  WindowBackend backend(window, [&] {
    GameViewport vp = window.Viewport();
    const bool shot = wantShot && frame == lastFrame;
    const bool sceneLoaded = engine.ActiveScene() != shownScene;
    shownScene = engine.ActiveScene();
    loadedScene = sceneLoaded && haveSignature && !shot;
    if (loadedScene) {
      drew = false;
      return;
    }
    ui.Prepare(vp);
    const bool worldShows = options.drawWorld && !ui.CoversGameArea();
    uint64_t signature = ui.Signature() * 31 + (worldShows ? 1 : 0);
    if (worldShows && options.worldSignature) signature ^= options.worldSignature(vp.width, vp.height);
    const bool exposed = window.TakeRedrawRequest();
    drew = shot || exposed || !haveSignature || signature != lastSignature ||
           (worldShows && !options.worldSignature);
    if (!drew) return;
    haveSignature = true;
    lastSignature = signature;
    ++drawnFrames;
    window.BeginDraw();
    if (worldShows) options.drawWorld(vp.width, vp.height);
    ui.Present();
    if (shot) screenshotOk = WriteScreenshot(vp, options.screenshotPath);
  });
  Engine::SetBackend(&backend);

  if (options.script) {
    WindowFrames frames;
    frames.step = [&](float seconds) {
      const Uint64 start = SDL_GetPerformanceCounter();
      ++frame;
      engine.Step(seconds);
      // A frame that drew nothing leaves the window showing the last one (swapping would show an
      // undrawn buffer).
      if (drew) window.Swap();
      if (frame == 1 && options.onFirstFrame) options.onFirstFrame();
      // The script's input is its own lines: the frame keeps its time whatever the window hears.
      FramePacer::WaitUntil(start, seconds, /*wakeForEvents=*/false);
    };
    frames.screenshot = [&](const std::string& path, std::string* error) {
      // The frame drawn again as it stands (nothing moves on), read back before it is shown.
      window.BeginDraw();
      GameViewport vp = window.Viewport();
      if (options.drawWorld) options.drawWorld(vp.width, vp.height);
      ui.Draw(vp);
      if (WriteScreenshot(vp, path)) return true;
      *error = "see the log";
      return false;
    };
    const int status = options.script(frames);
    Engine::SetBackend(saved);
    closeGl();
    window.Close();
    return status;
  }

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double dt = 1.0 / kDefaultFrameRate;
  while (!window.CloseRequested() && !Application::quitRequested && (lastFrame <= 0 || frame < lastFrame)) {
    Uint64 start = SDL_GetPerformanceCounter();
    ++frame;
    loadedScene = false;
    engine.Step(static_cast<float>(dt));
    if (drew) window.Swap();
    if (frame == 1 && options.onFirstFrame) options.onFirstFrame();
    if (options.afterFrame && !options.afterFrame()) break;
    // The game asks for a frame rate; vsync alone may allow more (a faster screen, or none at all).
    // While things move every frame keeps its full time, so the pace stays even; on a still screen the
    // wait ends as soon as the player's input arrives, and that input is answered in the frame it starts.
    // The frame that loaded a scene showed nothing new, so there is nothing to pace: the new scene's first
    // frame follows at once (a launch reaches its home screen a frame's wait sooner).
    int fps = Device::Current().TargetFrameRate();
    if (!loadedScene)
      FramePacer::WaitUntil(start, 1.0 / (fps > 0 ? fps : kDefaultFrameRate), /*wakeForEvents=*/!drew);
    Uint64 now = SDL_GetPerformanceCounter();
    // The engine holds a stalled frame at Time::kMaxFrameSeconds.
    dt = (now - last) / frequency;
    last = now;
  }

  Log::Write("Frames drawn: " + std::to_string(drawnFrames) + " of " + std::to_string(frame) +
             " (the others showed the last picture again)");
  Engine::SetBackend(saved);
  ScreenCapture::Install(savedCapture);
  closeGl();
  window.Close();
  return screenshotOk ? 0 : 1;
}
