// The doll's humanoid skeleton: named bones, parents listed before children, rest pose in the doll's
// model space (metres, y up, the doll faces +z, her left hand on +x). Rest rotations are identity, so
// a bone's local axes line up with the model axes in the rest pose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct ArtSkeleton {
  struct Bone {
    std::string name;
    int parent;  // index of the parent bone, -1 for the root
    glm::vec3 restLocalPosition;
    glm::quat restLocalRotation;
  };
  std::vector<Bone> bones;

  // Index of the bone called `name`, or -1.
  int Find(std::string_view name) const;
};

// Bone indices of the doll skeleton, in skeleton order.
enum DollBone : int {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLeftShoulder,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightShoulder,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kLeftToes,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kRightToes,
  kDollBoneCount
};

// The doll's skeleton in its rest pose.
const ArtSkeleton& DollSkeleton();

// World (model-space) rest matrix of every bone, in skeleton order.
std::vector<glm::mat4> RestWorldMatrices(const ArtSkeleton& skeleton);

// Model-space rest position of a doll bone's origin (its joint).
glm::vec3 DollJoint(int bone);
