#include "scenes/banner_clearance.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/ui/rect_transform.h"

namespace {

// The ad overlay (its own canvas above the game's) draws each banner as a "...Banner" child of "Views".
constexpr const char* kOverlayName = "AdOverlay";
constexpr const char* kViewsName = "Views";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Re-anchors a placed control (point anchors) to the top or bottom edge of its parent when it lies in the
// parent's upper or lower third, keeping its place.
void AnchorToNearEdge(GameObject* obj, float parentHeight) {
  auto* rect = obj ? obj->GetComponent<RectTransform>() : nullptr;
  if (!rect || rect->anchorMin != rect->anchorMax) return;
  const float y = (rect->anchorMin.y - 0.5f) * parentHeight + rect->anchoredPosition.y;  // from the middle
  const float band = parentHeight / 6;  // from the middle to a third of the way to an edge
  float edge;
  if (y >= band)
    edge = 1;
  else if (y <= -band)
    edge = 0;
  else
    return;
  // The same place, measured from the chosen edge instead of from the old anchor.
  rect->anchoredPosition.y += (rect->anchorMin.y - edge) * parentHeight;
  rect->anchorMin.y = rect->anchorMax.y = edge;
}

// Whether a node fills its parent exactly (an overlay or a step of one laid over the whole screen).
bool FillsParent(const RectTransform& rect) {
  return rect.anchorMin == glm::vec2(0, 0) && rect.anchorMax == glm::vec2(1, 1) &&
         rect.sizeDelta == glm::vec2(0);
}

// The controls of a screen, and those of the overlays that fill it (the tutorial's, the exit popup), go to
// their near edge.
void AnchorControls(GameObject* node, float height) {
  for (int i = 0; i < node->ChildCount(); ++i) {
    GameObject* child = node->Child(i);
    auto* rect = child->GetComponent<RectTransform>();
    if (rect && FillsParent(*rect))
      AnchorControls(child, height);
    else
      AnchorToNearEdge(child, height);
  }
}

}  // namespace

float BannerClearance::CoveredHeight() {
  GameObject* overlay = Engine::Get().FindRoot(kOverlayName);
  GameObject* views = overlay && overlay->IsActiveInHierarchy() ? overlay->FindChild(kViewsName) : nullptr;
  if (!views) return 0;
  const Rect canvas = UiRectOf(overlay);
  const float top = canvas.y + canvas.height;
  float covered = 0;
  for (int i = 0; i < views->ChildCount(); ++i) {
    GameObject* view = views->Child(i);
    if (!view->IsActiveInHierarchy() || !EndsWith(view->name, "Banner")) continue;
    covered = std::max(covered, top - UiRectOf(view).y);
  }
  return std::clamp(covered, 0.0f, canvas.height / 2);
}

void BannerClearance::Start() {
  for (const Ref<GameObject>& screen : screens) {
    if (!screen) continue;
    AnchorControls(screen.get(), UiRectOf(screen.get()).height);
  }
  Apply(CoveredHeight());
}

void BannerClearance::LateUpdate() {
  const float height = CoveredHeight();
  if (height != reserved_) Apply(height);
}

void BannerClearance::Apply(float height) {
  reserved_ = height;
  for (const Ref<GameObject>& screen : screens) {
    auto* rect = screen ? screen->GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, -height};
    rect->anchoredPosition = {0, -height / 2};
  }
}

void AddBannerClearance(GameObject* screensRoot, const std::vector<GameObject*>& screens) {
  if (!screensRoot) return;
  auto* clearance = screensRoot->AddComponent<BannerClearance>();
  for (GameObject* screen : screens)
    if (screen) clearance->screens.emplace_back(screen);
}

REGISTER_TYPE(BannerClearance) {
  type.Property("Reserved", &BannerClearance::Reserved);
}
