// The event a wallet raises with its new balance after every change. It starts out holding one handler
// that does nothing, so raising it never meets an empty handler list.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BalanceEvent {
 public:
  using Handler = std::function<void(int32_t)>;

  BalanceEvent() { Clear(); }

  // Subscribes a handler; the number to unsubscribe it with.
  int Add(Handler handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  // Unsubscribes the handler `id` gave; an unknown id does nothing.
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  // Calls every handler in subscription order (handlers may subscribe or unsubscribe meanwhile).
  void Raise(int32_t balance) const {
    auto now = handlers_;
    for (auto& [id, h] : now) h(balance);
  }
  size_t HandlerCount() const { return handlers_.size(); }
  // Back to the single handler that does nothing.
  void Clear() {
    handlers_.clear();
    handlers_.emplace_back(0, [](int32_t) {});
    lastId_ = 0;
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int lastId_ = 0;
};
