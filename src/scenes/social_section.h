// The dress-up scene's social part: push message registration. Runs after the front-end section.
#pragma once

#include "scenes/scene_parts.h"

void BuildSocialSection(DressUpParts& parts);
