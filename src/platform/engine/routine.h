// Routines: C++20 coroutines owned by a component, resumed by the engine on the main thread at fixed points
// of the frame. A routine stops when its owner's object is hidden or destroyed.
//
//   Routine Glide() { co_await Wait(0.01f); while (...) { ...; co_await Wait(0.03f); } }
//   StartCoroutine(Glide());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/pending.h"

class Component;
struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition };

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine, for StopCoroutine. Empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  std::weak_ptr<RoutineState> State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Scheduler-side bookkeeping of one routine.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  WaitKind kind = WaitKind::None;
  double wakeAt = 0;
  uint64_t frameQueued = 0;  // NextFrame / Wait(0): not before the frame after this one
  std::function<bool()> condition;
  bool stopped = false;
  bool running = false;
  bool finished = false;
};

namespace routine_detail {
// Called by the awaiters when the routine suspends.
void Suspend(WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace routine_detail

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const { routine_detail::Suspend(kind, seconds, nullptr); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time; resumes in the first frame at or after that time (never this frame).
inline WaitAwaiter Wait(double seconds) {
  return {WaitKind::Seconds, seconds};
}
// Waits `seconds` of real (unscaled) time.
inline WaitAwaiter WaitRealtime(double seconds) {
  return {WaitKind::RealSeconds, seconds};
}
// Resumes at the routine point of the next frame.
inline WaitAwaiter NextFrame() {
  return {WaitKind::NextFrame, 0};
}
// Resumes after this frame has been rendered.
inline WaitAwaiter EndOfFrame() {
  return {WaitKind::EndOfFrame, 0};
}

struct ConditionAwaiter {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<>) { routine_detail::Suspend(WaitKind::Condition, 0, condition); }
  void await_resume() const noexcept {}
};

// Resumes at the routine point of the first frame in which `condition` holds (at once if it holds now).
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}

// Resumes once the pending result (a download) has arrived; gives the result.
template <class T>
struct PendingAwaiter {
  PendingPtr<T> pending;
  bool await_ready() const { return pending->IsDone(); }
  void await_suspend(std::coroutine_handle<>) {
    auto p = pending;
    routine_detail::Suspend(WaitKind::Condition, 0, [p] { return p->IsDone(); });
  }
  T& await_resume() { return pending->Result(); }
};

template <class T>
PendingAwaiter<T> Until(PendingPtr<T> pending) {
  return {std::move(pending)};
}
