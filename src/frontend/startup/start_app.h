// Leaves the splash scene for the dress-up scene: on the splash's start control, or by itself once the item
// icons are ready, so the game flows on without a tap. The dress-up scene opens on a splash panel and a
// loading card that look the same, so the splash stays on screen while that scene is built and until the
// home screen is ready: a later launch, whose icons are cached, waits for nothing more than that.
#pragma once

#include "platform/engine/component.h"

class StartApp : public Component {
 public:
  // The splash's frames drawn before the game goes on by itself: a scene load happens before the frame's
  // drawing, so leaving in the first frame would keep the window blank while the dress-up scene is built.
  static constexpr int kMinFramesShown = 1;

  // Writes "click" to the log and loads the dress-up scene in place of this one (at the frame's end).
  void NextScene();

  void Update() override;

 private:
  int framesShown_ = 0;  // frames drawn with the splash before this Update
  bool leaving_ = false;
};
