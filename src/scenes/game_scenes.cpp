/*
 * Lists the scene definitions: splash then dress-up for the game, one fixture for tests.
 */
#include "scenes/dress_up_scene.h"
#include "scenes/fixture_scene.h"
#include "scenes/scene_parts.h"
#include "scenes/splash_scene.h"

std::vector<SceneDef> GameScenes() {
  return {SplashSceneDef(), DressUpSceneDef()};
}

std::vector<SceneDef> TestScenes() {
  return {FixtureScene()};
}
