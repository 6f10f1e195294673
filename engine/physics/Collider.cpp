/*
 * Keeps a collider and its fixture in the simulation in step. Enabling attaches it and disabling
 * or destroying detaches it, through the core that coreOf finds. The setters share link_->fixture
 * as their test: while it is null they only store the value, which the next attach can read.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::coreOf;
Collider::Collider() : link_(std::make_unique<detail::FixtureLink>()) {}

// The copy gets a link of its own, so two colliders never claim one fixture.
Collider::Collider(const Collider& o)
    : Component(o),
      trigger_(o.trigger_),
      offset_(o.offset_),
      link_(std::make_unique<detail::FixtureLink>()) {}

Collider::~Collider() {
  if (link_->fixture)
    if (auto* core = coreOf(*this)) core->detach(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // A fixture changes kind only by being made again: the old contacts end as what they were.
  if (link_->fixture)
    if (auto* core = coreOf(*this)) {
      core->detach(*this);
      core->attach(*this);
    }
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (link_->fixture)
    if (auto* core = coreOf(*this)) core->reshape(*this);
}

RigidBody* Collider::attachedBody() const {
  // With a fixture, the body recorded in the link answers; otherwise the ancestors are searched
  // afresh.
  return link_->fixture ? link_->rigidBody : gameObject().getComponentInParent<RigidBody>();
}

void Collider::onEnable() {
  if (auto* core = coreOf(*this)) core->attach(*this);
}

void Collider::onDisable() {
  if (auto* core = coreOf(*this)) core->detach(*this);
}

void Collider::onDestroy() {
  onDisable();
}

}  // namespace eng
