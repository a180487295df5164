// A pose or dance as data: per named bone, rotation keys over time (local rotations, relative to the rest pose).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct RotationKey {
  float time = 0;        // seconds from the start of the clip
  glm::quat rotation{1, 0, 0, 0};  // applied after the bone's rest local rotation
};

struct PositionKey {
  float time = 0;
  glm::vec3 offset{0};  // added to the bone's rest local position
};

struct BoneTrack {
  std::string bone;  // bone object name
  std::vector<RotationKey> rotations;  // sorted by time
  std::vector<PositionKey> positions;  // sorted by time; usually only the hips move
};

struct AnimationClip {
  std::string name;  // the animator state name ("Idle_Pose", ...)
  float length = 1;  // seconds
  bool loop = true;
  std::vector<BoneTrack> tracks;
  // Scale of the animator's own object over time (interface pop-ins and pop-outs); empty: untouched.
  std::vector<PositionKey> scale;
};
