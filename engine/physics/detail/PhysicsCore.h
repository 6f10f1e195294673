#pragma once
// Private to engine/physics: the Box2D side of the wrapper. Never include it from a public header.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RigidBody.h"

namespace eng {
class World;
class Collider;
class Component;
class Transform;
class GameObject;
}  // namespace eng

namespace eng::detail {

inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}
inline b2BodyType toB2(BodyType t) {
  return t == BodyType::Static ? b2_staticBody
                               : (t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

// Where a transform stood when the simulation last took it or wrote it.
struct Pose {
  Vec2 position{};
  float rotation = 0;
  Vec3 scale = Vec3::one();
  bool operator==(const Pose&) const = default;
};

struct BodyLink {
  b2Body* body = nullptr;
  Pose synced;
  std::vector<Collider*> colliders;  // attached, in attachment order
  bool movePending = false;
  Vec2 moveTarget{};
  bool restoreVelocity = false;
  Vec2 velocityBeforeMove{};
};

struct FixtureLink {
  b2Fixture* fixture = nullptr;
  b2Body* ownBody = nullptr;       // the static body of a collider without a RigidBody
  RigidBody* rigidBody = nullptr;  // the body it is attached to, if any
  Pose synced;                     // own body: its object's pose
  std::vector<float> chain;        // child of a body: local transforms up to the body's object
  int layer = 0;
  bool childOfBody = false;  // on a descendant of the body's object
  std::uint64_t serial = 0;  // attachment order: breaks ties in query results
};

struct ContactEvent {
  Handle<Collider> a, b;
  bool begin = true;
  bool trigger = false;
};

class ContactRecorder final : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<ContactEvent>& out) : out_(&out) {}
  void BeginContact(b2Contact* contact) override { record(contact, true); }
  void EndContact(b2Contact* contact) override { record(contact, false); }

 private:
  void record(b2Contact* contact, bool begin);
  std::vector<ContactEvent>* out_;
};

class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const LayerMatrix& matrix) : matrix_(&matrix) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const LayerMatrix* matrix_;
};

inline Collider* colliderOf(const b2Fixture* f) {
  // Box2D 2.4 has no const accessor; the value is only read.
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct PhysicsCore {
  PhysicsCore(World& world, const LayerMatrix& layerMatrix);
  ~PhysicsCore();
  PhysicsCore(const PhysicsCore&) = delete;
  PhysicsCore& operator=(const PhysicsCore&) = delete;

  // --- Bodies and colliders -------------------------------------------------------------
  // The Box2D body of `rb`, created (with its colliders re-homed) on first use.
  b2Body* bodyOf(RigidBody& rb);
  void releaseBody(RigidBody& rb);
  // Adds an enabled collider to the simulation, on its body or on a static body of its own.
  void attach(Collider& c);
  void detach(Collider& c);
  // Rebuilds the shape of an attached collider in place (contacts persist).
  void reshape(Collider& c);
  // Teleports a body, waking what a moved static body touches.
  void move(b2Body& b, Vec2 position, float degrees);
  // Applies the body's mass setting over the mass its colliders give.
  void applyMass(RigidBody& rb);

  // --- Stepping -------------------------------------------------------------------------
  void syncTransforms();
  void step(float dt);
  void deliverContacts();
  // Attachment order of a collider: breaks ties between equally near query results.
  static std::uint64_t serialOf(const Collider& c);

  World& world;
  LayerMatrix matrix;
  std::vector<ContactEvent> events;
  ContactRecorder recorder{events};
  LayerFilter filter{matrix};
  b2World b2;
  std::vector<RigidBody*> bodies;         // with a Box2D body, in creation order
  std::vector<Collider*> colliders;       // with a fixture, in attachment order
  std::vector<Handle<Collider>> orphans;  // lost their body; attached again at the next sync
  std::uint64_t nextSerial = 1;

 private:
  void syncBody(RigidBody& rb);
  void syncCollider(Collider& c);
  void writeBack(RigidBody& rb);
  void deliverTo(const Handle<Collider>& self, const Handle<Collider>& other,
                 const ContactEvent& e);
};

// The simulation of the component's world, or nullptr when it has none.
PhysicsCore* coreOf(const Component& c);
// Pose of an object's transform in the world.
Pose poseOf(const Transform& t);
// The local transforms from `c`'s object up to (not including) `bodyObject`.
std::vector<float> chainOf(const Collider& c, const GameObject& bodyObject);

}  // namespace eng::detail
