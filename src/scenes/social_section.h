// The dress-up scene's social part: push message registration, the photograph and its share panel, and the
// diagnostic log viewer. Runs after the front-end and shop sections (it takes over the shop's Capture).
#pragma once

#include "scenes/scene_parts.h"

void BuildSocialSection(DressUpParts& parts);
