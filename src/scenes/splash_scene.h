// The splash scene (index 0): the game's logo and title on a soft background, a start control, and the
// audio object, which survives the change to the dress-up scene and is switched on there after the
// configuration. The game goes on by itself once the item icons are ready.
#pragma once

#include "platform/engine/engine.h"

// The scene, named "SplashScene".
SceneDef SplashSceneDef();

// The name of the audio object (a root that survives scene loads).
inline constexpr const char* kAudioObjectName = "AudioManager";
