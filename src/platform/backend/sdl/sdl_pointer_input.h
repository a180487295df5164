// Turns SDL mouse and touch events into the game's pointer input: the left mouse button is finger 0, each
// touch finger gets a small id of its own (from 1). Positions become game-viewport pixels with the origin
// at the lower left. The mouse events SDL makes up from touches are skipped, so a tap counts once.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/backend/sdl/game_viewport.h"

class SdlPointerInput {
 public:
  // Where the window and its drawable are, for converting positions.
  struct Geometry {
    int windowWidth = 0, windowHeight = 0;      // SDL window coordinates (points)
    int drawableWidth = 0, drawableHeight = 0;  // pixels
    GameViewport viewport;
  };

  // Feeds `e` to Input when it is a pointer event; other events are ignored.
  void Handle(const SDL_Event& e, const Geometry& g);
  // Lifts every finger still down (the window lost focus or closed).
  void ReleaseAll();

 private:
  int FingerSlot(SDL_FingerID finger, bool create);
  struct Slot {
    SDL_FingerID finger;
    int id;
  };
  std::vector<Slot> fingers_;
  bool mouseDown_ = false;
};
