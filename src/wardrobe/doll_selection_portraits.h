// The faces on the doll choice's cards: one sprite per doll of the catalogue, made once per process like
// the item icons. Windowed runs render their pixels from the doll art (head and shoulders with her own
// hair); headless runs keep them without pixels.
#pragma once

#include "platform/ui/sprite.h"

inline constexpr int kDollPortraitSize = 300;

// The process-wide portrait of doll `index` (any index >= 0 gets a sprite); null for a negative index.
SpritePtr DollPortraitSprite(int index);
