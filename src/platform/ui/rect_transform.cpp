#include "platform/ui/rect_transform.h"

#include <cstdint>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace {
// A canvas that no other canvas contains: its rectangle is its size centred on the origin.
bool IsRootCanvas(const GameObject* obj) {
  if (!Canvas::On(obj)) return false;
  for (const GameObject* p = obj->Parent(); p; p = p->Parent())
    if (Canvas::On(p)) return false;
  return true;
}

Rect CanvasRect(const Canvas& canvas) {
  return {-canvas.size.x / 2, -canvas.size.y / 2, canvas.size.x, canvas.size.y};
}
}  // namespace

Rect LayoutRect(const RectTransform& rt, const Rect& parent) {
  glm::vec2 parentMin(parent.x, parent.y), parentSize(parent.width, parent.height);
  glm::vec2 lo = parentMin + rt.anchorMin * parentSize;
  glm::vec2 hi = parentMin + rt.anchorMax * parentSize;
  glm::vec2 size = hi - lo + rt.sizeDelta;
  glm::vec2 pivotPoint = lo + (hi - lo) * rt.pivot + rt.anchoredPosition;
  glm::vec2 corner = pivotPoint - size * rt.pivot;
  return {corner.x, corner.y, size.x, size.y};
}

// One walk up from `obj` to the root: the root canvas is the topmost object with a Canvas, and from it the
// rectangles are laid out downwards through every RectTransform on the way. (Looking for the root canvas
// again at every level made each rectangle cost the square of its depth in component look-ups.) Canvases
// are found among the canvases, and the root canvas's own components are never searched.
Rect UiRectOf(const GameObject* obj) {
  if (!obj) return {};
  // Interface trees are shallow; deeper ones spill into the heap.
  constexpr size_t kInline = 32;
  const GameObject* inlineChain[kInline];
  std::vector<const GameObject*> spilled;
  size_t count = 0, root = SIZE_MAX;
  const Canvas* rootCanvas = nullptr;
  for (const GameObject* p = obj; p; p = p->Parent()) {
    if (count == kInline) spilled.assign(inlineChain, inlineChain + kInline);
    if (count >= kInline)
      spilled.push_back(p);
    else
      inlineChain[count] = p;
    if (const Canvas* canvas = Canvas::On(p)) {
      root = count;
      rootCanvas = canvas;
    }
    ++count;
  }
  const GameObject* const* chain = count > kInline ? spilled.data() : inlineChain;
  Rect rect;
  size_t below = count;
  if (rootCanvas) {
    rect = CanvasRect(*rootCanvas);
    below = root;
  }
  for (size_t i = below; i-- > 0;)
    if (const auto* rt = chain[i]->GetComponent<RectTransform>()) rect = LayoutRect(*rt, rect);
  return rect;
}

glm::vec2 UiPivotOf(const GameObject* obj) {
  if (!obj || IsRootCanvas(obj)) return {0.5f, 0.5f};
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt->pivot;
  return UiPivotOf(obj->Parent());
}

glm::vec2 RectTransform::Size() const {
  Rect r = WorldRect();
  return {r.width, r.height};
}

Rect RectTransform::WorldRect() const {
  return UiRectOf(GetGameObject());
}

Rect RectTransform::LocalRect() const {
  Rect world = WorldRect();
  const GameObject* parent = GetGameObject()->Parent();
  Rect parentRect = UiRectOf(parent);
  glm::vec2 parentPivot = glm::vec2(parentRect.x, parentRect.y) +
                          UiPivotOf(parent) * glm::vec2(parentRect.width, parentRect.height);
  return {world.x - parentPivot.x, world.y - parentPivot.y, world.width, world.height};
}

RectTransform* RectTransform::ParentRect() const {
  for (const GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
    if (IsRootCanvas(p)) return nullptr;
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  }
  return nullptr;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = {0.5f, 0.5f};
  anchoredPosition = position;
  sizeDelta = size;
}

const Canvas* Canvas::On(const GameObject* obj) {
  for (const Canvas* canvas : all_)
    if (canvas->IsAlive() && canvas->GetGameObject() == obj) return canvas;
  return nullptr;
}

void Canvas::OnEnable() {
  shown_.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(shown_, this);
}

REGISTER_TYPE(RectTransform) {
  type.Field("anchorMin", &RectTransform::anchorMin);
  type.Field("anchorMax", &RectTransform::anchorMax);
  type.Field("pivot", &RectTransform::pivot);
  type.Field("anchoredPosition", &RectTransform::anchoredPosition);
  type.Field("sizeDelta", &RectTransform::sizeDelta);
}

REGISTER_TYPE(Canvas) {
  type.Field("size", &Canvas::size);
  type.Field("sortingOrder", &Canvas::sortingOrder);
}
