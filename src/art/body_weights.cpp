/*
 * Computes bone weights for a point from ramps over its height, its sideways position or its
 * distance along a limb chain. The region functions split a whole into shares and feed them to a
 * WeightMix, which keeps the four strongest and rescales them to sum to 1. When the region is
 * unknown, NearestBodyWeights picks one from the point's height and its gaps to the limbs, then
 * delegates. Nothing is remembered between calls, so the same point and arguments give the same
 * weights and layers that share a point move together.
 */
#include "art/body_weights.h"

#include <algorithm>
#include <cmath>

#include "art/art_skeleton.h"
#include "art/body_shape.h"
#include "art/smooth_step.h"

namespace {

// Distance along a chain of the point's projection, and its distance from the axis.
void ProjectOnChain(const LimbChain& chain, const glm::vec3& p, float& along, float& away) {
  float best = 1e9f, bestAlong = 0, start = 0;
  for (int i = 0; i + 1 < chain.count; ++i) {
    glm::vec3 a = chain.joints[i], b = chain.joints[i + 1];
    glm::vec3 ab = b - a;
    float len = glm::length(ab);
    // Fraction of the segment at the foot of the perpendicular, 0 at a and 1 at b. Joints must be
    // distinct, as the squared length is the divisor.
    float t = glm::dot(p - a, ab) / (len * len);
    // The first segment extends backwards and the last forwards, so caps project sensibly.
    float lo = i == 0 ? -1.0f : 0.0f, hi = i + 2 == chain.count ? 2.0f : 1.0f;
    // The end segments allow one extra segment length outward, so the distance reported before the
    // first joint can be negative. The shoulder and hip ramps make use of that.
    t = std::clamp(t, lo, hi);
    float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      // Turns the fraction into distance from the first joint: halfway along a 0.22 segment that
      // starts at 0.25 gives 0.36.
      bestAlong = start + t * len;
    }
    start += len;
  }
  along = bestAlong;
  away = best;
}

int Side(float x) {
  // A point exactly on the centre line counts as left.
  return x >= 0 ? 1 : -1;
}

}  // namespace

void WeightMix::Add(int bone, float weight) {
  // Empty shares are dropped so that they take up none of the eight slots.
  if (weight <= 0) return;
  for (int i = 0; i < count_; ++i) {
    if (bones_[size_t(i)] == bone) {
      weights_[size_t(i)] += weight;
      return;
    }
  }
  // A ninth distinct bone is ignored; adding to a bone already present still works when the slots
  // are full.
  if (count_ < 8) {
    bones_[size_t(count_)] = bone;
    weights_[size_t(count_)] = weight;
    ++count_;
  }
}

BoneWeights WeightMix::Finish() const {
  std::array<int, 8> order{};
  for (int i = 0; i < 8; ++i) order[size_t(i)] = i;
  auto before = [&](int a, int b) {
    if (weights_[size_t(a)] != weights_[size_t(b)]) return weights_[size_t(a)] > weights_[size_t(b)];
    // Equal weights are ordered by bone index, so a tie is settled the same way whatever order the
    // bones were added in.
    return bones_[size_t(a)] < bones_[size_t(b)];
  };
  // Insertion sort: at most eight entries.
  for (int i = 1; i < count_ && i < 8; ++i) {
    for (int j = i; j > 0 && before(order[size_t(j)], order[size_t(j - 1)]); --j)
      std::swap(order[size_t(j)], order[size_t(j - 1)]);
  }
  BoneWeights out;
  out.weight = {0, 0, 0, 0};
  float total = 0;
  int kept = std::min(count_, 4);
  for (int i = 0; i < kept; ++i) total += weights_[size_t(order[size_t(i)])];
  // With nothing collected there is no total to divide by, so the point follows the hips.
  if (kept == 0 || total <= 0) return RigidWeights(kHips);
  for (int i = 0; i < kept; ++i) {
    out.bone[size_t(i)] = bones_[size_t(order[size_t(i)])];
    // Divides by the total of the kept entries, not of everything added. Shares of 0.4, 0.3, 0.15,
    // 0.1 and 0.05 lose the last, and the first becomes 0.4 / 0.95 = 0.42.
    out.weight[size_t(i)] = weights_[size_t(order[size_t(i)])] / total;
  }
  // Unused slots repeat the strongest bone with weight 0, keeping indices valid.
  for (int i = kept; i < 4; ++i) out.bone[size_t(i)] = out.bone[0];
  return out;
}

BoneWeights RigidWeights(int bone) {
  BoneWeights w;
  w.bone = {bone, bone, bone, bone};
  w.weight = {1, 0, 0, 0};
  return w;
}

