// The dress-up scene's front end: the splash and loading screens shown while the configuration downloads,
// the home screen with its settings panel, the doll choice's content, the no-internet popup, the more-games
// object, the ad object and the daily-bonus panel (both hidden until the start-up switches them on), and
// the APIManager that drives them. Runs after the doll and drawer sections.
#pragma once

#include "scenes/scene_parts.h"

void BuildFrontEndSection(DressUpParts& parts);
