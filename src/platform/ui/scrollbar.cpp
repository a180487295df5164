/*
 * Keeps a scrollbar's value and shows it by re-anchoring the handle, which is moved before
 * listeners hear of a change.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/registry.h"
#include "platform/ui/rect_transform.h"

void Scrollbar::SetValue(float v) {
  float next = std::isnan(v) ? v : std::clamp(v, 0.0f, 1.0f);
  // NaN never equals itself, so two NaNs are matched explicitly; otherwise setting NaN again would
  // notify each time.
  bool same = next == value_ || (std::isnan(next) && std::isnan(value_));
  value_ = next;
  UpdateHandle();
  if (!same && onValueChanged) onValueChanged(value_);
}

void Scrollbar::UpdateHandle() {
  if (!handleRect) return;
  float s = std::clamp(size, 0.0f, 1.0f);
  float v = AxisPosition(std::isnan(value_) ? 0.0f : value_);
  // The handle's low end travels only the track it leaves free: size 0.2 at position 0.5 gives
  // anchors 0.4 to 0.6.
  float lo = (1 - s) * v;
  int axis = vertical ? 1 : 0;
  handleRect->anchorMin[axis] = lo;
  handleRect->anchorMax[axis] = lo + s;
  handleRect->anchorMin[1 - axis] = 0;
  handleRect->anchorMax[1 - axis] = 1;
  handleRect->sizeDelta = {0, 0};
  handleRect->anchoredPosition = {0, 0};
}

REGISTER_TYPE(Scrollbar) {
  type.Field("size", &Scrollbar::size);
  type.Field("vertical", &Scrollbar::vertical);
  type.Field("reversed", &Scrollbar::reversed);
  type.Property("Value", &Scrollbar::Value);
  type.Op("SetValue", &Scrollbar::SetValue);
}
