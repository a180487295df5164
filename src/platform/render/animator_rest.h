// Lets a figure's looping animation come to rest while nobody plays: after `quietSeconds` without a touch
// or the back key, the animator on the same object slows to a stop over `settleSeconds` (she finishes her
// sway gently, she does not freeze), and the next touch brings her back to full speed over `wakeSeconds`.
// A figure at rest changes no pixel, so an untouched screen draws no new frames and costs nothing. A state
// that does not loop (a dance, a celebration) always plays at full speed and keeps her awake until it ends.
// This component drives the animator's `pace`.
#pragma once

#include "platform/engine/component.h"

class AnimatorRest : public Component {
 public:
  float quietSeconds = 8;
  float settleSeconds = 2;
  float wakeSeconds = 0.5f;

  // 1 while awake, 0 at rest, in between while settling or waking.
  float Pace() const { return pace_; }
  // Seconds since the last touch (or the end of the last state that does not loop).
  float QuietFor() const { return quiet_; }

  void Update() override;
  void OnEnable() override;

 private:
  float quiet_ = 0;
  float pace_ = 1;
};
