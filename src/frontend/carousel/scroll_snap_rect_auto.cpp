/*
 * Turns the pages on a repeating timer, going back and forth: with three pages the order is 0, 1,
 * 2, 1, 0. The first turn comes SwipTime seconds after the first run, not at once.
 */
#include "frontend/carousel/scroll_snap_rect_auto.h"

#include "platform/engine/registry.h"
#include "platform/log/log.h"

void ScrollSnapRectAuto::FirstRun() {
  if (SwipTime <= 0) {
    Log::Write("ScrollSnapRectAuto on '" + Name() +
               "': SwipTime must be above 0 seconds; pages will not turn");
    return;
  }
  InvokeRepeating(&ScrollSnapRectAuto::AutoSwip, SwipTime, SwipTime);
}

void ScrollSnapRectAuto::AutoSwip() {
  // The two ends are tested before flag and set it anew, so flag decides only on the pages between
  // them.
  if (_currentPage == 0) {
    flag = true;
    NextScreen();
  } else if (_container && _currentPage + 1 == _container->GetGameObject()->ChildCount()) {
    flag = false;
    PreviousScreen();
  } else if (flag) {
    NextScreen();
  } else {
    PreviousScreen();
  }
}

REGISTER_TYPE(ScrollSnapRectAuto) {
  type.Reset(&ScrollSnapRectAuto::ResetToLaunchValues);
  type.Base<SnapCarousel>();
  type.Static("_currentPage", &ScrollSnapRectAuto::_currentPage);
  type.Field("SwipTime", &ScrollSnapRectAuto::SwipTime);
  type.Field("flag", &ScrollSnapRectAuto::flag);
  type.Op("AutoSwip", &ScrollSnapRectAuto::AutoSwip);
}
