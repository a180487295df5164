// The game's two scenes as the front-end tests load them: the splash scene, and the dress-up scene's
// sections in the game's order (doll, drawer, front end), built the way the game's scene list builds them.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

// SplashScene (0) and DressUpScene (1).
std::vector<SceneDef> FrontendScenes();
// The dress-up scene alone.
SceneDef FrontendDressUpScene();
