/*
 * Maps event names to typed callbacks and runs the one an event names; the map is filled when a
 * receiver gets its first event.
 */
#include "engine/anim/AnimationEventReceiver.h"

namespace eng {

void AnimationEventTable::on(std::string name, std::function<void()> fn) {
  // The four kinds share one set of names: a later registration replaces an earlier one of the
  // same name, even with another signature.
  operations_.insert_or_assign(std::move(name), Operation(std::move(fn)));
}
void AnimationEventTable::onFloat(std::string name, std::function<void(float)> fn) {
  operations_.insert_or_assign(std::move(name), Operation(std::move(fn)));
}
void AnimationEventTable::onInt(std::string name, std::function<void(int)> fn) {
  operations_.insert_or_assign(std::move(name), Operation(std::move(fn)));
}
void AnimationEventTable::onText(std::string name, std::function<void(std::string_view)> fn) {
  operations_.insert_or_assign(std::move(name), Operation(std::move(fn)));
}

bool AnimationEventTable::call(const AnimationEvent& e) const {
  const auto it = operations_.find(e.name);
  if (it == operations_.end()) return false;
  struct Caller {
    const AnimationEvent& e;
    void operator()(const std::function<void()>& f) const { f(); }
    void operator()(const std::function<void(float)>& f) const { f(e.floatArg); }
    void operator()(const std::function<void(int)>& f) const { f(e.intArg); }
    void operator()(const std::function<void(std::string_view)>& f) const { f(e.textArg); }
  };
  // The stored signature picks the overload: an onInt operation gets intArg, whatever else the
  // event carries.
  std::visit(Caller{e}, it->second);
  return true;
}

AnimationEventReceiver::~AnimationEventReceiver() = default;

bool AnimationEventReceiver::receiveAnimationEvent(const AnimationEvent& e) {
  // The base constructor could not reach the derived override, so binding waits until an event
  // arrives.
  if (!table_) {
    table_ = std::make_unique<AnimationEventTable>();
    bindAnimationEvents(*table_);
  }
  return table_->call(e);
}

}  // namespace eng
