// Poses the doll without the engine: samples an animation clip onto the skeleton, computes bone world
// matrices, turns the feet like the shoe IK does, and builds skinning palettes for a mesh's bone list.
// Used by the art preview, the rendering tests and icon rendering.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/art_skeleton.h"
#include "platform/render/animation_clip.h"

// Local transforms of every bone, in skeleton order.
struct ArtPose {
  std::vector<glm::vec3> position;
  std::vector<glm::quat> rotation;
};

// The rest pose.
ArtPose RestPose(const ArtSkeleton& skeleton);
// The clip at `time` seconds (wrapped for looping clips, clamped otherwise) over the rest pose; tracks of
// unknown bones are ignored.
ArtPose SampleClip(const ArtSkeleton& skeleton, const AnimationClip& clip, float time);
// World (model-space) matrices from local transforms.
std::vector<glm::mat4> PoseWorld(const ArtSkeleton& skeleton, const ArtPose& pose);
// Overrides the orientation of both feet (toes follow): each foot's world rotation becomes the Hips'
// world rotation times footTilt[side] (0 = left, 1 = right), as reference objects under the Hips would give.
void ApplyFootTilt(const ArtSkeleton& skeleton, const ArtPose& pose, const std::array<glm::quat, 2>& footTilt,
                   std::vector<glm::mat4>& world);
// palette[i] = world[bone named boneNames[i]] * bindPoses[i]; unknown names get the bind pose alone.
void BuildPalette(const ArtSkeleton& skeleton, const std::vector<glm::mat4>& world,
                  const std::vector<std::string>& boneNames, const std::vector<glm::mat4>& bindPoses,
                  std::vector<glm::mat4>& palette);
