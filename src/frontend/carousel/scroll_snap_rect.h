// The level map's carousel: previous and next buttons whose visibility follows the page, a static `inst`
// through which the level map glides it, and, when it first runs, a glide to the level category after the
// highest one whose tenth level is done.
#pragma once

#include "frontend/carousel/snap_carousel.h"

class ScrollSnapRect : public SnapCarousel {
 public:
  static inline Ref<ScrollSnapRect> inst;
  // False until the carousel has finished its first run.
  static inline bool isStart = false;
  static inline int32_t _currentPage = 0;

  Ref<GameObject> prevButton, nextButton;

  int32_t& CurrentPage() override { return _currentPage; }
  void Awake() override { inst = this; }
  // The glide, then the buttons: page 0 hides prevButton, the last page hides nextButton, others show both.
  void Update() override;
  // Logs "_currentPage : " and the page, then glides one page forward.
  void NextScreen() override;

  // inst absent, isStart false, page 0: a fresh launch.
  static void ResetToLaunchValues();

 protected:
  // Attaches the buttons, sets isStart, glides past every level category whose tenth level is done.
  void FirstRun() override;
};
