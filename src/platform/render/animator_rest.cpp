#include "platform/render/animator_rest.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"

namespace {
bool LoopingState(const Animator& animator) {
  auto it = animator.states.find(animator.CurrentState());
  return it != animator.states.end() && it->second && it->second->loop;
}
}  // namespace

void AnimatorRest::OnEnable() {
  // Shown again (a screen with her opens): she starts awake.
  quiet_ = 0;
  pace_ = 1;
  if (auto* animator = GetGameObject()->GetComponent<Animator>()) animator->pace = 1;
}

void AnimatorRest::Update() {
  auto* animator = GetGameObject()->GetComponent<Animator>();
  if (!animator) return;
  // Real seconds: a paused game (time scale 0) still settles her.
  const float dt = Time::UnscaledDeltaTime();
  const bool touched = Input::TouchCount() > 0 || Input::BackPressed();
  if (touched || !LoopingState(*animator))
    quiet_ = 0;
  else
    quiet_ += dt;
  if (quiet_ >= quietSeconds)
    pace_ = settleSeconds > 0 ? std::max(0.0f, pace_ - dt / settleSeconds) : 0;
  else
    pace_ = wakeSeconds > 0 ? std::min(1.0f, pace_ + dt / wakeSeconds) : 1;
  // Eased at both ends, so neither the slowing nor the waking starts or stops with a jolt.
  animator->pace = pace_ * pace_ * (3 - 2 * pace_);
}

REGISTER_TYPE(AnimatorRest) {
  type.Field("quietSeconds", &AnimatorRest::quietSeconds);
  type.Field("settleSeconds", &AnimatorRest::settleSeconds);
  type.Field("wakeSeconds", &AnimatorRest::wakeSeconds);
  type.Property("Pace", &AnimatorRest::Pace);
  type.Property("QuietFor", &AnimatorRest::QuietFor);
}
