// The game loop's pictures, painted in code once per process: stars, the lock and done marks, the pending
// picture, the tool buttons' selected and unselected looks, small glyphs for the play panel's controls,
// and the art of each level category's page (its colours and emblem).
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/ui/sprite.h"

enum class LevelGlyph { Star, StarEmpty, Lock, Done, Pending, ToolOn, ToolOff, Trophy, Podium };

// A square picture of `size` pixels (shared: do not change it).
SpritePtr LevelGlyphSprite(LevelGlyph glyph, int size = 128);

// The look of a level category: its two colours and its emblem.
struct LevelCategoryLook {
  Color light, deep;
  const char* emblem;  // "Heart", "Flower", "Gem", "Sun", "Moon", "Crown", "Snow", "Ring"
};
LevelCategoryLook CategoryLook(int category);
// The page art of level category `category` (0 to 7): its colours in a soft gradient, scattered small
// emblems and a large one in the middle.
SpritePtr CategoryArtSprite(int category);
