/*
 * Follows each finger from press to release and decides between a tap and a drag. Process converts
 * touches to canvas units, remembers the object picked at the press, and measures later positions
 * against the press point. Past the threshold it looks up the drag handlers once, and Deliver
 * passes them the begin, move and end steps; a finger released without travelling clicks the
 * button at or above the pressed object. The pointer list carries this state between frames, while
 * the element and canvas lists are refilled at each use.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walker.h"

namespace {
// When travel finds no handler, travelled is set but dragging is not, and the press ends as
// neither tap nor drag.
struct PointerState {
  int fingerId = 0;
  glm::vec2 pressPosition{0}, lastPosition{0};
  Ref<GameObject> pressed;
  bool travelled = false;  // went past the drag threshold: no tap on release
  bool dragging = false;
  std::vector<Ref<Component>> handlers;
  bool seen = false;
};

std::vector<PointerState> gPointers;
std::vector<UiElement> gElements;
std::vector<Canvas*> gCanvases;

// Pictures and texts count only while enabled and marked as raycast targets; a live button counts
// even when disabled, so it still covers what lies beneath it.
bool IsTapTarget(const GameObject* obj) {
  for (auto& c : obj->Components()) {
    if (!c->IsAlive()) continue;
    if (auto* img = dynamic_cast<const Image*>(c.get())) {
      if (img->raycastTarget && img->IsEnabled()) return true;
    } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
      if (txt->raycastTarget && txt->IsEnabled()) return true;
    } else if (dynamic_cast<const Button*>(c.get())) {
      return true;
    }
  }
  return false;
}

// Drag takers on the pressed object, or on its nearest parent that has any.
void FindHandlers(GameObject* obj, std::vector<Ref<Component>>& out) {
  out.clear();
  // The climb stops at the first object that yields a handler, so handlers from two levels never
  // mix.
  for (GameObject* o = obj; o && out.empty(); o = o->Parent())
    for (auto& c : o->Components())
      if (c->IsAlive() && c->HandlesDrag() && c->IsActiveAndEnabled()) out.emplace_back(c.get());
}

enum class DragStep { Begin, Move, End };

void Deliver(PointerState& p, DragStep step, glm::vec2 position, glm::vec2 delta) {
  PointerEvent e;
  e.pointerId = p.fingerId;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.target = p.pressed.get();
  // Copied: a handler may end the drag of another (or hide the object) while we deliver.
  std::vector<Ref<Component>> handlers = p.handlers;
  for (auto& ref : handlers) {
    Component* c = ref.get();
    // Checked per handler, because an earlier one in this loop may have destroyed or disabled it.
    if (!c || !c->IsActiveAndEnabled()) continue;
    switch (step) {
      case DragStep::Begin:
        Engine::Guard(c, "OnBeginDrag", [&] { c->OnBeginDrag(e); });
        break;
      case DragStep::Move:
        Engine::Guard(c, "OnDrag", [&] { c->OnDrag(e); });
        break;
      case DragStep::End:
        Engine::Guard(c, "OnEndDrag", [&] { c->OnEndDrag(e); });
        break;
    }
  }
}
}  // namespace

glm::vec2 EventSystem::ScreenToCanvas(glm::vec2 screen) {
  UiWalker::Canvases(gCanvases);
  glm::vec2 canvasSize = gCanvases.empty() ? glm::vec2(1080, 1920) : gCanvases.back()->size;
  glm::vec2 screenSize = Input::ScreenSize();
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return {0, 0};
  // The canvas is drawn letterboxed: as large as fits, centred.
  float scale = std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y);
  // For a 1080x1920 canvas on a 540x1200 screen the scale is min(0.5, 0.625) = 0.5, so pixel (540,
  // 600) becomes (270, 0) / 0.5 = (540, 0), the canvas's right edge.
  return (screen - screenSize / 2.0f) / scale;
}

GameObject* EventSystem::Pick(glm::vec2 canvasPoint) {
  UiWalker::Collect(gElements);
  GameObject* top = nullptr;
  for (const UiElement& e : gElements)
    if (IsTapTarget(e.object) && UiWalker::Hit(e, canvasPoint)) top = e.object;
  return top;
}

Button* EventSystem::ButtonFor(GameObject* obj) {
  return obj ? obj->GetComponentInParent<Button>() : nullptr;
}

Button* EventSystem::PressedButton() {
  for (auto& p : gPointers)
    if (!p.travelled && p.pressed)
      if (Button* b = ButtonFor(p.pressed.get())) return b;
  return nullptr;
}

void EventSystem::Process() {
  for (auto& p : gPointers) p.seen = false;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    glm::vec2 pos = ScreenToCanvas(t.position);
    auto it = std::find_if(gPointers.begin(), gPointers.end(),
                           [&](const PointerState& p) { return p.fingerId == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      // A new press with a known finger id means the old press never got its end, so its drag is
      // closed first.
      if (it != gPointers.end()) {
        if (it->dragging) Deliver(*it, DragStep::End, it->lastPosition, {0, 0});
        gPointers.erase(it);
      }
      PointerState p;
      p.fingerId = t.fingerId;
      p.pressPosition = p.lastPosition = pos;
      p.pressed = Pick(pos);
      p.seen = true;
      gPointers.push_back(std::move(p));
      continue;
    }
    if (it == gPointers.end()) continue;  // went down before we started listening
    PointerState& p = *it;
    p.seen = true;
    glm::vec2 delta = pos - p.lastPosition;
    p.lastPosition = pos;
    // From a press at (0, 0), a move to (7, 9) is about 11.4 units and still a tap; (9, 8) is
    // about 12.04 and travels. Moving back does not make it a tap again.
    if (!p.travelled && glm::length(pos - p.pressPosition) > kDragThreshold) {
      p.travelled = true;
      FindHandlers(p.pressed.get(), p.handlers);
      if (!p.handlers.empty()) {
        p.dragging = true;
        Deliver(p, DragStep::Begin, pos, delta);
      }
    }
    // The frame that begins a drag also sends a move with the same delta.
    if (p.dragging && delta != glm::vec2(0)) Deliver(p, DragStep::Move, pos, delta);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Taken out of the list before any callback runs, so PressedButton no longer reports this
      // finger; p is invalid after the erase. A cancelled touch ends its drag but never clicks.
      PointerState done = std::move(p);
      gPointers.erase(it);
      if (done.dragging) {
        Deliver(done, DragStep::End, pos, delta);
      } else if (!done.travelled && t.phase == TouchPhase::Ended) {
        if (Button* b = ButtonFor(done.pressed.get())) b->Click();
      }
    }
  }
  // Fingers that vanished without an end (input reset) just stop.
  std::erase_if(gPointers, [](const PointerState& p) { return !p.seen; });
}

void EventSystem::Reset() {
  // Drags in progress are dropped without an OnEndDrag.
  gPointers.clear();
  gElements.clear();
}
