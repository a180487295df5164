// Waits out the rest of a frame without keeping a core busy: the thread sleeps until the frame's time is up,
// and, on a screen where nothing moved, also wakes the moment the player's input arrives, so a tap on a
// still screen is answered at once rather than at the end of a frame that drew nothing.
#pragma once

#include <SDL.h>

class FramePacer {
 public:
  enum class Woke { OnTime, ForEvent };

  // Sleeps until `seconds` after `start` (an SDL performance-counter reading). With wakeForEvents, returns
  // early as soon as an event waits in SDL's queue (the event stays there for the next frame's pump).
  static Woke WaitUntil(Uint64 start, double seconds, bool wakeForEvents);
};
