/*
 * Turns the current clip into bone poses each frame, then lets components on the same object turn
 * the feet. AnimateAll steps the animators that OnEnable put on the shared shown_ list. Animate
 * advances time_, writes the sampled keys on top of the recorded rest pose and runs the foot pass
 * last, so goals blend from the pose just sampled. Play only switches state and rewinds the clock;
 * bones move at the next Animate.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace {
// Holds the first or last key outside the keyed range and blends between neighbours inside it:
// with keys at 1 s and 3 s, t = 1.5 gives f = 0.25.
template <class Key, class V, class Lerp>
V Sample(const std::vector<Key>& keys, float t, V fallback, V Key::*field, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().*field;
  if (t >= keys.back().time) return keys.back().*field;
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0 ? (t - prev->time) / span : 0;
  return lerp((*prev).*field, (*next).*field, f);
}
}  // namespace

void Animator::Play(const std::string& state) {
  if (!states.count(state)) {
    Log::Write("Animator on '" + Name() + "' has no state '" + state + "'");
    return;
  }
  current_ = state;
  time_ = 0;
}

float Animator::StateLength(std::string_view state) const {
  auto it = states.find(state);
  return it == states.end() || !it->second ? 0 : it->second->length;
}

void Animator::CaptureRest() {
  if (boneMap.empty()) {
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
      for (auto& ch : o->Children()) {
        boneMap.emplace(ch->name, ch->GetTransform());
        walk(ch.get());
      }
    };
    walk(GetGameObject());
  }
  // Each bone's rest is stored once, before this animator first moves it; storing it again later
  // would take an animated pose for the rest and let offsets pile up.
  for (auto& [name, ref] : boneMap)
    if (Transform* t = ref.get(); t && !rest_.count(t)) rest_[t] = {t->localPosition, t->localRotation};
}

void Animator::Animate(float deltaSeconds) {
  CaptureRest();
  auto it = states.find(current_);
  if (it != states.end() && it->second) {
    const AnimationClip& clip = *it->second;
    time_ += deltaSeconds * speed * pace;
    // time_ keeps growing past the clip's end: at 5 s, a looping 2 s clip samples 1 s, while a
    // non-looping one holds 2 s.
    float t =
        clip.length > 0 ? (clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length)) : 0;
    for (const BoneTrack& track : clip.tracks) {
      auto bone = boneMap.find(track.bone);
      if (bone == boneMap.end()) continue;
      Transform* tr = bone->second.get();
      if (!tr) continue;
      auto& [restPos, restRot] = rest_[tr];
      glm::quat r = Sample(track.rotations, t, glm::quat(1, 0, 0, 0), &RotationKey::rotation,
                           [](glm::quat a, glm::quat b, float f) { return glm::slerp(a, b, f); });
      glm::vec3 p = Sample(track.positions, t, glm::vec3(0), &PositionKey::offset,
                           [](glm::vec3 a, glm::vec3 b, float f) { return glm::mix(a, b, f); });
      tr->localRotation = restRot * r;
      tr->localPosition = restPos + p;
    }
    if (!clip.scale.empty())
      GetTransform()->localScale =
          Sample(clip.scale, t, glm::vec3(1), &PositionKey::offset,
                 [](glm::vec3 a, glm::vec3 b, float f) { return glm::mix(a, b, f); });
  }
  if (!ikPass) return;
  // Weights last one frame, so a foot follows its goal only while an OnAnimatorIK hook sets the
  // weight anew.
  for (Goal& g : goals_) g.rotationWeight = 0;
  for (auto* c : GetGameObject()->GetComponents<Component>())
    if (c->IsActiveAndEnabled()) Engine::Guard(c, "OnAnimatorIK", [c] { c->OnAnimatorIK(0); });
  auto apply = [&](Ref<Transform>& boneRef, AvatarIKGoal goal) {
    Transform* bone = boneRef.get();
    const Goal& g = goals_[Index(goal)];
    if (!bone || g.rotationWeight <= 0) return;
    float w = std::min(1.0f, g.rotationWeight);
    bone->SetRotation(glm::slerp(bone->Rotation(), g.rotation, w));
  };
  apply(leftFootBone, AvatarIKGoal::LeftFoot);
  apply(rightFootBone, AvatarIKGoal::RightFoot);
}

void Animator::OnEnable() {
  shown_.push_back(this);
}
void Animator::OnDisable() {
  std::erase(shown_, this);
}

void Animator::AnimateAll(float deltaSeconds) {
  // An animator's IK hook may show or hide others: step a copy.
  std::vector<Animator*> now = shown_;
  // The search skips an animator hidden earlier in this pass, whose pointer may be stale.
  for (Animator* a : now)
    if (std::find(shown_.begin(), shown_.end(), a) != shown_.end()) a->Animate(deltaSeconds);
}
