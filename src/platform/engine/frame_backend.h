// What a backend adds to the engine's frame: its events and its drawing. The window backend polls the
// window's events and draws with OpenGL; the headless backend may wait for downloads so scripts see the
// same frames whatever the network's speed, and draws nothing. The backend's own loop is the clock: it
// measures (or fixes) each frame's time and hands it to Engine::Step. Everything else in the frame is the
// engine's, in the same order for the window, the headless run, the tests and the benchmarks.
#pragma once

class FrameBackend {
 public:
  virtual ~FrameBackend() = default;
  // First in the frame, before input is read: take the system's events (window, pointer, touches).
  virtual void PollEvents() {}
  // After the deferred destroys and the scene load: draw the frame (end-of-frame routines follow).
  virtual void Render() {}
};
