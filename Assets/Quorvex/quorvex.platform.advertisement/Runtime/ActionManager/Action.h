#pragma once
// A callable that can be compared, queued and held weakly, for the dispatcher and the ad
// callbacks.
//
//   Action<bool> a = [](bool ok) { ... };                  // a closure; equal only to its copies
//   Action<> b(*component, [this] { ... });                // skipped once `component` is gone
//   auto c = Action<bool>::Bind<&Screen::OnLoaded>(screen); // equal to every such binding
//   auto d = Action<>::Keyed(record, [record] { ... });    // equal to any action with that key
//
// A target or owner that is a scene object or component (eng::Tracked) is held by handle: once
// it is destroyed the action is skipped, never called. Such actions may be copied on any thread
// but are invoked only on the main thread.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace Quorvex::Utils {

template <typename... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): null stands for "no action"

  template <typename F>
  requires(std::invocable<F&, Args...> && !std::same_as<std::remove_cvref_t<F>, Action> &&
           !std::same_as<std::remove_cvref_t<F>, std::nullptr_t>)
      Action(F&& fn) {  // NOLINT(google-explicit-constructor): closures pass where actions go
    setClosure(std::forward<F>(fn));
  }

  template <typename F>
  requires std::invocable<F&, Args...> Action(const eng::Tracked& owner, F&& fn) {
    setClosure(std::forward<F>(fn));
    owner_ = eng::Handle<eng::Tracked>(&owner);
    weak_ = true;
  }

  // `Method` of `target`. Equal to every other binding of the same method to the same target.
  template <auto Method, typename T>
  static Action Bind(T& target) {
    Action a;
    T* p = &target;
    a.fn_ = std::make_shared<const Fn>([p](Args... args) { std::invoke(Method, p, args...); });
    a.target_ = p;
    a.op_ = &Tag<Method>::id;
    if constexpr (std::is_base_of_v<eng::Tracked, T>) {
      a.owner_ = eng::Handle<eng::Tracked>(static_cast<const eng::Tracked*>(p));
      a.weak_ = true;
    }
    return a;
  }

  // A free function; equal to every other binding of it.
  template <auto Function>
  static Action Bind() {
    Action a;
    a.fn_ = std::make_shared<const Fn>([](Args... args) { std::invoke(Function, args...); });
    a.op_ = &Tag<Function>::id;
    return a;
  }

  // A closure named by `key` (any address the caller owns); equal to any action with that key,
  // so it can be removed without keeping the action itself. `fn` may be empty for removal.
  template <typename F>
  static Action Keyed(const void* key, F&& fn) {
    Action a;
    if constexpr (!std::same_as<std::remove_cvref_t<F>, std::nullptr_t>)
      a.fn_ = std::make_shared<const Fn>(std::forward<F>(fn));
    a.target_ = key;
    a.op_ = &keyedTag;
    return a;
  }

  // The same action, skipped once `owner` is gone.
  Action WeakTo(const eng::Tracked& owner) const {
    Action a = *this;
    a.owner_ = eng::Handle<eng::Tracked>(&owner);
    a.weak_ = true;
    return a;
  }

  explicit operator bool() const { return fn_ && *fn_; }
  // False when there is a weak target or owner and it is gone (main thread).
  bool TargetAlive() const { return !weak_ || owner_.alive(); }

  // Calls the action unless it is empty or its target is gone; true when it was called.
  bool Invoke(Args... args) const {
    if (!fn_ || !*fn_ || !TargetAlive()) return false;
    (*fn_)(args...);
    return true;
  }
  void operator()(Args... args) const { Invoke(args...); }

  // Same target and same operation.
  bool operator==(const Action& o) const { return target_ == o.target_ && op_ == o.op_; }

 private:
  using Fn = std::function<void(Args...)>;
  template <auto>
  struct Tag {
    static constexpr char id = 0;
  };
  static constexpr char keyedTag = 0;

  template <typename F>
  void setClosure(F&& fn) {
    fn_ = std::make_shared<const Fn>(std::forward<F>(fn));
    op_ = fn_.get();  // copies share the closure, so they compare equal
  }

  std::shared_ptr<const Fn> fn_;
  const void* target_ = nullptr;
  const void* op_ = nullptr;
  eng::Handle<eng::Tracked> owner_;
  bool weak_ = false;
};

}  // namespace Quorvex::Utils
