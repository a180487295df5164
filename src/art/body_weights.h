// Skin weights of the doll, as functions of a model-space point and the body region it belongs to. The
// body mesh and every garment shell call the same functions, so a garment deforms with the body under it.
#pragma once

#include <array>

#include <glm/glm.hpp>

// Up to four (skeleton bone, weight) pairs, weights summing to 1.
struct BoneWeights {
  std::array<int, 4> bone{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

// Collects weighted bones, then keeps the four largest and normalises them.
class WeightMix {
 public:
  void Add(int bone, float weight);
  BoneWeights Finish() const;

 private:
  std::array<int, 8> bones_{};
  std::array<float, 8> weights_{};
  int count_ = 0;
};

// A single bone, fully weighted.
BoneWeights RigidWeights(int bone);

// Weights of a point on (or off) each body region; side +1 is her left.
BoneWeights TorsoWeights(const glm::vec3& p);
BoneWeights NeckWeights(const glm::vec3& p);
BoneWeights HeadWeights(const glm::vec3& p);
BoneWeights ArmWeights(int side, const glm::vec3& p);
BoneWeights LegWeights(int side, const glm::vec3& p);
BoneWeights FootWeights(int side, const glm::vec3& p);
// Skirts hang from the hips and follow the thighs by `legFollow` (0 stiff, 1 like trousers).
BoneWeights SkirtWeights(const glm::vec3& p, float legFollow);
// Hair follows the head and, below the nape, drapes on the upper back.
BoneWeights HairWeights(const glm::vec3& p);

// The weights of whichever body region lies under a point: the nearest of torso, limbs, head.
BoneWeights NearestBodyWeights(const glm::vec3& p);
