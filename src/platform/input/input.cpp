#include "platform/input/input.h"

#include <algorithm>

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= TouchCount()) return Touch{};
  return touches_[index];
}

Input::Finger* Input::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Input::PointerDown(int fingerId, glm::vec2 position) {
  queue_.push_back({EventKind::Down, fingerId, position});
}
void Input::PointerMove(int fingerId, glm::vec2 position) {
  queue_.push_back({EventKind::Move, fingerId, position});
}
void Input::PointerUp(int fingerId, glm::vec2 position) {
  queue_.push_back({EventKind::Up, fingerId, position});
}

void Input::BeginFrame() {
  backPressed_ = backQueued_;
  backQueued_ = false;
  // Fingers that ended last frame are gone now.
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (auto& f : fingers_) {
    f.lastFramePosition = f.position;
    f.down = f.moved = false;
  }

  // Apply the events in order. An event that would end or restart a finger already begun or ended this
  // frame waits for the next frame, together with everything after it, so order is kept.
  deferred_.clear();
  size_t i = 0;
  for (; i < queue_.size(); ++i) {
    const Event& e = queue_[i];
    Finger* f = FindFinger(e.fingerId);
    if (f && f->up) break;  // a new press of a finger that lifted this frame
    if (e.kind == EventKind::Down) {
      if (f) {
        f->moved = f->moved || f->position != e.position;
        f->position = e.position;
      } else {
        fingers_.push_back({e.fingerId, e.position, e.position, true, false, false});
      }
    } else if (f) {
      if (e.kind == EventKind::Up && f->down) break;  // pressed this frame: lift it in the next one
      f->moved = f->moved || f->position != e.position;
      f->position = e.position;
      if (e.kind == EventKind::Up) f->up = true;
    }
  }
  deferred_.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
  std::swap(queue_, deferred_);

  touches_.clear();
  for (const auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.down ? glm::vec2(0) : f.position - f.lastFramePosition;
    if (f.down)
      t.phase = TouchPhase::Began;
    else if (f.up)
      t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != glm::vec2(0))
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

void Input::Reset() {
  fingers_.clear();
  touches_.clear();
  queue_.clear();
  deferred_.clear();
  screen_ = {540, 960};
  backQueued_ = backPressed_ = false;
}
