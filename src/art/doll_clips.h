// The doll's animation clips, made in code: "Idle_Pose" (a gentle breathing sway), the poses the play
// panel cycles through and the dances of the dance floor.
#pragma once

#include <string>
#include <vector>

#include "platform/render/animation_clip.h"

// Every clip: Idle_Pose first, then the poses, then the dances.
std::vector<AnimationClip> GenerateDollClips();
// Names of the poses in the order the play panel cycles them.
std::vector<std::string> DollPoseNames();
// Names of the dances in the order the dance floor plays them.
std::vector<std::string> DollDanceNames();
// The clip called `name` in `clips`, or null.
const AnimationClip* FindClip(const std::vector<AnimationClip>& clips, const std::string& name);
