// tap and drag: the player's finger on an interface object. `tap` presses the object's button directly;
// `drag` moves a real pointer through Input, so the event system picks the target and delivers the drag.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/backend/headless/driver/driver_command.h"
#include "platform/backend/headless/driver/driver_expression.h"
#include "platform/backend/headless/driver/script_driver.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/services/ads/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace {

GameObject* ObjectOf(const std::string& expr) {
  Node n = EvaluateExpression(expr);
  if (n.kind == Node::Kind::Absent) throw DriverError(expr + " is absent");
  GameObject* obj = n.AsObject();
  if (!obj) throw DriverError(expr + " is not an object");
  return obj;
}

// Whether a full-screen advert is up and the object is not on it: such an advert takes every touch until it
// goes.
bool UnderFullScreenAd(GameObject* obj) {
  AdNetworks* networks = AdNetworks::Find();
  if (!networks || !networks->Screen().FullScreen()) return false;
  for (GameObject* o = obj; o; o = o->Parent())
    if (o->name == "FullScreenAd") return false;
  return true;
}

void Tap(ScriptDriver&, const DriverLine& line) {
  RequireArgs(line, 1, 1, "tap EXPR");
  GameObject* obj = ObjectOf(line.args[0].raw);
  Button* button = EventSystem::ButtonFor(obj);
  if (!button) throw DriverError("'" + obj->name + "' has no Button on it or its parents");
  // A player could not tap what does not answer: the script fails instead of passing over it.
  const std::string name = "'" + button->Name() + "'";
  const std::string action = "tap " + line.args[0].raw;
  if (!button->GetGameObject()->IsActiveInHierarchy()) throw DriverActionFailure(action, name + " is hidden");
  if (!button->interactable || !button->IsEnabled()) throw DriverActionFailure(action, name + " is disabled");
  if (button->onClick.empty()) throw DriverActionFailure(action, name + " has nothing bound to it");
  if (UnderFullScreenAd(button->GetGameObject()))
    throw DriverActionFailure(action, name + " is under a full-screen advert");
  button->Click();
}

// Screen pixels <-> canvas units, from the event system's own conversion (an affine map) so the two agree.
struct CanvasToScreen {
  glm::vec2 origin;  // canvas point of screen (0, 0)
  glm::mat2 toCanvas;
  glm::mat2 toScreen;

  CanvasToScreen() {
    const glm::vec2 size = Input::ScreenSize();
    origin = EventSystem::ScreenToCanvas({0, 0});
    toCanvas = glm::mat2((EventSystem::ScreenToCanvas({size.x, 0}) - origin) / size.x,
                         (EventSystem::ScreenToCanvas({0, size.y}) - origin) / size.y);
    if (std::fabs(glm::determinant(toCanvas)) < 1e-12f)
      throw DriverError("the screen has no size to drag on");
    toScreen = glm::inverse(toCanvas);
  }
  glm::vec2 Point(glm::vec2 canvas) const { return toScreen * (canvas - origin); }
  glm::vec2 Delta(glm::vec2 canvas) const { return toScreen * canvas; }
};

void Drag(ScriptDriver& d, const DriverLine& line) {
  RequireArgs(line, 4, 4, "drag EXPR DX DY SECONDS");
  GameObject* obj = ObjectOf(line.args[0].raw);
  double values[3];
  for (int k = 0; k < 3; ++k) {
    Arg a = line.args[1 + k].ToArg();
    if (a.kind != Arg::Kind::Int && a.kind != Arg::Kind::Real)
      throw DriverError("drag needs numbers for DX DY SECONDS, got " + line.args[1 + k].text);
    values[k] = a.kind == Arg::Kind::Int ? static_cast<double>(a.i) : a.d;
  }
  if (!(values[2] >= 0 && values[2] <= 60)) throw DriverError("drag needs 0 to 60 seconds");
  auto* rect = obj->GetComponent<RectTransform>();
  if (!rect) throw DriverError("'" + obj->name + "' has no RectTransform to drag");

  const CanvasToScreen map;
  const glm::vec2 start = map.Point(rect->WorldRect().Center());
  const glm::vec2 travel = map.Delta({static_cast<float>(values[0]), static_cast<float>(values[1])});
  const int moves = std::max(1, static_cast<int>(std::lround(values[2] / d.FrameSeconds())));

  Input::PointerDown(0, start);
  d.RunFrames(1);
  for (int k = 1; k <= moves; ++k) {
    Input::PointerMove(0, start + travel * (static_cast<float>(k) / moves));
    d.RunFrames(1);
  }
  Input::PointerUp(0, start + travel);
  d.RunFrames(1);
}

}  // namespace

void RegisterPointerCommands() {
  RegisterDriverCommand("tap", Tap);
  RegisterDriverCommand("drag", Drag);
}
