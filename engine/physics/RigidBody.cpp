/*
 * Keeps a rigid body's settings in fields and passes changes on to its Box2D body once one exists.
 * Until then a starting velocity and accumulated force wait in the fields, and PhysicsCore::bodyOf
 * hands them over when it creates the body. Motion getters prefer the live body, with degrees and
 * radians converted at this border. Disabling keeps the Box2D body, while destruction gives it
 * back through releaseBody, which empties the link.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::coreOf;
using detail::fromB2;
using detail::toB2;

RigidBody::RigidBody(BodyType type) : type_(type), link_(std::make_unique<detail::BodyLink>()) {}

// The copy gets its own empty link, so two components do not share one Box2D body.
RigidBody::RigidBody(const RigidBody& o)
    : Cloneable<RigidBody>(o),
      type_(o.type_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      friction_(o.friction_),
      linearDamping_(o.linearDamping_),
      angularDamping_(o.angularDamping_),
      fixedRotation_(o.fixedRotation_),
      link_(std::make_unique<detail::BodyLink>()) {}

// After onDestroy or the end of the PhysicsCore the link is already empty, and nothing is released
// twice.
RigidBody::~RigidBody() {
  if (link_->body)
    if (auto* core = coreOf(*this)) core->releaseBody(*this);
}

void RigidBody::onEnable() {
  if (auto* core = coreOf(*this))
    if (b2Body* b = core->bodyOf(*this)) b->SetEnabled(true);
}

void RigidBody::onDisable() {
  if (link_->body) link_->body->SetEnabled(false);
}

void RigidBody::onDestroy() {
  if (auto* core = coreOf(*this)) core->releaseBody(*this);
}

void RigidBody::setBodyType(BodyType type) {
  type_ = type;
  if (b2Body* b = link_->body) {
    // SetType recomputes the mass from the fixtures, so the mass setting has to be applied again
    // afterwards.
    b->SetType(toB2(type));
    if (auto* core = coreOf(*this)) core->applyMass(*this);
  }
}

Vec2 RigidBody::velocity() const {
  return link_->body ? fromB2(link_->body->GetLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (link_->body) link_->body->SetLinearVelocity(toB2(velocity));
}

float RigidBody::angularVelocity() const {
  return link_->body ? link_->body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_->body) link_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (link_->body) link_->body->SetGravityScale(scale);
}

void RigidBody::setMass(float mass) {
  mass_ = mass;
  if (link_->body)
    if (auto* core = coreOf(*this)) core->applyMass(*this);
}

void RigidBody::setFriction(float friction) {
  friction_ = friction;
  b2Body* b = link_->body;
  if (!b) return;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    f->SetFriction(friction);
  // A contact stores the mixed friction from when it was created; without the reset, touching
  // pairs would keep the old value.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
    e->contact->ResetFriction();
}

void RigidBody::setLinearDamping(float damping) {
  linearDamping_ = damping;
  if (link_->body) link_->body->SetLinearDamping(damping);
}

void RigidBody::setAngularDamping(float damping) {
  angularDamping_ = damping;
  if (link_->body) link_->body->SetAngularDamping(damping);
}

void RigidBody::setFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (link_->body) {
    link_->body->SetFixedRotation(fixed);  // resets the mass from the colliders
    if (auto* core = coreOf(*this)) core->applyMass(*this);
  }
}

void RigidBody::addForce(Vec2 force) {
  if (link_->body) {
    link_->body->ApplyForceToCenter(toB2(force), true);
  } else {
    // Calls add up here until bodyOf applies the sum once and clears it.
    force_ += force;
  }
}

void RigidBody::addTorque(float torque) {
  if (link_->body) {
    link_->body->ApplyTorque(torque, true);
  } else {
    torque_ += torque;
  }
}

Vec2 RigidBody::position() const {
  return link_->body ? fromB2(link_->body->GetPosition()) : transform().position().xy();
}

float RigidBody::rotation() const {
  return link_->body ? link_->body->GetAngle() * kRadToDeg : transform().rotation();
}

void RigidBody::teleport(Vec2 position) {
  Transform& t = transform();
  t.setPosition(Vec3{position, t.position().z});
  if (b2Body* b = link_->body) {
    if (auto* core = coreOf(*this)) core->move(*b, position, b->GetAngle() * kRadToDeg);
    // Recording the value read back from the transform keeps the next syncBody from seeing a
    // difference and moving the body again.
    link_->synced.position = t.position().xy();
  }
}

void RigidBody::setRotation(float degrees) {
  Transform& t = transform();
  t.setRotation(degrees);
  if (b2Body* b = link_->body) {
    if (auto* core = coreOf(*this)) core->move(*b, fromB2(b->GetPosition()), degrees);
    link_->synced.rotation = t.rotation();
  }
}

// Just records the request, so a second call before the step replaces the first. PhysicsCore::step
// consumes it.
void RigidBody::movePosition(Vec2 target) {
  link_->movePending = true;
  link_->moveTarget = target;
}

}  // namespace eng
