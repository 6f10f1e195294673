#pragma once
// One callback list of the ad callback hub. Adds and removes happen on the main thread and
// replace the list as a whole; a raise (any thread) takes the list of that moment and queues it
// with the argument on the main-thread dispatcher, where it is called in subscription order.
// So a callback added after a raise misses it, and one removed after a raise still gets it
// (unless its target is gone by then: then it is skipped).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/thread/Synchronized.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"

namespace Quorvex::Platform::Advertisement {

template <typename... Args>
class AdEvent {
 public:
  using Callback = Utils::Action<Args...>;

  // An equal callback already in the list (same target and operation) is not added again.
  void Add(Callback callback) {
    if (!callback) return;
    list_.with([&](std::shared_ptr<const List>& list) {
      if (list && std::find(list->begin(), list->end(), callback) != list->end()) return;
      auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
      next->push_back(std::move(callback));
      list = std::move(next);
    });
  }

  void Remove(const Callback& callback) {
    list_.with([&](std::shared_ptr<const List>& list) {
      if (!list) return;
      auto it = std::find(list->begin(), list->end(), callback);
      if (it == list->end()) return;
      auto next = std::make_shared<List>(*list);
      next->erase(next->begin() + (it - list->begin()));
      list = std::move(next);
    });
  }

  // Any thread. Without subscribers an empty delivery is still queued (it does nothing).
  // The event must outlive its deliveries (the hub's events are static).
  void Raise(Args... args) {
    std::shared_ptr<const List> snapshot = list_.get();
    Utils::ActionManager::Dispatch(
        [this, snapshot = std::move(snapshot), argv = std::make_tuple(std::move(args)...)] {
          if (!snapshot) return;
          bool anyGone = false;
          for (const Callback& callback : *snapshot) {
            if (!callback.TargetAlive()) {
              anyGone = true;
              continue;
            }
            std::apply([&](const auto&... a) { callback.Invoke(a...); }, argv);
          }
          if (anyGone) RemoveGone();
        });
  }

  std::size_t Count() const {
    return list_.with([](const std::shared_ptr<const List>& list) {
      return list ? list->size() : std::size_t{0};
    });
  }
  bool Contains(const Callback& callback) const {
    return list_.with([&](const std::shared_ptr<const List>& list) {
      return list && std::find(list->begin(), list->end(), callback) != list->end();
    });
  }
  void Clear() { list_.set(nullptr); }

 private:
  using List = std::vector<Callback>;
  // Main thread: drops the callbacks whose target was destroyed (scene reloads leave them).
  void RemoveGone() {
    list_.with([](std::shared_ptr<const List>& list) {
      if (!list) return;
      auto next = std::make_shared<List>(*list);
      std::erase_if(*next, [](const Callback& c) { return !c.TargetAlive(); });
      list = std::move(next);
    });
  }

  eng::thread::Synchronized<std::shared_ptr<const List>> list_;
};

}  // namespace Quorvex::Platform::Advertisement
