// The dress-up scene: the 3D world with the doll, and the interface canvas with the game's screens.
#pragma once

#include "platform/engine/engine.h"

// Assembles the scene's objects (sections in drawing order: doll, drawer, then the start-up screens).
void BuildDressUpScene();
// {"DressUpScene", BuildDressUpScene}.
SceneDef DressUpSceneDef();
