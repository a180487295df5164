// The game's drawing area inside the window: the largest 9:16 rectangle that fits the drawable, centred,
// with bars on the other two sides. In drawable pixels, y measured from the bottom (as OpenGL does).
#pragma once

struct GameViewport {
  int x = 0, y = 0, width = 0, height = 0;

  // The 9:16 area centred in a drawable of `drawableWidth` x `drawableHeight` pixels.
  static GameViewport Fit(int drawableWidth, int drawableHeight);
};
