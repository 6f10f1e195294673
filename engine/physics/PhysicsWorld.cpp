/*
 * Joins the simulation core to an engine and its world. The constructor publishes this object
 * through the world's physics pointer, registers for fixed steps and takes in objects already
 * awake. Components reach the core through coreOf, which follows that pointer, while the engine
 * drives it through fixedStep.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsCore.h"

namespace eng {

using detail::fromB2;
using detail::toB2;

detail::PhysicsCore* detail::coreOf(const Component& c) {
  PhysicsWorld* p = c.world().physics();
  // Null when the world has no physics, so callers must test the result before using it.
  return p ? &p->internals() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      core_(std::make_unique<detail::PhysicsCore>(engine.world(), LayerMatrix::load())) {
  World& world = engine.world();
  world.setPhysics(this);
  engine.addService(*this);
  // Objects that were already awake join now: bodies first, so colliders find them.
  for (const auto& root : world.roots()) {
    for (RigidBody* rb : root->getComponentsInChildren<RigidBody>())
      if (rb->isActiveAndEnabled()) core_->bodyOf(*rb);
    for (Collider* c : root->getComponentsInChildren<Collider>())
      if (c->isActiveAndEnabled()) core_->attach(*c);
  }
}

PhysicsWorld::~PhysicsWorld() {
  engine_.removeService(*this);
  // The pointer is cleared only if it still names this object, so another PhysicsWorld set since
  // stays in place.
  if (engine_.world().physics() == this) engine_.world().setPhysics(nullptr);
}

void PhysicsWorld::fixedStep(World& world, float dt) {
  (void)world;
  core_->step(dt);
}

Vec2 PhysicsWorld::gravity() const {
  return fromB2(core_->b2.GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  core_->b2.SetGravity(toB2(gravity));
}

const LayerMatrix& PhysicsWorld::layerMatrix() const {
  return core_->matrix;
}

void PhysicsWorld::setLayerMatrix(const LayerMatrix& matrix) {
  core_->matrix = matrix;
  // Box2D remembers filter decisions for existing contacts, so each fixture is marked to have its
  // pairs judged again under the new matrix.
  for (b2Body* b = core_->b2.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      f->Refilter();
}

void PhysicsWorld::drawDebug(PhysicsDebugDraw& draw) const {
  for (const Collider* c : core_->colliders) {
    // A listed collider must have a fixture, as it is used here without a test.
    const b2Fixture* f = c->link_->fixture;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      draw.drawCircle(fromB2(b2Mul(xf, circle->m_p)), circle->m_radius, f->IsSensor());
    } else if (shape->GetType() == b2Shape::e_polygon) {
      const auto* poly = static_cast<const b2PolygonShape*>(shape);
      Vec2 pts[b2_maxPolygonVertices];
      // A b2Transform holds only position and rotation, so any scale must already be in the
      // vertices. m_count never exceeds b2_maxPolygonVertices, which sizes the array.
      for (int32 i = 0; i < poly->m_count; ++i)
        pts[i] = fromB2(b2Mul(xf, poly->m_vertices[i]));
      draw.drawPolygon({pts, static_cast<std::size_t>(poly->m_count)}, f->IsSensor());
    }
  }
}

}  // namespace eng
