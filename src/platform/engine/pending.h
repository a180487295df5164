// A result that arrives later on the main thread (a download, a decoded picture).
// Workers never touch a Pending: they hand their result to the main thread, which calls Resolve.
// Routines wait on it with `co_await Until(pending)`.
#pragma once

#include <memory>
#include <optional>
#include <utility>

template <class T>
class Pending {
 public:
  // True once the result has been handed back on the main thread.
  bool IsDone() const { return result_.has_value(); }
  // The result; only valid when IsDone().
  const T& Result() const { return *result_; }
  T& Result() { return *result_; }
  // Main thread only: stores the result; later calls are ignored.
  void Resolve(T value) {
    if (!result_) result_ = std::move(value);
  }

 private:
  std::optional<T> result_;
};

template <class T>
using PendingPtr = std::shared_ptr<Pending<T>>;
