/*
 * Feeds SDL mouse and touch events to Input as numbered pointers in game-viewport pixels. Handle
 * converts the position with the geometry it is given, then reports a down, move or up for pointer
 * 0 (mouse) or the touch's id from FingerSlot. Moves and ups count only while their press is
 * remembered, so after ReleaseAll the late events of a held finger are dropped.
 */
#include "platform/backend/sdl/sdl_pointer_input.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace {
// A point in window coordinates (top-left origin) to game-viewport pixels (bottom-left origin).
glm::vec2 ToGame(float windowX, float windowY, const SdlPointerInput::Geometry& g) {
  // A 540-point window with a 1080-pixel drawable gives sx = 2, so window x 100 becomes pixel 200;
  // a zero size falls back to 1 instead of dividing by zero.
  float sx = g.windowWidth > 0 ? static_cast<float>(g.drawableWidth) / g.windowWidth : 1.0f;
  float sy = g.windowHeight > 0 ? static_cast<float>(g.drawableHeight) / g.windowHeight : 1.0f;
  float px = windowX * sx, py = windowY * sy;
  return {px - g.viewport.x, (g.drawableHeight - py) - g.viewport.y};
}
}  // namespace

// A new finger takes the lowest free id: with 1 and 3 held, the next gets 2. An unknown finger
// gives -1 unless `create` is set.
int SdlPointerInput::FingerSlot(SDL_FingerID finger, bool create) {
  for (auto& s : fingers_)
    if (s.finger == finger) return s.id;
  if (!create) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Slot& s) { return s.id == id; })) ++id;
  fingers_.push_back({finger, id});
  return id;
}

void SdlPointerInput::Handle(const SDL_Event& e, const Geometry& g) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      mouseDown_ = true;
      Input::PointerDown(0, ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      Input::PointerMove(0, ToGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), g));
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
      mouseDown_ = false;
      Input::PointerUp(0, ToGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window, while ToGame expects window
      // coordinates.
      glm::vec2 p = ToGame(e.tfinger.x * g.windowWidth, e.tfinger.y * g.windowHeight, g);
      int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERDOWN) {
        Input::PointerDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::PointerMove(id, p);
      } else {
        Input::PointerUp(id, p);
        std::erase_if(fingers_, [id](const Slot& s) { return s.id == id; });
      }
      return;
    }
    default:
      return;
  }
}

// Goes by Input's list of touches, which covers the mouse as well as the fingers.
void SdlPointerInput::ReleaseAll() {
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      Input::PointerUp(t.fingerId, t.position);
  }
  fingers_.clear();
  mouseDown_ = false;
}
