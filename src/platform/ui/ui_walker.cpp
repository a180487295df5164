#include "platform/ui/ui_walker.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/scroll_rect.h"

namespace {
// The turn (about z) and scale of an object around a pivot point, as a 2D affine matrix.
glm::mat3 LocalAffine(const Transform* t, glm::vec2 pivot) {
  if (!t) return glm::mat3(1);
  const glm::quat& q = t->localRotation;
  float angle = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
  glm::vec2 s(t->localScale.x, t->localScale.y);
  if (angle == 0 && s == glm::vec2(1)) return glm::mat3(1);
  float c = std::cos(angle), n = std::sin(angle);
  glm::mat2 rs(glm::vec2(c * s.x, n * s.x), glm::vec2(-n * s.y, c * s.y));
  glm::vec2 offset = pivot - rs * pivot;
  return glm::mat3(glm::vec3(rs[0], 0), glm::vec3(rs[1], 0), glm::vec3(offset, 1));
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
  std::vector<UiElement>& out;
  const Canvas* canvas;

  void Visit(GameObject* obj, const Rect& parentRect, glm::vec2 parentPivot, const glm::mat3& parentAffine,
             bool clipped, const Rect& clip, const GameObject* clipsChildren) {
    if (!obj->IsActiveSelf()) return;
    UiElement e;
    e.object = obj;
    e.canvas = canvas;
    glm::vec2 pivot = parentPivot;
    if (auto* rt = obj->GetComponent<RectTransform>()) {
      e.rect = LayoutRect(*rt, parentRect);
      pivot = rt->pivot;
    } else {
      e.rect = parentRect;
    }
    glm::vec2 pivotPoint = glm::vec2(e.rect.x, e.rect.y) + pivot * glm::vec2(e.rect.width, e.rect.height);
    e.toCanvas = parentAffine * LocalAffine(obj->GetTransform(), pivotPoint);
    e.clipped = clipped;
    e.clip = clip;
    out.push_back(e);

    // A scroll view shows its content only inside its viewport (itself without one).
    if (auto* sr = obj->GetComponent<ScrollRect>())
      clipsChildren = sr->viewport ? sr->viewport->GetGameObject() : obj;
    bool childClipped = clipped;
    Rect childClip = clip;
    if (clipsChildren == obj) {
      Rect drawn = UiWalker::DrawnBounds(e);
      childClip = clipped ? Intersect(clip, drawn) : drawn;
      childClipped = true;
    }
    glm::mat3 affine = e.toCanvas;
    for (int i = 0; i < obj->ChildCount(); ++i)
      Visit(obj->Child(i), e.rect, pivot, affine, childClipped, childClip, clipsChildren);
  }
};
}  // namespace

namespace {
// Whether `canvas` is the top of its interface tree: nothing above it carries a canvas (one inside another
// is drawn as part of the outer one's tree).
bool TopCanvas(const Canvas* canvas) {
  if (typeid(*canvas) != typeid(Canvas) || !canvas->IsActiveAndEnabled()) return false;
  const GameObject* obj = canvas->GetGameObject();
  if (obj->IsDestroyed()) return false;
  for (const GameObject* p = obj->Parent(); p; p = p->Parent())
    if (Canvas::On(p)) return false;
  return true;
}

// Where an object stands in the scene's tree order: its root's place among the roots, then its place
// among its parent's children at every level down to it.
void TreePlace(const GameObject* obj, const std::vector<GameObject*>& roots, std::vector<int>& out) {
  out.clear();
  for (; obj->Parent(); obj = obj->Parent()) out.push_back(obj->SiblingIndex());
  out.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), obj) - roots.begin()));
  std::reverse(out.begin(), out.end());
}
}  // namespace

void UiWalker::Canvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : Canvas::Shown())
    if (TopCanvas(canvas)) out.push_back(canvas);
  if (out.size() < 2) return;
  // Drawing order: by sortingOrder, then in tree order (the order they were shown in says nothing).
  struct Placed {
    Canvas* canvas;
    std::vector<int> place;
  };
  const std::vector<GameObject*> roots = Engine::Get().Roots();
  std::vector<Placed> placed;
  placed.reserve(out.size());
  for (Canvas* canvas : out) {
    placed.push_back({canvas, {}});
    TreePlace(canvas->GetGameObject(), roots, placed.back().place);
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.place < b.place;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i] = placed[i].canvas;
}

void UiWalker::Collect(std::vector<UiElement>& out) {
  out.clear();
  thread_local std::vector<Canvas*> canvases;
  Canvases(canvases);
  for (Canvas* canvas : canvases) {
    GameObject* root = canvas->GetGameObject();
    UiElement e;
    e.object = root;
    e.canvas = canvas;
    e.rect = {-canvas->size.x / 2, -canvas->size.y / 2, canvas->size.x, canvas->size.y};
    out.push_back(e);
    Walk walk{out, canvas};
    for (int i = 0; i < root->ChildCount(); ++i)
      walk.Visit(root->Child(i), e.rect, {0.5f, 0.5f}, glm::mat3(1), false, Rect{}, nullptr);
  }
}

Rect UiWalker::DrawnBounds(const UiElement& e) {
  const Rect& r = e.rect;
  glm::vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (auto& c : corners) {
    glm::vec2 p = glm::vec2(e.toCanvas * glm::vec3(c, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiWalker::Hit(const UiElement& e, glm::vec2 canvasPoint) {
  if (e.clipped && !e.clip.Contains(canvasPoint)) return false;
  // A zero scale leaves nothing to hit (and no inverse).
  float det = glm::determinant(glm::mat2(e.toCanvas));
  if (std::abs(det) < 1e-8f) return false;
  glm::vec2 local = glm::vec2(glm::inverse(e.toCanvas) * glm::vec3(canvasPoint, 1));
  return e.rect.Contains(local);
}
