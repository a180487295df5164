/*
 * Builds the doll's bone hierarchy from the joint positions in Proportions(). DollJoint gives
 * model-space points, BuildDollSkeleton turns them into offsets from the parent joint, and
 * RestWorldMatrices chains those offsets back into model space. The skeleton is built once and
 * shared by reference, so a later change of proportions would not reach it.
 */
#include "art/art_skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include "art/doll_proportions.h"

namespace {

ArtSkeleton BuildDollSkeleton() {
  struct Entry {
    const char* name;
    int parent;
  };
  // Row order must match DollBone: row i is paired with DollJoint(i), and parents are given as
  // enum values that index this same order.
  static const Entry kEntries[kDollBoneCount] = {
      {"Hips", -1},
      {"Spine", kHips},
      {"Chest", kSpine},
      {"Neck", kChest},
      {"Head", kNeck},
      {"LeftShoulder", kChest},
      {"LeftUpperArm", kLeftShoulder},
      {"LeftLowerArm", kLeftUpperArm},
      {"LeftHand", kLeftLowerArm},
      {"RightShoulder", kChest},
      {"RightUpperArm", kRightShoulder},
      {"RightLowerArm", kRightUpperArm},
      {"RightHand", kRightLowerArm},
      {"LeftUpperLeg", kHips},
      {"LeftLowerLeg", kLeftUpperLeg},
      {"LeftFoot", kLeftLowerLeg},
      {"LeftToes", kLeftFoot},
      {"RightUpperLeg", kHips},
      {"RightLowerLeg", kRightUpperLeg},
      {"RightFoot", kRightLowerLeg},
      {"RightToes", kRightFoot},
  };
  ArtSkeleton skeleton;
  for (int i = 0; i < kDollBoneCount; ++i) {
    glm::vec3 world = DollJoint(i);
    // Plain subtraction is enough because the rest rotations are identity. A joint at y = 1.25
    // under a parent at y = 1.0 gets the offset 0.25; the root is measured from the origin.
    glm::vec3 parentWorld = kEntries[i].parent >= 0 ? DollJoint(kEntries[i].parent) : glm::vec3(0);
    skeleton.bones.push_back(
        {kEntries[i].name, kEntries[i].parent, world - parentWorld, glm::quat(1, 0, 0, 0)});
  }
  return skeleton;
}

}  // namespace

int ArtSkeleton::Find(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return int(i);
  }
  return -1;
}

const ArtSkeleton& DollSkeleton() {
  // Initialised on the first call; C++ makes that safe when several threads arrive at once.
  static const ArtSkeleton skeleton = BuildDollSkeleton();
  return skeleton;
}

std::vector<glm::mat4> RestWorldMatrices(const ArtSkeleton& skeleton) {
  std::vector<glm::mat4> world(skeleton.bones.size());
  for (size_t i = 0; i < skeleton.bones.size(); ++i) {
    const auto& bone = skeleton.bones[i];
    glm::mat4 local =
        glm::translate(glm::mat4(1), bone.restLocalPosition) * glm::mat4_cast(bone.restLocalRotation);
    // Reads the parent's entry, which is finished only because parents come first.
    world[i] = bone.parent >= 0 ? world[size_t(bone.parent)] * local : local;
  }
  return world;
}

glm::vec3 DollJoint(int bone) {
  const DollProportions& p = Proportions();
  // The proportions hold one side only, +x; negating x gives the right side, so both stay
  // symmetric.
  auto mirror = [](glm::vec3 v) { return glm::vec3(-v.x, v.y, v.z); };
  switch (bone) {
    case kHips:
      return p.hips;
    case kSpine:
      return p.spine;
    case kChest:
      return p.chest;
    case kNeck:
      return p.neck;
    case kHead:
      return p.head;
    case kLeftShoulder:
      return p.shoulder;
    case kLeftUpperArm:
      return p.upperArm;
    case kLeftLowerArm:
      return p.elbow;
    case kLeftHand:
      return p.wrist;
    case kRightShoulder:
      return mirror(p.shoulder);
    case kRightUpperArm:
      return mirror(p.upperArm);
    case kRightLowerArm:
      return mirror(p.elbow);
    case kRightHand:
      return mirror(p.wrist);
    case kLeftUpperLeg:
      return p.hipJoint;
    case kLeftLowerLeg:
      return p.knee;
    case kLeftFoot:
      return p.ankle;
    case kLeftToes:
      return p.toes;
    case kRightUpperLeg:
      return mirror(p.hipJoint);
    case kRightLowerLeg:
      return mirror(p.knee);
    case kRightFoot:
      return mirror(p.ankle);
    case kRightToes:
      return mirror(p.toes);
    default:
      // An index outside the enum yields the origin instead of failing.
      return glm::vec3(0);
  }
}
