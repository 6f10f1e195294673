#pragma once
// A 2D rigid body on an object. Its colliders are those on its object and below it (down to a
// nearer body). The body owns the object's world position and rotation: after each physics step
// they are written to the transform. Moving the transform (or a parent) teleports the body at
// the next step or query. Angles are in degrees; velocities in units (and degrees) per second.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
namespace detail {
struct BodyLink;
struct PhysicsCore;
}  // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody : public Cloneable<RigidBody> {
 public:
  explicit RigidBody(BodyType type = BodyType::Dynamic);
  // Settings only (type, mass, friction, damping, gravity scale, fixed rotation).
  RigidBody(const RigidBody& o);
  ~RigidBody() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // The mass of the whole body, whatever the area of its colliders.
  float mass() const { return mass_; }
  void setMass(float mass);
  // Friction of every collider attached to this body.
  float friction() const { return friction_; }
  void setFriction(float friction);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  // Slows the spin; a circle on the ground rolls on until its spin is damped.
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool fixed);

  // A force (not an impulse) and a torque, applied during the next step only.
  void addForce(Vec2 force);
  void addTorque(float torque);

  Vec2 position() const;
  float rotation() const;
  // Sets the position exactly, now, on any kind of body (and on the transform).
  void teleport(Vec2 position);
  void setRotation(float degrees);
  // The next step carries the body to `target` through the simulation, so contacts still
  // happen (a wall stops it). The velocity is left as it was.
  void movePosition(Vec2 target);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend struct detail::PhysicsCore;
  friend class Collider;
  BodyType type_;
  float gravityScale_ = 1;
  float mass_ = 1;
  float friction_ = 0.4f;
  float linearDamping_ = 0;
  float angularDamping_ = 0;
  bool fixedRotation_ = false;
  // Runtime values kept until the body joins the simulation.
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  Vec2 force_{};
  float torque_ = 0;
  std::unique_ptr<detail::BodyLink> link_;
};

}  // namespace eng
