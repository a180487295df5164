// The first-run tutorial's overlays on the home screen, the level map and the play panel, and the settings
// panel's control that restarts it. Runs after the other sections, so its overlays lie over their screens.
#pragma once

#include "scenes/game_loop_section.h"
#include "scenes/scene_parts.h"

void BuildTutorialSection(DressUpParts& parts, const GameLoopParts& loop);