BoneWeights TorsoWeights(const glm::vec3& p) {
  float ax = std::fabs(p.x);
  int side = Side(p.x);
  float t1 = Smooth(1.00f, 1.09f, p.y);
  float t2 = Smooth(1.15f, 1.25f, p.y);
  float shoulder = Smooth(1.30f, 1.40f, p.y) * Smooth(0.05f, 0.15f, ax) * 0.75f;
  float upperArm = Smooth(0.128f, 0.17f, ax) * Smooth(1.31f, 1.38f, p.y) * 0.6f;
  float neck = Smooth(1.425f, 1.468f, p.y) * (1.0f - Smooth(0.03f, 0.08f, ax));
  float leg = Smooth(0.96f, 0.87f, p.y) * Smooth(0.0f, 0.09f, ax) * 0.55f;
  // Hips, spine and chest divide what the other shares leave. Those can exceed 1 together: a
  // shoulder of 0.75 and an upper arm of 0.6 give a rest of 0, and Finish scales them to 0.56 and
  // 0.44.
  float rest = std::max(0.0f, 1.0f - shoulder - upperArm - neck - leg);
  WeightMix mix;
  mix.Add(kHips, rest * (1 - t1));
  mix.Add(kSpine, rest * t1 * (1 - t2));
  mix.Add(kChest, rest * t1 * t2);
  mix.Add(side > 0 ? kLeftShoulder : kRightShoulder, shoulder);
  mix.Add(side > 0 ? kLeftUpperArm : kRightUpperArm, upperArm);
  mix.Add(kNeck, neck);
  mix.Add(side > 0 ? kLeftUpperLeg : kRightUpperLeg, leg);
  return mix.Finish();
}

BoneWeights NeckWeights(const glm::vec3& p) {
  float toNeck = Smooth(1.41f, 1.45f, p.y);
  float toHead = Smooth(1.50f, 1.54f, p.y);
  WeightMix mix;
  mix.Add(kChest, 1 - toNeck);
  // Nested splits: the head takes its part out of the neck's share, so the three add up to 1.
  mix.Add(kNeck, toNeck * (1 - toHead));
  mix.Add(kHead, toNeck * toHead);
  return mix.Finish();
}

BoneWeights HeadWeights(const glm::vec3& p) {
  float toNeck = 1.0f - Smooth(1.49f, 1.53f, p.y);
  WeightMix mix;
  // The head keeps at least 0.4, however low the point lies.
  mix.Add(kHead, 1 - toNeck * 0.6f);
  mix.Add(kNeck, toNeck * 0.6f);
  return mix.Finish();
}

BoneWeights ArmWeights(int side, const glm::vec3& p) {
  LimbChain chain = ArmChain(side);
  float d, away;
  ProjectOnChain(chain, p, d, away);
  float elbow = chain.JointParameter(1), wrist = chain.JointParameter(2);
  // The shoulder takes at most 0.55, so the upper arm still leads at the very top of the limb.
  float toShoulder = Smooth(0.07f, -0.02f, d) * 0.55f;
  float toLower = Smooth(elbow - 0.035f, elbow + 0.035f, d);
  float toHand = Smooth(wrist - 0.018f, wrist + 0.018f, d);
  WeightMix mix;
  float rest = 1 - toShoulder;
  mix.Add(side > 0 ? kLeftShoulder : kRightShoulder, toShoulder);
  mix.Add(side > 0 ? kLeftUpperArm : kRightUpperArm, rest * (1 - toLower));
  mix.Add(side > 0 ? kLeftLowerArm : kRightLowerArm, rest * toLower * (1 - toHand));
  // The hand's share is carved from the lower arm's, itself carved from rest, so the four shares
  // sum to 1.
  mix.Add(side > 0 ? kLeftHand : kRightHand, rest * toLower * toHand);
  return mix.Finish();
}

BoneWeights LegWeights(int side, const glm::vec3& p) {
  LimbChain chain = LegChain(side);
  float d, away;
  ProjectOnChain(chain, p, d, away);
  float knee = chain.JointParameter(1), ankle = chain.JointParameter(2);
  float toHips = Smooth(0.09f, -0.03f, d) * 0.55f;
  float toLower = Smooth(knee - 0.04f, knee + 0.04f, d);
  // The ramp is lopsided, starting 25 mm before the ankle and ending 10 mm after it, because the
  // leg chain stops at that joint.
  float toFoot = Smooth(ankle - 0.025f, ankle + 0.01f, d);
  WeightMix mix;
  float rest = 1 - toHips;
  mix.Add(kHips, toHips);
  mix.Add(side > 0 ? kLeftUpperLeg : kRightUpperLeg, rest * (1 - toLower));
  mix.Add(side > 0 ? kLeftLowerLeg : kRightLowerLeg, rest * toLower * (1 - toFoot));
  mix.Add(side > 0 ? kLeftFoot : kRightFoot, rest * toLower * toFoot);
  return mix.Finish();
}

