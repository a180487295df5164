#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

namespace {
// Below this speed (layout units per second) a glide stops.
constexpr float kStopSpeed = 1;
// Scrollbar values closer than this to the content's position are left alone, so a value a caller set
// (1.0 exactly, say) is not replaced by the same position read back with rounding.
constexpr float kScrollbarTolerance = 1e-4f;
}  // namespace

Rect ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v->WorldRect();
  return UiRectOf(GetGameObject());
}

Rect ScrollRect::ContentBounds() const {
  Rect c = content->WorldRect();
  Rect v = ViewRect();
  if (c.width < v.width) {
    c.x -= (v.width - c.width) * content->pivot.x;
    c.width = v.width;
  }
  if (c.height < v.height) {
    c.y -= (v.height - c.height) * content->pivot.y;
    c.height = v.height;
  }
  return c;
}

glm::vec2 ScrollRect::Bounds() const {
  if (!content) return {0, 0};
  Rect c = ContentBounds(), v = ViewRect();
  return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  if (!content) return {0, 0};
  Rect c = ContentBounds(), v = ViewRect();
  glm::vec2 bounds = Bounds();
  glm::vec2 offset(v.x - c.x, v.y - c.y);
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis)
    out[axis] = bounds[axis] > 1e-3f ? offset[axis] / bounds[axis] : (offset[axis] > 1e-3f ? 1.0f : 0.0f);
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  if (!content) return;
  Rect c = ContentBounds(), v = ViewRect();
  glm::vec2 bounds = Bounds();
  glm::vec2 wantedMin = glm::vec2(v.x, v.y) - p * bounds;
  MoveContent(wantedMin - glm::vec2(c.x, c.y));
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  if (RectTransform* c = content.get()) c->anchoredPosition += delta;
}

void ScrollRect::Clamp() {
  if (!clamped || !content) return;
  Rect c = ContentBounds(), v = ViewRect();
  glm::vec2 lo(c.x, c.y), hi(c.x + c.width, c.y + c.height);
  glm::vec2 viewLo(v.x, v.y), viewHi(v.x + v.width, v.y + v.height);
  bool on[2] = {horizontal, vertical};
  glm::vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (!on[axis]) continue;
    if (lo[axis] > viewLo[axis])
      shift[axis] = viewLo[axis] - lo[axis];
    else if (hi[axis] < viewHi[axis])
      shift[axis] = viewHi[axis] - hi[axis];
    if (shift[axis] != 0) velocity[axis] = 0;
  }
  if (shift != glm::vec2(0)) MoveContent(shift);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  if (!content) return;
  dragging_ = true;
  velocity = {0, 0};
  lastDelta_ = {0, 0};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  glm::vec2 d(horizontal ? e.delta.x : 0, vertical ? e.delta.y : 0);
  MoveContent(d);
  Clamp();
  lastDelta_ = d;
  lastDragSeconds_ = Time::UnscaledDeltaTime();
  lastDragFrame_ = Time::FrameCount();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  // A finger that stopped for more than a frame before lifting leaves no speed behind.
  bool recent = Time::FrameCount() - lastDragFrame_ <= 1;
  if (inertia && recent && lastDragSeconds_ > 0)
    velocity = lastDelta_ / lastDragSeconds_;
  else
    velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::UnscaledDeltaTime();
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  if (!dragging_) {
    if (!inertia) {
      velocity = {0, 0};
    } else if (velocity != glm::vec2(0)) {
      MoveContent(velocity * dt);
      velocity *= std::pow(decelerationRate, dt);
      for (int axis = 0; axis < 2; ++axis)
        if (std::abs(velocity[axis]) < kStopSpeed) velocity[axis] = 0;
    }
  }
  Clamp();
  SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  float* last[2] = {&lastScrollbarH_, &lastScrollbarV_};
  bool driven[2] = {false, false};
  // A value changed from outside (code, or the scrollbar's own handle) moves the content.
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar || !synced_) continue;
    float v = bar->Value();
    if (std::isnan(v) || v == *last[axis]) continue;
    glm::vec2 p = NormalizedPosition();
    p[axis] = bar->AxisPosition(v);
    SetNormalizedPosition(p);
    Clamp();
    *last[axis] = v;
    driven[axis] = true;
  }
  // The content moved (or was resized): the scrollbars show where it is now. Left alone otherwise, so a
  // value set on a scrollbar of content that cannot scroll stays as it was set.
  Rect c = ContentBounds(), view = ViewRect();
  glm::vec2 contentMin(c.x, c.y), bounds = Bounds();
  if (synced_ && contentMin == syncedContentMin_ && bounds == syncedBounds_) return;
  synced_ = true;
  syncedContentMin_ = contentMin;
  syncedBounds_ = bounds;
  glm::vec2 p = NormalizedPosition();
  glm::vec2 contentSize(c.width, c.height), viewSize(view.width, view.height);
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    bar->size = contentSize[axis] > 0 ? std::clamp(viewSize[axis] / contentSize[axis], 0.0f, 1.0f) : 1.0f;
    float value = bar->AxisPosition(std::clamp(p[axis], 0.0f, 1.0f));
    if (!driven[axis] && (std::isnan(bar->Value()) || std::abs(bar->Value() - value) > kScrollbarTolerance))
      bar->SetValue(value);
    else
      bar->UpdateHandle();
    *last[axis] = bar->Value();
  }
}

REGISTER_TYPE(ScrollRect) {
  type.Field("horizontal", &ScrollRect::horizontal);
  type.Field("vertical", &ScrollRect::vertical);
  type.Field("inertia", &ScrollRect::inertia);
  type.Field("decelerationRate", &ScrollRect::decelerationRate);
  type.Field("clamped", &ScrollRect::clamped);
  type.Field("velocity", &ScrollRect::velocity);
  type.Field("content", &ScrollRect::content);
  type.Property("Dragging", &ScrollRect::Dragging);
  type.Property("NormalizedPosition", &ScrollRect::NormalizedPosition);
}
