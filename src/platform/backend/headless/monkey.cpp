#include "platform/backend/headless/monkey.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/fake_device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_walker.h"

namespace {

// Lines the engine and the controls write when something failed: a hook or routine that threw, a copy or
// scene that could not be built, a control whose call is missing or failed.
constexpr const char* kErrorMarks[] = {
    "' failed: ",     "Building a copy failed", "Building scene ", "Button call ",
    ": cannot bind ", "AddressSanitizer",       "runtime error:",
};

// Names that make an object a screen of its own: the game's panels, popups, screens and overlays, and the
// simulated ads' banners and full-screen ads.
bool IsScreenName(const std::string& name) {
  for (const char* suffix : {"Panel", "Popup", "Screen", "Overlay", "Banner", "Ad"}) {
    const size_t n = std::char_traits<char>::length(suffix);
    if (name.size() >= n && name.compare(name.size() - n, n, suffix) == 0) return true;
  }
  return name.rfind("Popup_", 0) == 0;
}

}  // namespace

Monkey::Monkey(MonkeyOptions options) : options_(std::move(options)), random_(options_.seed) {
  logNext_ = options_.logSince;
}

std::vector<std::string> Monkey::ScreensOf(const GameObject* obj) {
  std::vector<std::string> screens;
  for (const GameObject* o = obj; o; o = o->Parent())
    if (!o->Parent() || IsScreenName(o->name)) screens.push_back(o->name);
  std::reverse(screens.begin(), screens.end());
  return screens;
}

