#pragma once
// Multicast events. Raising calls a snapshot of the subscribers: one added during a raise is
// first called by the next raise. A weak subscriber names an owner (object or component) and is
// skipped, then dropped, once the owner is gone. Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  EventToken add(Callback fn) { return push(std::move(fn), {}, false); }
  // Weak: not called once `owner` is destroyed.
  EventToken add(const Tracked& owner, Callback fn) {
    return push(std::move(fn), Handle<Tracked>(&owner), true);
  }
  void remove(EventToken token) {
    std::erase_if(subs_, [&](const Sub& s) { return s.id == token.id; });
  }
  void clear() { subs_.clear(); }
  std::size_t size() const { return subs_.size(); }
  bool empty() const { return subs_.empty(); }

  void raise(Args... args) {
    if (subs_.empty()) return;
    const std::vector<Sub> snapshot = subs_;
    bool anyDead = false;
    for (const Sub& s : snapshot) {
      if (s.weak && !s.owner.alive()) {
        anyDead = true;
        continue;
      }
      if (!contains(s.id)) continue;  // removed earlier in this raise
      s.fn(args...);
    }
    if (anyDead) std::erase_if(subs_, [](const Sub& s) { return s.weak && !s.owner.alive(); });
  }

 private:
  struct Sub {
    std::uint64_t id;
    Callback fn;
    Handle<Tracked> owner;
    bool weak;
  };
  EventToken push(Callback fn, Handle<Tracked> owner, bool weak) {
    const std::uint64_t id = ++nextId_;
    subs_.push_back({id, std::move(fn), owner, weak});
    return EventToken{id};
  }
  bool contains(std::uint64_t id) const {
    for (const Sub& s : subs_)
      if (s.id == id) return true;
    return false;
  }
  std::vector<Sub> subs_;
  std::uint64_t nextId_ = 0;
};

}  // namespace eng
