/*
 * Connects components to the engine, which does the actual work for routines, delayed calls and
 * enabled changes. Calls pass the component along as the owner, except StopCoroutine, which needs
 * only the handle. Questions about the object itself are answered through gameObject_, and
 * tolerate its being null.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

Transform* Component::GetTransform() const {
  return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
  // Static, so the returned reference stays valid.
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the engine is told, so IsActiveAndEnabled already gives the new answer during
  // that call.
  enabled_ = enabled;
  Engine::Get().OnComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->IsActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle) {
  Engine::Get().StopRoutine(handle);
}
void Component::StopAllCoroutines() {
  Engine::Get().StopRoutines(this);
}

void Component::ScheduleInvoke(InvokeKey key, std::function<void()> fn, double seconds, double repeat) {
  Engine::Get().ScheduleInvoke(this, std::move(key), std::move(fn), seconds, repeat);
}
void Component::CancelInvokeKey(const InvokeKey& key) {
  Engine::Get().CancelInvoke(this, &key);
}
void Component::CancelInvoke() {
  // A null key stands for every delayed call of this component.
  Engine::Get().CancelInvoke(this, nullptr);
}
bool Component::IsInvokingKey(const InvokeKey& key) const {
  return Engine::Get().IsInvoking(this, key);
}

bool RoutineHandle::IsRunning() const {
  // A handle whose state is gone counts as not running.
  auto s = state_.lock();
  return s && !s->stopped && !s->finished;
}
