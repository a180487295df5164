// `velvetine --gallery DIR`: pictures of the doll and her wardrobe drawn by the game's own renderer from
// the real dress-up scene, offscreen and offline, without touching saved data: the doll in every animator
// state (pose_<state>.png) and at the result screen's placement (pose_result_placement.png), one contact
// sheet per category with every item worn (sheet_<Category>.png), every item icon (icons.png) and the
// celebration effects (effect_<name>.png).
#pragma once

#include "command_line.h"

// Writes the pictures into options.galleryDir (created when missing). 0 when all were written, 1 when one
// could not be, 2 when the gallery cannot start (no display or GL 3.3, no content, no scene).
int RunGallery(const CommandLine& options);
