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

// The view's and the content's rectangles, each laid out once: a frame of the scroll view reads them many
// times (bounds, position, clamping, scrollbars), and laying a rectangle out walks up to the canvas.
ScrollRect::Layout ScrollRect::Measure() const {
  return {ViewRect(), content ? content->WorldRect() : Rect{}};
}

Rect ScrollRect::ContentBounds(const Layout& l) const {
  Rect c = l.content;
  const Rect& v = l.view;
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

glm::vec2 ScrollRect::Bounds(const Layout& l) const {
  const Rect c = ContentBounds(l);
  return {std::max(0.0f, c.width - l.view.width), std::max(0.0f, c.height - l.view.height)};
}

glm::vec2 ScrollRect::NormalizedPosition(const Layout& l) const {
  const Rect c = ContentBounds(l);
  const glm::vec2 bounds = Bounds(l);
  const glm::vec2 offset(l.view.x - c.x, l.view.y - c.y);
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis)
    out[axis] = bounds[axis] > 1e-3f ? offset[axis] / bounds[axis] : (offset[axis] > 1e-3f ? 1.0f : 0.0f);
  return out;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  if (!content) return {0, 0};
  return NormalizedPosition(Measure());
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  if (!content) return;
  Layout l = Measure();
  SetNormalizedPosition(p, l);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p, Layout& l) {
  const Rect c = ContentBounds(l);
  const glm::vec2 wantedMin = glm::vec2(l.view.x, l.view.y) - p * Bounds(l);
  MoveContent(wantedMin - glm::vec2(c.x, c.y), l);
}

void ScrollRect::MoveContent(glm::vec2 delta, Layout& l) {
  RectTransform* c = content.get();
  if (!c || delta == glm::vec2(0)) return;
  c->anchoredPosition += delta;
  // Laid out again rather than shifted, so the rectangle read next is the one any later reader lays out.
  l.content = c->WorldRect();
}

void ScrollRect::Clamp(Layout& l) {
  if (!clamped || !content) return;
  const Rect c = ContentBounds(l);
  const Rect& v = l.view;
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
  if (shift != glm::vec2(0)) MoveContent(shift, l);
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
  Layout l = Measure();
  MoveContent(d, l);
  Clamp(l);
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
  Layout l = Measure();
  if (!dragging_) {
    if (!inertia) {
      velocity = {0, 0};
    } else if (velocity != glm::vec2(0)) {
      MoveContent(velocity * dt, l);
      velocity *= std::pow(decelerationRate, dt);
      for (int axis = 0; axis < 2; ++axis)
        if (std::abs(velocity[axis]) < kStopSpeed) velocity[axis] = 0;
    }
  }
  Clamp(l);
  SyncScrollbars(l);
}

void ScrollRect::SyncScrollbars() {
  if (!content) return;
  Layout l = Measure();
  SyncScrollbars(l);
}

void ScrollRect::SyncScrollbars(Layout& l) {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  float* last[2] = {&lastScrollbarH_, &lastScrollbarV_};
  bool driven[2] = {false, false};
  // A value changed from outside (code, or the scrollbar's own handle) moves the content.
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar || !synced_) continue;
    float v = bar->Value();
    if (std::isnan(v) || v == *last[axis]) continue;
    glm::vec2 p = NormalizedPosition(l);
    p[axis] = bar->AxisPosition(v);
    SetNormalizedPosition(p, l);
    Clamp(l);
    *last[axis] = v;
    driven[axis] = true;
  }
  // The content moved (or was resized): the scrollbars show where it is now. Left alone otherwise, so a
  // value set on a scrollbar of content that cannot scroll stays as it was set.
  const Rect c = ContentBounds(l);
  const Rect& view = l.view;
  glm::vec2 contentMin(c.x, c.y), bounds = Bounds(l);
  if (synced_ && contentMin == syncedContentMin_ && bounds == syncedBounds_) return;
  synced_ = true;
  syncedContentMin_ = contentMin;
  syncedBounds_ = bounds;
  glm::vec2 p = NormalizedPosition(l);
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
