// The game's scenes in build order.
#pragma once

enum class SceneNames : int {
  SplashScene = 0,   // the first scene
  DressUpScene = 1,  // the scene StartApp loads
};

// The scene's name as the scene list spells it.
inline const char* SceneName(SceneNames scene) {
  return scene == SceneNames::SplashScene ? "SplashScene" : "DressUpScene";
}
