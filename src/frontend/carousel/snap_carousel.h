// What both snapping carousels share: a scroll view whose content is a row (or column) of pages the size of
// the view; after a drag it glides to a page and stops there, a fast short swipe turns one page, and an
// optional row of dots marks the page. Each variant keeps its own class-wide current page.
//
// The scroll view on the same object supplies the content (the page container) and the direction; it should
// not clamp its content, since the carousel moves it past the ends to centre the first and last pages.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"

class SnapCarousel : public Component {
 public:
  int32_t startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int32_t fastSwipeThresholdDistance = 100;
  float decelerationRate = 10.0f;
  SpritePtr unselectedPage, selectedPage;
  Ref<GameObject> pageSelectionIcons;

  int32_t _fastSwipeThresholdMaxLimit = 0;
  Ref<ScrollRect> _scrollRectComponent;
  Ref<RectTransform> _scrollRectRect;
  Ref<RectTransform> _container;
  bool _horizontal = true;
  int32_t _pageCount = 0;
  bool _lerp = false;
  glm::vec2 _lerpTo{0};
  std::vector<glm::vec2> _pagePositions;
  bool _dragging = false;
  double _timeStamp = 0;
  glm::vec2 _startPosition{0};
  bool _showPageSelection = false;
  int32_t _previousPageSelectionIndex = -1;
  std::vector<Ref<Image>> _pageSelectionImages;

  // The class-wide page the carousel is on or gliding to.
  virtual int32_t& CurrentPage() = 0;

  // First run: finds the view and container, the direction, lays out the pages, jumps to startingPage and
  // sets up the dots; then the variant's own first-run steps.
  void Start() override;
  // The glide toward _lerpTo, snapping within half a unit.
  void Update() override;

  // Glide to page `aPageIndex` (clamped).
  void LerpToPage(int32_t aPageIndex);
  // Jump to page `aPageIndex` (clamped) without gliding.
  void SetPage(int32_t aPageIndex);
  // Glide one page forward / back.
  virtual void NextScreen();
  void PreviousScreen();

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  // The page whose position is nearest the container's (the lower page on a tie).
  int32_t GetNearestPage() const;

 protected:
  virtual void FirstRun() {}

 private:
  void SetPagePositions();
  void InitPageSelection();
  void SetPageSelection(int32_t aPageIndex);
  int32_t Clamp(int32_t page) const;
  glm::vec2 ContainerPosition() const;
};
