// The pictures of the play panel's photograph controls, painted in code: a camera and the share sign,
// white on a rose disc.
#pragma once

#include "platform/ui/sprite.h"

enum class SocialGlyph { Camera, Share };

// A square picture of `size` pixels (shared: do not change it).
SpritePtr SocialIcon(SocialGlyph glyph, int size = 150);
