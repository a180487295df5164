#include "scenes/fixture_scene.h"
#include "scenes/scene_parts.h"

std::vector<SceneDef> GameScenes() {
  return {FixtureScene()};
}
