/*
 * Forwards a component's requests to the world of the object it is attached to, which runs
 * sequences and delayed calls on its behalf. Most calls therefore need the object pointer that
 * GameObject::attachComponent sets, and cannot be used from a component's constructor. Enabling
 * and disabling also drive the hooks, but only while the object is active in the hierarchy.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() {
  if (object_ && !sequences_.empty()) object_->world().stopSequencesOf(*this);
}

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}
const Time& Component::time() const {
  return object_->world().time();
}
Random& Component::random() const {
  return object_->world().random();
}
const std::string& Component::name() const {
  return object_->name();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes and no hook runs here.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled) {
    world().wake(*this);
  } else if (enableCalled_) {
    // Cleared before the hook, so code running inside onDisable already sees the earlier onEnable
    // as paired off.
    enableCalled_ = false;
    onDisable();
  }
}

SequenceHandle Component::startSequence(Sequence s) {
  return world().startSequence(*this, std::move(s));
}

void Component::stopSequence(SequenceHandle& h) {
  if (SequenceEntry* e = h.get()) world().stopSequence(*e);
  h.reset();
}

void Component::stopAllSequences() {
  world().stopSequencesOf(*this);
}

bool Component::isRunning(const SequenceHandle& h) const {
  const SequenceEntry* e = h.get();
  // An entry can still exist after it finished or was asked to stop; both count as not running.
  return e && !e->finished && !e->stopRequested;
}

void Component::invoke(std::string callName, float delay, std::function<void()> fn) {
  world().addInvoke(*this, std::move(callName), delay, 0, std::move(fn));
}

void Component::invokeRepeating(std::string callName, float delay, float rate,
                                std::function<void()> fn) {
  world().addInvoke(*this, std::move(callName), delay, rate, std::move(fn));
}

void Component::cancelInvoke(std::string_view callName) {
  world().cancelInvoke(*this, callName);
}
void Component::cancelAllInvokes() {
  world().cancelInvoke(*this, {});
}
bool Component::isInvoking(std::string_view callName) const {
  return world().isInvoking(*this, callName);
}

}  // namespace eng
