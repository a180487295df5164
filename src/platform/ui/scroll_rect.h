// A scroll view: drags move its content rectangle along the switched-on directions; after a drag the content
// glides on with inertia. A scrollbar per direction, when set, follows (and drives) the position.
// The interface draws and taps the descendants of the viewport (of the view itself without one) only inside
// its rectangle.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

class ScrollRect final : public Component {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the view itself when absent
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second
  bool clamped = true;              // content cannot leave the view (false: free, for carousels)
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  glm::vec2 velocity{0};  // layout units per second, of the content

  bool Dragging() const { return dragging_; }
  // 0..1 along each direction (0: content at its left / bottom end).
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  // Lines the scrollbars up with the content (and takes values set on them since), as every frame does; a
  // scene calls it once it is built so that values set before the view is first shown move the content.
  void SyncScrollbars();

 private:
  // The view's and the content's rectangles on the canvas, laid out once for a frame's many readings.
  struct Layout {
    Rect view, content;
  };
  Layout Measure() const;
  Rect ViewRect() const;
  // The content's rectangle, widened to the view's size around its pivot when it is smaller.
  Rect ContentBounds(const Layout& l) const;
  glm::vec2 Bounds(const Layout& l) const;  // how far the content can travel in each direction
  glm::vec2 NormalizedPosition(const Layout& l) const;
  void SetNormalizedPosition(glm::vec2 p, Layout& l);
  // Moves the content and lays its rectangle in `l` out again.
  void MoveContent(glm::vec2 delta, Layout& l);
  void Clamp(Layout& l);
  void SyncScrollbars(Layout& l);
  bool dragging_ = false;
  glm::vec2 lastDelta_{0};
  float lastDragSeconds_ = 0;
  uint64_t lastDragFrame_ = 0;
  // Scrollbar values last seen (to tell a change from outside) and the content placement they show.
  float lastScrollbarH_ = -1, lastScrollbarV_ = -1;
  bool synced_ = false;
  glm::vec2 syncedContentMin_{0}, syncedBounds_{0};
};
