// A carousel without buttons that turns its pages by itself every SwipTime seconds: forward to the last page,
// back to the first, over and over (also while the player drags it).
#pragma once

#include "frontend/carousel/snap_carousel.h"

class ScrollSnapRectAuto : public SnapCarousel {
 public:
  static inline int32_t _currentPage = 0;

  // Seconds between automatic page turns; 0 or less turns nothing (logged).
  float SwipTime = 3.0f;
  // True while the automatic turning moves forward.
  bool flag = false;

  int32_t& CurrentPage() override { return _currentPage; }
  // One automatic turn: forward from page 0, back from the last page, else on in the current direction.
  void AutoSwip();

  // Page 0: a fresh launch.
  static void ResetToLaunchValues() { _currentPage = 0; }

 protected:
  // Starts the repeating turn.
  void FirstRun() override;
};
