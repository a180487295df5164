// The dress-up scene's front end: the splash and loading screens shown while the configuration downloads,
// the home screen with its settings panel, the doll choice's content, the no-internet popup, the more-games
// object, the ad object and the daily-bonus panel (both hidden until the start-up switches them on), and
// the APIManager that drives them. Runs after the doll and drawer sections, and returns what it built (the
// scene keeps it in parts.frontEnd). The doll choice's go-on control leads nowhere by itself: the game loop
// says where it goes.
#pragma once

#include "scenes/scene_parts.h"

FrontEndParts BuildFrontEndSection(DressUpParts& parts);
