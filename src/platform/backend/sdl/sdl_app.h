// The windowed run of the game: opens the window, plugs the window's events and drawing into the engine's
// frame (the rest of the frame is the engine's own) and steps the engine in real time until the window
// closes or a set number of frames has run. The services set (platform/services/services.h) is installed by
// the caller before RunWindowed; the loop reads the device's frame rate.
#pragma once

#include <functional>
#include <string>

// What a script played in the window drives: one frame of virtual time (stepped, drawn, shown, and paced
// to at most real time so it can be watched), and a screenshot of the frame as it stands.
struct WindowFrames {
  std::function<void(float seconds)> step;
  std::function<bool(const std::string& path, std::string* error)> screenshot;
};

struct WindowOptions {
  std::string
      screenshotPath;  // when set, frame `frames` (or the first) is written there as a PNG of the game area
  int frames = 0;      // 0 = run until closed (or, with a screenshot, one frame)
  std::function<void(int viewportW, int viewportH)> drawWorld;  // 3D pass, drawn under the interface
  // A hash of what drawWorld would draw: a frame whose world and interface hash as the last one's is not
  // drawn again, the window keeps showing its last picture. Without it every frame is drawn.
  std::function<uint64_t(int viewportW, int viewportH)> worldSignature;
  // Once the window's GL context is current, before the first frame (GL resources of the world, icons);
  // false stops the run with status 1 (the callback logs why).
  std::function<bool()> onGlReady;
  // After the first frame has been drawn and presented.
  std::function<void()> onFirstFrame;
  // When set, plays instead of the real-time loop and gives the run's exit status.
  std::function<int(const WindowFrames&)> script;
  // After every presented frame; false ends the run (status 0).
  std::function<bool()> afterFrame;
  // Before the GL context goes away, while it is still current: free what onGlReady made.
  std::function<void()> onGlClosing;
};

// Runs the game in a window. 0 when the window was closed or the frames ran (and the screenshot, if asked
// for, was written); 1 with a log line when no window could be opened or the screenshot not written.
int RunWindowed(const WindowOptions& options);

// Whether a display can be opened (SDL video starts), so main can say in one line that there is none. A
// usable display stays connected (SDL video stays started) for the window that opens next.
bool DisplayAvailable();
