// The animation controller: plays a state (a clip) by name on the bones under its object, then runs the
// inverse-kinematics pass, which calls OnAnimatorIK(layer) on the components of its object and applies the
// foot goals' rotations.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/render/animation_clip.h"

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
 public:
  // The states this controller knows, by name.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> states;
  // Bones by object name, found under the animator's object (filled on first use or by the assembler).
  std::map<std::string, Ref<Transform>, std::less<>> boneMap;
  // Humanoid bones the foot goals act on.
  Ref<Transform> leftFootBone, rightFootBone;
  bool ikPass = true;
  float speed = 1;
  // The share of `speed` it plays at now: 1, eased towards 0 while the figure rests (AnimatorRest).
  float pace = 1;

  // Starts a state from its beginning; an unknown name logs a line and keeps the current state.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  // Length in seconds of a state, 0 when unknown.
  float StateLength(std::string_view state) const;

  void SetIKRotationWeight(AvatarIKGoal goal, float weight) { goals_[Index(goal)].rotationWeight = weight; }
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& worldRotation) {
    goals_[Index(goal)].rotation = worldRotation;
  }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }
  glm::quat GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }

  // Engine (animation step of the frame): samples the state at its time, runs the IK pass, applies goals.
  void Animate(float deltaSeconds);
  // Every shown animator, stepped once per frame by the engine's animation step.
  static void AnimateAll(float deltaSeconds);
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Goal {
    float rotationWeight = 0;
    glm::quat rotation{1, 0, 0, 0};
  };
  static int Index(AvatarIKGoal g) { return static_cast<int>(g); }
  void CaptureRest();
  std::string current_;
  float time_ = 0;
  Goal goals_[4];
  std::map<Transform*, std::pair<glm::vec3, glm::quat>> rest_;
  static inline std::vector<Animator*> shown_;
};
