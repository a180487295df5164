#include "scenes/dress_up_scene.h"
#include "scenes/fixture_scene.h"
#include "scenes/scene_parts.h"
#include "scenes/splash_scene.h"

std::vector<SceneDef> GameScenes() {
  // The fixture scene comes last: it is only reached by name, for driver tests of the engine layer.
  return {SplashSceneDef(), DressUpSceneDef(), FixtureScene()};
}
