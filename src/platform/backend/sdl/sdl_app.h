// The windowed run of the game: opens the window, plugs the SDL backend into the engine's frame (input,
// animation, drawing, preference commit) and steps the engine in real time until the window closes or a
// set number of frames has run. The services (preferences, device, web, audio) are installed by the caller
// before RunWindowed: Device::Current() and Web::Current() must be installed.
#pragma once

#include <functional>
#include <string>

struct WindowOptions {
  std::string
      screenshotPath;  // when set, frame `frames` (or the first) is written there as a PNG of the game area
  int frames = 0;      // 0 = run until closed (or, with a screenshot, one frame)
  std::function<void(int viewportW, int viewportH)> drawWorld;  // 3D pass, drawn under the interface
  // Once the window's GL context is current, before the first frame (GL resources of the world, icons);
  // false stops the run with status 1 (the callback logs why).
  std::function<bool()> onGlReady;
  // After the first frame has been drawn and presented.
  std::function<void()> onFirstFrame;
  // Before the GL context goes away, while it is still current: free what onGlReady made.
  std::function<void()> onGlClosing;
};

// Runs the game in a window. 0 when the window was closed or the frames ran (and the screenshot, if asked
// for, was written); 1 with a log line when no window could be opened or the screenshot not written.
int RunWindowed(const WindowOptions& options);

// Whether a display can be opened (SDL video starts), so main can say in one line that there is none.
bool DisplayAvailable();
