// Touch input as the game reads it each frame. The mouse acts as touch 0. Positions are screen pixels with
// the origin at the lower left of the game's drawing area; deltas are the movement since the last frame.
#pragma once

#include <vector>

#include <glm/glm.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};
  glm::vec2 deltaPosition{0};
};

class Input {
 public:
  static int TouchCount() { return static_cast<int>(touches_.size()); }
  // Touch i of this frame (in the order fingers went down); a default touch when out of range.
  static Touch GetTouch(int index);
  // Size of the drawing area in screen pixels.
  static glm::vec2 ScreenSize() { return screen_; }

  // Backends: feed raw pointer events between frames, then BeginFrame() turns them into this frame's touches.
  // A finger that goes down and up between two frames is seen as Began in one frame and Ended in the next,
  // so every tap is seen; a finger disappears the frame after its Ended. Moves and ups of fingers that are
  // not down are ignored; a down of a finger that is already down counts as a move.
  static void SetScreenSize(glm::vec2 size) { screen_ = size; }
  static void PointerDown(int fingerId, glm::vec2 position);
  static void PointerMove(int fingerId, glm::vec2 position);
  static void PointerUp(int fingerId, glm::vec2 position);
  static void BeginFrame();
  static void Reset();

  // The back key (Esc on the desktop, the system back key on a phone): pressed between the last two frames.
  static bool BackPressed() { return backPressed_; }
  // Backends: the back key went down (seen in the next frame).
  static void PressBack() { backQueued_ = true; }

 private:
  struct Finger {
    int id;
    glm::vec2 position, lastFramePosition;
    bool down, up, moved;
  };
  enum class EventKind { Down, Move, Up };
  struct Event {
    EventKind kind;
    int fingerId;
    glm::vec2 position;
  };
  static Finger* FindFinger(int id);
  static inline std::vector<Finger> fingers_;
  static inline std::vector<Event> queue_, deferred_;
  static inline std::vector<Touch> touches_;
  static inline glm::vec2 screen_{540, 960};
  static inline bool backQueued_ = false, backPressed_ = false;
};
