/*
 * Turns animation clips into bone matrices by forward kinematics. A pose holds local transforms
 * indexed like skeleton.bones: SampleClip starts from the rest pose and replaces the bones its
 * tracks name, PoseWorld multiplies the locals down the hierarchy, ApplyFootTilt edits the
 * resulting matrices in place, and BuildPalette picks them by bone name for skinning. The tilt
 * therefore belongs between PoseWorld and BuildPalette, and needs the same pose that produced the
 * matrices. Parents must precede their children in the skeleton, because a child's matrix is built
 * from its parent's finished one.
 */
#include "art/art_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::quat SampleRotation(const std::vector<RotationKey>& keys, float t) {
  if (keys.empty()) return glm::quat(1, 0, 0, 0);
  if (t <= keys.front().time) return keys.front().rotation;
  if (t >= keys.back().time) return keys.back().rotation;
  // Finds the first key later than t. The two returns above rule out both ends, so it - 1 is
  // valid; keys must be sorted by time.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const RotationKey& k) { return v < k.time; });
  const RotationKey& b = *it;
  const RotationKey& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 0.0f;
  u = u * u * (3 - 2 * u);  // ease between keys
  return glm::slerp(a.rotation, b.rotation, u);
}

glm::vec3 SamplePosition(const std::vector<PositionKey>& keys, float t) {
  if (keys.empty()) return glm::vec3(0);
  if (t <= keys.front().time) return keys.front().offset;
  if (t >= keys.back().time) return keys.back().offset;
  auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PositionKey& k) { return v < k.time; });
  const PositionKey& b = *it;
  const PositionKey& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 0.0f;
  u = u * u * (3 - 2 * u);
  return glm::mix(a.offset, b.offset, u);
}

glm::mat4 Compose(const glm::vec3& p, const glm::quat& r) {
  return glm::translate(glm::mat4(1), p) * glm::mat4_cast(r);
}

}  // namespace

ArtPose RestPose(const ArtSkeleton& skeleton) {
  ArtPose pose;
  for (const auto& bone : skeleton.bones) {
    pose.position.push_back(bone.restLocalPosition);
    pose.rotation.push_back(bone.restLocalRotation);
  }
  return pose;
}

ArtPose SampleClip(const ArtSkeleton& skeleton, const AnimationClip& clip, float time) {
  ArtPose pose = RestPose(skeleton);
  float length = clip.length > 0 ? clip.length : 1.0f;
  // fmod keeps the sign of the time, so the second one lifts negative times: with length 2, time
  // -0.5 becomes -0.5 + 2 = 1.5.
  float t = clip.loop ? std::fmod(std::fmod(time, length) + length, length) : std::clamp(time, 0.0f, length);
  for (const auto& track : clip.tracks) {
    int b = skeleton.Find(track.bone);
    if (b < 0) continue;
    // Keys are relative to rest: multiplied on the right, a key turns the bone within its rest
    // orientation. A track without keys gives identity and zero, which leaves the bone at rest.
    pose.rotation[size_t(b)] =
        skeleton.bones[size_t(b)].restLocalRotation * SampleRotation(track.rotations, t);
    pose.position[size_t(b)] =
        skeleton.bones[size_t(b)].restLocalPosition + SamplePosition(track.positions, t);
  }
  return pose;
}

std::vector<glm::mat4> PoseWorld(const ArtSkeleton& skeleton, const ArtPose& pose) {
  std::vector<glm::mat4> world(skeleton.bones.size());
  for (size_t i = 0; i < skeleton.bones.size(); ++i) {
    glm::mat4 local = Compose(pose.position[i], pose.rotation[i]);
    int parent = skeleton.bones[i].parent;
    world[i] = parent >= 0 ? world[size_t(parent)] * local : local;
  }
  return world;
}

void ApplyFootTilt(const ArtSkeleton& skeleton, const ArtPose& pose, const std::array<glm::quat, 2>& footTilt,
                   std::vector<glm::mat4>& world) {
  int hips = skeleton.Find("Hips");
  if (hips < 0) return;
  glm::quat hipsRotation = glm::quat_cast(glm::mat3(world[size_t(hips)]));
  const char* feet[2] = {"LeftFoot", "RightFoot"};
  for (int side = 0; side < 2; ++side) {
    int foot = skeleton.Find(feet[side]);
    if (foot < 0) continue;
    glm::vec3 at = glm::vec3(world[size_t(foot)][3]);
    // Only the orientation is replaced; the ankle stays where the leg put it.
    world[size_t(foot)] = Compose(at, glm::normalize(hipsRotation * footTilt[size_t(side)]));
    // Children of the foot follow its new orientation.
    for (size_t i = size_t(foot) + 1; i < skeleton.bones.size(); ++i) {
      int parent = skeleton.bones[i].parent;
      bool below = false;
      // Walks up to the root, so indirect descendants of the foot are rebuilt too.
      for (int p = parent; p >= 0; p = skeleton.bones[size_t(p)].parent) below = below || p == foot;
      if (below) world[i] = world[size_t(parent)] * Compose(pose.position[i], pose.rotation[i]);
    }
  }
}

void BuildPalette(const ArtSkeleton& skeleton, const std::vector<glm::mat4>& world,
                  const std::vector<std::string>& boneNames, const std::vector<glm::mat4>& bindPoses,
                  std::vector<glm::mat4>& palette) {
  palette.resize(boneNames.size());
  for (size_t i = 0; i < boneNames.size(); ++i) {
    int b = skeleton.Find(boneNames[i]);
    glm::mat4 bind = i < bindPoses.size() ? bindPoses[i] : glm::mat4(1);
    palette[i] = b >= 0 ? world[size_t(b)] * bind : bind;
  }
}
