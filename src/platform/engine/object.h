// Base of everything the scene owns (game objects and components), and the reference type that reads as
// absent once its target has been destroyed instead of dangling.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  // False from the moment the object is destroyed (before its memory is released).
  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void MarkDestroyed() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// Raised when code follows a reference whose target is absent; the engine catches it at the boundary of the
// hook or control that ran the code, logs it and goes on with the frame.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference to a scene object or component that reads as absent (null) once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Object*>(target)->Token();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr when it was never set or has been destroyed.
  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  // The target; throws MissingReference when absent.
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) throw MissingReference("reference to an absent or destroyed object");
    return *p;
  }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};