BoneWeights FootWeights(int side, const glm::vec3& p) {
  const DollProportions& pr = Proportions();
  float toToes = Smooth(pr.toes.z - 0.012f, pr.toes.z + 0.018f, p.z);
  float toLeg = Smooth(0.075f, 0.105f, p.y) * 0.6f;
  WeightMix mix;
  mix.Add(side > 0 ? kLeftLowerLeg : kRightLowerLeg, toLeg);
  mix.Add(side > 0 ? kLeftFoot : kRightFoot, (1 - toLeg) * (1 - toToes));
  mix.Add(side > 0 ? kLeftToes : kRightToes, (1 - toLeg) * toToes);
  return mix.Finish();
}

BoneWeights SkirtWeights(const glm::vec3& p, float legFollow) {
  const DollProportions& pr = Proportions();
  // Above this height a skirt moves exactly like the torso under it.
  if (p.y > pr.hipY + 0.04f) return TorsoWeights(p);
  // Grows from 0 at the cut-off to 1 at 4 cm above the knee, and stays 1 below.
  float down = std::clamp((pr.hipY + 0.04f - p.y) / (pr.hipY - pr.kneeY), 0.0f, 1.0f);
  float legs = down * legFollow;
  // The height is held above the crotch, so points far down the skirt are still measured against
  // the width of the lower hips.
  TorsoSection s = TorsoSectionAt(std::max(p.y, pr.crotchY + 0.05f));
  // Share of the left leg. It changes gradually across the middle, so cloth between the legs
  // follows both instead of splitting at x = 0.
  float side = Smooth(-0.6f, 0.6f, p.x / std::max(s.halfWidth, 0.05f));
  float lower = Smooth(pr.kneeY + 0.05f, pr.kneeY - 0.1f, p.y) * legFollow;
  WeightMix mix;
  mix.Add(kHips, 1 - legs);
  mix.Add(kLeftUpperLeg, legs * side * (1 - lower));
  mix.Add(kRightUpperLeg, legs * (1 - side) * (1 - lower));
  mix.Add(kLeftLowerLeg, legs * side * lower);
  mix.Add(kRightLowerLeg, legs * (1 - side) * lower);
  return mix.Finish();
}

BoneWeights HairWeights(const glm::vec3& p) {
  float toHead = Smooth(1.40f, 1.53f, p.y);
  float toNeck = Smooth(1.34f, 1.44f, p.y) * (1 - toHead);
  WeightMix mix;
  mix.Add(kHead, toHead);
  mix.Add(kNeck, toNeck);
  // Hips and spine play no part: whatever head and neck leave goes to the chest. The max guards
  // against a tiny negative from rounding.
  mix.Add(kChest, std::max(0.0f, 1 - toHead - toNeck));
  return mix.Finish();
}

BoneWeights NearestBodyWeights(const glm::vec3& p) {
  const DollProportions& pr = Proportions();
  if (p.y > pr.neckBaseY + 0.04f && std::fabs(p.x) < 0.12f)
    return p.y > 1.5f ? HeadWeights(p) : NeckWeights(p);
  int side = Side(p.x);
  float armAlong, armAway, legAlong, legAway;
  ProjectOnChain(ArmChain(side), p, armAlong, armAway);
  ProjectOnChain(LegChain(side), p, legAlong, legAway);
  // Distance from the bare limb's skin, negative for a point inside the limb.
  float armGap = armAway - ArmRadius(armAlong);
  float legGap = legAway - LegRadius(legAlong);
  // The order of these tests matters. Feet come first because the leg chain ends at the ankle, and
  // arms precede legs so that a hand beside the thigh keeps its arm weights.
  if (p.y < 0.1f) return FootWeights(side, p);
  // The first 3 cm of the arm are left to later tests, so the shoulder blends through the torso's
  // weights.
  if (armGap < 0.01f && armAlong > 0.03f) return ArmWeights(side, p);
  if (p.y < pr.crotchY + 0.02f || (legGap < 0.0f && p.y < pr.hipY)) return LegWeights(side, p);
  return TorsoWeights(p);
}
