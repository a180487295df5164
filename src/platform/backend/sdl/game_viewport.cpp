/*
 * Compares the drawable's shape with 9:16 in whole numbers, then derives one side from the other;
 * an empty drawable gives an all-zero viewport.
 */
#include "platform/backend/sdl/game_viewport.h"

#include <cmath>

GameViewport GameViewport::Fit(int drawableWidth, int drawableHeight) {
  GameViewport v;
  if (drawableWidth <= 0 || drawableHeight <= 0) return v;
  // For 1920 x 1080, 30720 > 9720: height stays 1080, width rounds from 607.5 to 608, and x is
  // 656.
  if (static_cast<long>(drawableWidth) * 16 > static_cast<long>(drawableHeight) * 9) {
    v.height = drawableHeight;  // wider than 9:16: bars left and right
    v.width = static_cast<int>(std::lround(drawableHeight * 9.0 / 16.0));
  } else {
    v.width = drawableWidth;  // taller: bars above and below
    v.height = static_cast<int>(std::lround(drawableWidth * 16.0 / 9.0));
  }
  v.x = (drawableWidth - v.width) / 2;
  v.y = (drawableHeight - v.height) / 2;
  return v;
}
