#include "platform/engine/time.h"

void Time::Reset() {
  now_ = unscaledNow_ = 0;
  delta_ = unscaledDelta_ = 0;
  fixedDelta_ = 0.02f;
  scale_ = 1;
  inFixed_ = false;
  frames_ = 0;
}

void Time::BeginFrame(float unscaledDelta) {
  // A stalled frame (a debugger, a dragged window) must not turn into a giant step.
  if (unscaledDelta > kMaxFrameSeconds) unscaledDelta = kMaxFrameSeconds;
  if (unscaledDelta < 0) unscaledDelta = 0;
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * scale_;
  unscaledNow_ += unscaledDelta_;
  now_ += delta_;
  ++frames_;
}
