// Leaves the splash scene for the dress-up scene: on the splash's start control, or by itself once the item
// icons are ready (and the splash has been up long enough to be seen), so the game flows on without a tap.
#pragma once

#include "platform/engine/component.h"

class StartApp : public Component {
 public:
  // The least time the splash stays before the game goes on by itself.
  static constexpr double kMinSeconds = 0.4;

  // Writes "click" to the log and loads the dress-up scene in place of this one (at the frame's end).
  void NextScene();

  void Update() override;

 private:
  double shownSeconds_ = 0;
  bool leaving_ = false;
};
