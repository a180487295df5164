// The game's two scenes and the sections that assemble the dress-up scene. Each section adds its own objects
// under the shared roots and reaches the objects of earlier sections through DressUpParts.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

class GameObject;

struct DressUpParts {
  GameObject* world = nullptr;    // 3D root: camera, lights, the doll
  GameObject* canvas = nullptr;   // interface root (a Canvas of 1080x1920 layout units)
  GameObject* screens = nullptr;  // parent of the full-screen panels, in drawing order
  GameObject* doll = nullptr;     // set by the doll section
};

// The scenes in build order: SplashScene (0), DressUpScene (1).
std::vector<SceneDef> GameScenes();
// Scenes for the driver's tests of the engine layer (FixtureScene), outside the game's list: a run started
// with --scene and one of their names gets it appended after the game's scenes.
std::vector<SceneDef> TestScenes();
