// Leaves the splash scene for the dress-up scene: on the splash's start control, or by itself after a short
// pause so the game flows on without a tap.
#pragma once

#include "platform/engine/component.h"

class StartApp : public Component {
 public:
  // Seconds the splash stays before the game goes on by itself.
  static constexpr double kAutoAdvanceSeconds = 1.5;

  // Writes "click" to the log and loads the dress-up scene in place of this one (at the frame's end).
  void NextScene();

  void Start() override;
};
