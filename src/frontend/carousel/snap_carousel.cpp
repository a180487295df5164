/*
 * Lays the pages out around the container's centre, records for each page the container position
 * that centres it, and moves the container between those positions. Start prepares this table;
 * after that a page turn only picks a target from it, and Update eases the container there frame
 * by frame. The drag handlers stop the glide, let the scroll view move the content, and on release
 * choose a new target. The dots follow the page nearest to the container, while CurrentPage()
 * holds the page chosen last.
 */
#include "frontend/carousel/snap_carousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace {
float SquaredDistance(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}
}  // namespace

void SnapCarousel::Start() {
  _scrollRectComponent = GetGameObject()->GetComponent<ScrollRect>();
  _scrollRectRect = GetGameObject()->GetComponent<RectTransform>();
  if (!_scrollRectComponent || !_scrollRectRect || !_scrollRectComponent->content) {
    Log::Write("Snapping carousel on '" + Name() +
               "' needs a scroll view with a content rectangle and a rectangle on the same object");
    SetEnabled(false);
    return;
  }
  _container = _scrollRectComponent->content;
  _pageCount = _container->GetGameObject()->ChildCount();

  const bool h = _scrollRectComponent->horizontal, v = _scrollRectComponent->vertical;
  // Equal flags mean both directions or neither is enabled, so they cannot tell which one to use.
  if (h == v) {
    Log::Write("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  } else {
    _horizontal = h;
  }

  _lerp = false;
  // The order matters: SetPage reads the positions filled here, the dots must be collected before
  // one is marked, and FirstRun comes last so that a variant can already glide to a page.
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  if (_showPageSelection) SetPageSelection(startingPage);
  FirstRun();
}

// Pages are placed relative to the container's middle, and the container must move the opposite
// way to centre one. With three pages and a view 800 wide, the pages sit at -800, 0 and 800, so
// the stored container positions are 800, 0 and -800. In a column the sign flips, which puts page
// 0 at the top.
void SnapCarousel::SetPagePositions() {
  const glm::vec2 size = _scrollRectRect->Size();
  const int32_t s = static_cast<int32_t>(_horizontal ? size.x : size.y);
  const int32_t n = _pageCount;
  _fastSwipeThresholdMaxLimit = s;
  if (_horizontal) {
    _container->sizeDelta = glm::vec2(n * s, 0);
    _container->anchoredPosition = glm::vec2((n * s) / 2, 0);
  } else {
    _container->sizeDelta = glm::vec2(0, n * s);
    _container->anchoredPosition = glm::vec2(0, (n * s) / 2);
  }
  _pagePositions.clear();
  GameObject* container = _container->GetGameObject();
  for (int32_t i = 0; i < n; ++i) {
    const float offset = static_cast<float>(i * s - (n * s) / 2 + s / 2);
    const glm::vec2 placed = _horizontal ? glm::vec2(offset, 0) : glm::vec2(0, -offset);
    if (GameObject* page = container->Child(i))
      if (auto* rect = page->GetComponent<RectTransform>()) rect->anchoredPosition = placed;
    _pagePositions.push_back(-placed);
  }
}

// The upper bound is kept at 0 or more because std::clamp needs ordered bounds. With three pages 5
// becomes 2 and -1 becomes 0; with no pages the result is 0, and callers still check it against
// _pagePositions.
int32_t SnapCarousel::Clamp(int32_t page) const {
  return std::clamp(page, 0, std::max(0, _pageCount - 1));
}

glm::vec2 SnapCarousel::ContainerPosition() const {
  return _container ? _container->anchoredPosition : glm::vec2(0);
}

void SnapCarousel::SetPage(int32_t aPageIndex) {
  aPageIndex = Clamp(aPageIndex);
  if (static_cast<size_t>(aPageIndex) < _pagePositions.size())
    _container->anchoredPosition = _pagePositions[static_cast<size_t>(aPageIndex)];
  CurrentPage() = aPageIndex;
}

// The current page changes at once, not on arrival, so a further turn during a glide counts from
// the target: two quick calls of NextScreen on page 1 lead to page 3.
void SnapCarousel::LerpToPage(int32_t aPageIndex) {
  aPageIndex = Clamp(aPageIndex);
  if (static_cast<size_t>(aPageIndex) < _pagePositions.size()) {
    _lerpTo = _pagePositions[static_cast<size_t>(aPageIndex)];
    _lerp = true;
  }
  CurrentPage() = aPageIndex;
}

void SnapCarousel::NextScreen() {
  LerpToPage(CurrentPage() + 1);
}
void SnapCarousel::PreviousScreen() {
  LerpToPage(CurrentPage() - 1);
}

void SnapCarousel::Update() {
  if (!_lerp || !_container) return;
  // Each frame covers a share of the distance left: at rate 10 and a frame of 0.02 seconds, one
  // fifth. The cap at 1 keeps a long frame from overshooting the target.
  const float t = std::min(decelerationRate * Time::DeltaTime(), 1.0f);
  glm::vec2 p = glm::mix(_container->anchoredPosition, _lerpTo, t);
  _container->anchoredPosition = p;
  if (SquaredDistance(p, _lerpTo) < 0.25f) {
    _container->anchoredPosition = _lerpTo;
    _lerp = false;
    // Clears speed left over from the drag, so the scroll view does not carry the content on past
    // the page.
    if (_scrollRectComponent) _scrollRectComponent->velocity = glm::vec2(0);
  }
  // Marks the nearest page rather than the target, so the dots change as the pages pass by.
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

int32_t SnapCarousel::GetNearestPage() const {
  if (_pagePositions.empty()) return const_cast<SnapCarousel*>(this)->CurrentPage();
  const glm::vec2 now = ContainerPosition();
  int32_t nearest = 0;
  float best = SquaredDistance(_pagePositions[0], now);
  for (size_t i = 1; i < _pagePositions.size(); ++i) {
    const float d = SquaredDistance(_pagePositions[i], now);
    if (d < best) {
      best = d;
      nearest = static_cast<int32_t>(i);
    }
  }
  return nearest;
}

void SnapCarousel::InitPageSelection() {
  _showPageSelection = false;
  if (!unselectedPage || !selectedPage) return;
  GameObject* icons = pageSelectionIcons.get();
  if (!icons || icons->ChildCount() != _pageCount) {
    Log::Write("Different count of pages and selection icons - will not show page selection");
    return;
  }
  _showPageSelection = true;
  // With -1 the first SetPageSelection has no earlier dot to reset.
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  for (int32_t i = 0; i < _pageCount; ++i) {
    Image* image = icons->Child(i)->GetComponent<Image>();
    if (!image)
      Log::Write("Page selection icon at position " + std::to_string(i) + " is missing Image component");
    // A missing image is stored too, so that an index in this list stays equal to the page number.
    _pageSelectionImages.emplace_back(image);
  }
}

void SnapCarousel::SetPageSelection(int32_t aPageIndex) {
  // Called on every frame of a glide or drag, so sprites are touched only when the marked page
  // changes.
  if (aPageIndex == _previousPageSelectionIndex) return;
  auto dot = [&](int32_t i) -> Image* {
    return i >= 0 && static_cast<size_t>(i) < _pageSelectionImages.size()
               ? _pageSelectionImages[static_cast<size_t>(i)].get()
               : nullptr;
  };
  if (_previousPageSelectionIndex >= 0)
    if (Image* previous = dot(_previousPageSelectionIndex)) {
      previous->sprite = unselectedPage;
      previous->SetNativeSize();
    }
  if (Image* current = dot(aPageIndex)) {
    current->sprite = selectedPage;
    current->SetNativeSize();
  }
  _previousPageSelectionIndex = aPageIndex;
}

void SnapCarousel::OnBeginDrag(const PointerEvent&) {
  // Stops a running glide so that it does not pull against the finger. Clearing _dragging makes
  // the next OnDrag record the start time and position.
  _lerp = false;
  _dragging = false;
}

void SnapCarousel::OnDrag(const PointerEvent&) {
  if (!_dragging) {
    _dragging = true;
    _timeStamp = Time::UnscaledNow();
    _startPosition = ContainerPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void SnapCarousel::OnEndDrag(const PointerEvent&) {
  const glm::vec2 now = ContainerPosition();
  // Positive means forward: the container has moved left in a row or up in a column. Going from x
  // = 0 to x = -150 within 0.2 seconds gives 150, which is above the default 100 and below a view
  // width of 800, so the next page is chosen. Slower, shorter or view-long drags settle on the
  // nearest page instead.
  const float d = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
  const float travel = std::fabs(d);
  if (Time::UnscaledNow() - _timeStamp < fastSwipeThresholdTime &&
      travel > static_cast<float>(fastSwipeThresholdDistance) &&
      travel < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

// The current page is not among these fields because each variant registers its own static one.
REGISTER_TYPE(SnapCarousel) {
  type.Field("startingPage", &SnapCarousel::startingPage);
  type.Field("fastSwipeThresholdTime", &SnapCarousel::fastSwipeThresholdTime);
  type.Field("fastSwipeThresholdDistance", &SnapCarousel::fastSwipeThresholdDistance);
  type.Field("decelerationRate", &SnapCarousel::decelerationRate);
  type.Field("unselectedPage", &SnapCarousel::unselectedPage);
  type.Field("selectedPage", &SnapCarousel::selectedPage);
  type.Field("pageSelectionIcons", &SnapCarousel::pageSelectionIcons);
  type.Field("_fastSwipeThresholdMaxLimit", &SnapCarousel::_fastSwipeThresholdMaxLimit);
  type.Field("_scrollRectComponent", &SnapCarousel::_scrollRectComponent);
  type.Field("_scrollRectRect", &SnapCarousel::_scrollRectRect);
  type.Field("_container", &SnapCarousel::_container);
  type.Field("_horizontal", &SnapCarousel::_horizontal);
  type.Field("_pageCount", &SnapCarousel::_pageCount);
  type.Field("_lerp", &SnapCarousel::_lerp);
  type.Field("_lerpTo", &SnapCarousel::_lerpTo);
  type.Field("_pagePositions", &SnapCarousel::_pagePositions);
  type.Field("_dragging", &SnapCarousel::_dragging);
  type.Field("_timeStamp", &SnapCarousel::_timeStamp);
  type.Field("_startPosition", &SnapCarousel::_startPosition);
  type.Field("_showPageSelection", &SnapCarousel::_showPageSelection);
  type.Field("_previousPageSelectionIndex", &SnapCarousel::_previousPageSelectionIndex);
  type.Field("_pageSelectionImages", &SnapCarousel::_pageSelectionImages);
  type.Op("LerpToPage", &SnapCarousel::LerpToPage);
  type.Op("SetPage", &SnapCarousel::SetPage);
  type.Op("NextScreen", &SnapCarousel::NextScreen);
  type.Op("PreviousScreen", &SnapCarousel::PreviousScreen);
}