const Monkey::Target& Monkey::Pick(const std::vector<Target>& targets) {
  // Weight 1 / (1 + touches) for the control, times 1 / sqrt(1 + actions) for its innermost screen: the
  // home screen's few controls soon weigh little against the next screen's new ones and a popup met for
  // the first time, so sessions go on to the level map, the play panel and the result, yet nothing is
  // ever left out.
  std::vector<double> weights;
  weights.reserve(targets.size());
  for (const Target& t : targets) {
    const auto touches = touches_.find(PathOf(t.object));
    const std::vector<std::string> screens = ScreensOf(t.object);
    const auto shown = screens.empty() ? shown_.end() : shown_.find(screens.back());
    const double a = touches == touches_.end() ? 0 : static_cast<double>(touches->second);
    const double b = shown == shown_.end() ? 0 : static_cast<double>(shown->second);
    weights.push_back(1.0 / ((1 + a) * std::sqrt(1 + b)));
  }
  return targets[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
}

bool Monkey::IsErrorLine(const std::string& line) {
  for (const char* mark : kErrorMarks)
    if (line.find(mark) != std::string::npos) return true;
  return false;
}

std::string Monkey::PathOf(const GameObject* obj) {
  std::string path;
  for (const GameObject* o = obj; o; o = o->Parent()) path = o->name + (path.empty() ? "" : "/") + path;
  return path;
}

bool Monkey::Fail(const std::string& what) {
  report_.ok = false;
  report_.failure = what + " (seed " + std::to_string(options_.seed) + ", action " +
                    std::to_string(report_.actions) + ", frame " + std::to_string(report_.frames) + ")";
  return false;
}

bool Monkey::Frame() {
  Engine::Get().Step(options_.frameSeconds);
  ++report_.frames;
  for (const std::string& line : Log::Since(logNext_, &logNext_))
    if (IsErrorLine(line)) return Fail("error in the log: " + line);
  if (options_.check) {
    const std::string broken = options_.check();
    if (!broken.empty()) return Fail(broken);
  }
  return true;
}

bool Monkey::Frames(int count) {
  for (int i = 0; i < count; ++i)
    if (!Frame()) return false;
  return true;
}

std::vector<Monkey::Target> Monkey::Touchable() const {
  std::vector<UiElement> elements;
  UiWalker::Collect(elements);
  std::vector<Target> targets;
  for (const UiElement& e : elements) {
    auto* button = e.object->GetComponent<Button>();
    if (!button || !button->interactable || !button->IsEnabled()) continue;
    const Rect bounds = UiWalker::DrawnBounds(e);
    if (bounds.width < 1 || bounds.height < 1) continue;
    // A point a little inside the middle, so that rounding never lands on the edge.
    const glm::vec2 point = bounds.Center();
    if (!UiWalker::Hit(e, point)) continue;
    GameObject* top = EventSystem::Pick(point);
    if (!top || EventSystem::ButtonFor(top) != button) continue;  // covered by something else
    targets.push_back({e.object, point});
  }
  return targets;
}

glm::vec2 Monkey::ToScreen(glm::vec2 canvasPoint) const {
  // The event system's own screen-to-canvas map is affine: invert it from three points.
  const glm::vec2 size = Input::ScreenSize();
  const glm::vec2 origin = EventSystem::ScreenToCanvas({0, 0});
  const glm::mat2 toCanvas((EventSystem::ScreenToCanvas({size.x, 0}) - origin) / size.x,
                           (EventSystem::ScreenToCanvas({0, size.y}) - origin) / size.y);
  if (std::fabs(glm::determinant(toCanvas)) < 1e-12f) return {0, 0};
  return glm::inverse(toCanvas) * (canvasPoint - origin);
}

bool Monkey::Tap(const Target& target) {
  const glm::vec2 at = ToScreen(target.canvasPoint);
  Input::PointerDown(0, at);
  if (!Frame()) return false;
  Input::PointerUp(0, at);
  return Frame();
}

bool Monkey::Drag(const Target& target) {
  std::uniform_real_distribution<float> angle(0, 6.2831853f), length(30, 700);
  std::uniform_int_distribution<int> steps(3, 20);
  const float a = angle(random_), l = length(random_);
  const glm::vec2 from = target.canvasPoint;
  const glm::vec2 to = from + glm::vec2(std::cos(a), std::sin(a)) * l;
  const int n = steps(random_);
  Input::PointerDown(0, ToScreen(from));
  if (!Frame()) return false;
  for (int k = 1; k <= n; ++k) {
    Input::PointerMove(0, ToScreen(from + (to - from) * (static_cast<float>(k) / n)));
    if (!Frame()) return false;
  }
  Input::PointerUp(0, ToScreen(to));
  return Frame();
}

// What the player's world does meanwhile: the network drops and returns, a day goes by.
void Monkey::ShakeTheWorld() {
  if (!options_.device) return;
  std::uniform_int_distribution<int> roll(0, 99);
  const int r = roll(random_);
  if (r < 3) options_.device->SetReachable(!options_.device->IsReachable());
  if (r >= 97) options_.device->AdvanceSeconds(24 * 3600.0);
}

MonkeyReport Monkey::Run() {
  if (options_.device) options_.device->SetReachable(std::uniform_int_distribution<int>(0, 3)(random_) != 0);
  std::uniform_int_distribution<int> roll(0, 99), pause(0, 45);
  const int stuckFrames = static_cast<int>(options_.stuckSeconds / options_.frameSeconds);
  if (!Frames(2)) return report_;
  while (report_.actions < options_.actions) {
    std::vector<Target> targets = Touchable();
    // Screens come and go with animations and timers: wait for a control before calling it stuck.
    for (int waited = 0; targets.empty(); ++waited) {
      if (waited >= stuckFrames)
        return Fail("no control can be touched for " + std::to_string(options_.stuckSeconds) + " s"), report_;
      if (!Frame()) return report_;
      targets = Touchable();
    }
    std::set<std::string> onShow;
    for (const Target& t : targets)
      for (std::string& screen : ScreensOf(t.object)) onShow.insert(std::move(screen));
    for (const std::string& screen : onShow) {
      ++report_.screens[screen];
      ++shown_[screen];
    }
    const Target& target = Pick(targets);
    report_.touched.insert(PathOf(target.object));
    ++touches_[PathOf(target.object)];
    ++report_.actions;
    const bool ok = roll(random_) < 80 ? Tap(target) : Drag(target);
    if (!ok) return report_;
    ShakeTheWorld();
    if (!Frames(pause(random_))) return report_;
  }
  return report_;
}
