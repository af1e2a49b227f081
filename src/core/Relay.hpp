#pragma once
// A class-level event: an ordered list of handlers. Subscribing returns a token; unsubscribing
// removes exactly the subscription of that token (a handler subscribed twice is called twice until
// one of its tokens is unsubscribed). A raise calls the handlers subscribed when it began, in
// subscription order, even if a handler subscribes or unsubscribes meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace reef::game {

struct RelayToken {
  uint64_t id = 0;  // 0: no subscription
};

template <class... Args>
class Relay {
 public:
  using Handler = std::function<void(Args...)>;

  // Appends `handler`; keep the token to unsubscribe.
  RelayToken subscribe(Handler handler) {
    const uint64_t id = next_id_++;
    entries_.push_back({id, std::make_shared<const Handler>(std::move(handler))});
    return {id};
  }
  // Removes the subscription of `token`; nothing when it is not subscribed.
  void unsubscribe(RelayToken token) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == token.id; });
  }
  // Calls every handler subscribed now, in order; nothing when none is.
  void raise(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) (*e.handler)(args...);
  }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<const Handler> handler;
  };
  std::vector<Entry> entries_;
  uint64_t next_id_ = 1;
};

}  // namespace reef::game
