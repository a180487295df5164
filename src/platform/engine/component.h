// Components: the behaviour attached to game objects, called by the engine through the lifecycle hooks.
//
// Awake      once, when its object is first shown in the hierarchy (at once, or at scene activation)
// OnEnable   right after Awake and at every later change from hidden to shown (object or component)
// Start      once, before the first Update, in the frame step after the component was first enabled
// Update / LateUpdate every frame, FixedUpdate every physics step, while shown and enabled
// OnDisable  at every change from shown to hidden; OnDestroy when destroyed after having been awake
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class GameObject;
class Transform;
struct PointerEvent;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;
  // Name of the object the component sits on.
  const std::string& Name() const;

  // The component's own switch; hooks run only while it and its object are shown.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object shown in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a routine at once (it runs until its first wait). Refused, with a log line, when the object is
  // hidden; the routine then never runs.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Delayed calls of an operation of this component, keyed by the operation: they run once (or repeatedly),
  // also while the object is hidden, until cancelled or the component is destroyed.
  template <class C>
  void Invoke(void (C::*op)(), double seconds) {
    ScheduleInvoke(
        KeyOf(op), [this, op] { (static_cast<C*>(this)->*op)(); }, seconds, -1);
  }
  template <class C>
  void InvokeRepeating(void (C::*op)(), double first, double rate) {
    ScheduleInvoke(
        KeyOf(op), [this, op] { (static_cast<C*>(this)->*op)(); }, first, rate);
  }
  template <class C>
  void CancelInvoke(void (C::*op)()) {
    CancelInvokeKey(KeyOf(op));
  }
  void CancelInvoke();
  template <class C>
  bool IsInvoking(void (C::*op)()) const {
    return IsInvokingKey(KeyOf(op));
  }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The animator's inverse-kinematics pass, on components of the animator's object.
  virtual void OnAnimatorIK(int layer) {}
  // Pointer drags that began on this component's object (or a child without its own handler).
  virtual void OnBeginDrag(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnEndDrag(const PointerEvent& e) {}
  // True for components that take drags (so the input system knows where to deliver them).
  virtual bool HandlesDrag() const { return false; }

  // Engine bookkeeping, set when the component is added.
  struct Hooks {
    bool update = false, lateUpdate = false, fixedUpdate = false;
  };

 private:
  friend class GameObject;
  friend class Engine;

  using InvokeKey = std::string;
  template <class F>
  static InvokeKey KeyOf(F op) {
    InvokeKey key(sizeof(F), '\0');
    std::memcpy(key.data(), &op, sizeof(F));
    return key;
  }
  void ScheduleInvoke(InvokeKey key, std::function<void()> fn, double seconds, double repeat);
  void CancelInvokeKey(const InvokeKey& key);
  bool IsInvokingKey(const InvokeKey& key) const;

  GameObject* gameObject_ = nullptr;
  std::type_index type_ = typeid(Component);
  Hooks hooks_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool inUpdateLists_ = false;
  bool destroyed_ = false;

 public:
  std::type_index Type() const { return type_; }
  bool HasStarted() const { return started_; }
};

// Detects at compile time which per-frame hooks a component class overrides, so only those are visited.
template <class T>
Component::Hooks HooksOf() {
  Component::Hooks h;
  h.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  h.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  h.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  return h;
}
