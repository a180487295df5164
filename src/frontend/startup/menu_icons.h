// The pictures of the home menu's round controls, painted in code: the sound and music switches (on: the
// glyph on a rose disc; off: greyed with a slash) and the settings gear.
#pragma once

#include "platform/ui/sprite.h"

enum class MenuGlyph { Sound, Music, Gear, Apps };

// A square picture of `size` pixels: `glyph` on a disc, in its on or off colours (shared: do not change it).
SpritePtr MenuIcon(MenuGlyph glyph, bool on, int size = 160);
