/*
 * Runs the Box2D world and keeps it in agreement with the components. A step takes in transform
 * changes, turns pending moves into velocities, advances Box2D, writes poses back and then
 * delivers the recorded contacts. Links tie components to their Box2D objects and remember the
 * last agreed pose, so a difference means that the transform was changed from outside. Attaching,
 * detaching and reshaping colliders keep the fixtures, the lists and the body's mass in line with
 * each other.
 */
#include "engine/physics/detail/PhysicsCore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyShape.h"

namespace eng::detail {
namespace {

constexpr float kStandaloneFriction = 0.4f;
// Box2D replaces a mass of zero or less with 1, so a zero setting is raised to this instead.
constexpr float kMinMass = 1e-4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Reactions to contacts may end other contacts (a collider switched off); those are delivered in
// the same pass, a few rounds deep at most.
constexpr int kDeliveryRounds = 4;

void appendChain(std::vector<float>& out, const Transform& t) {
  const Vec3 p = t.localPosition(), s = t.localScale();
  out.insert(out.end(), {p.x, p.y, t.localRotation(), s.x, s.y});
}

}  // namespace

Pose poseOf(const Transform& t) {
  return {t.position().xy(), t.rotation(), t.lossyScale()};
}

// Five floats per object, the body's included: a collider two levels below its body gives 15.
// syncCollider compares the list exactly to notice a change.
std::vector<float> chainOf(const Collider& c, const GameObject& bodyObject) {
  std::vector<float> out;
  for (const GameObject* o = &c.gameObject(); o && o != &bodyObject; o = o->parent())
    appendChain(out, o->transform());
  appendChain(out, bodyObject.transform());  // the body's own scale shapes its children too
  return out;
}

// Box2D calls this while its world may be locked, so the event is only queued. Handles let
// delivery notice a collider that has died since.
void ContactRecorder::record(b2Contact* contact, bool begin) {
  const b2Fixture* a = contact->GetFixtureA();
  const b2Fixture* b = contact->GetFixtureB();
  out_->push_back({colliderOf(a), colliderOf(b), begin, a->IsSensor() || b->IsSensor()});
}

// Replaces Box2D's own category and mask test. The layers are read at the moment of the test, so a
// later layer change needs the Refilter in syncCollider.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return matrix_->collides(colliderOf(a)->layer(), colliderOf(b)->layer());
}

PhysicsCore::PhysicsCore(World& w, const LayerMatrix& layerMatrix)
    : world(w), matrix(layerMatrix), b2(b2Vec2(0, -9.81f)) {
  b2.SetContactListener(&recorder);
  b2.SetContactFilter(&filter);
}

PhysicsCore::~PhysicsCore() {
  // The components outlive the simulation here: cut their links; b2World frees its bodies.
  b2.SetContactListener(nullptr);
  // With empty links, later calls on the components treat their Box2D objects as gone instead of
  // following dangling pointers.
  for (Collider* c : colliders)
    *c->link_ = FixtureLink{};
  for (RigidBody* rb : bodies)
    *rb->link_ = BodyLink{};
}

// --- Bodies and colliders -------------------------------------------------------------------

b2Body* PhysicsCore::bodyOf(RigidBody& rb) {
  BodyLink& link = *rb.link_;
  // Also ends the recursion when attach, called below, asks for this same body.
  if (link.body) return link.body;
  const Pose p = poseOf(rb.transform());
  b2BodyDef d;
  d.type = toB2(rb.type_);
  d.position = toB2(p.position);
  d.angle = p.rotation * kDegToRad;
  d.linearVelocity = toB2(rb.velocity_);
  d.angularVelocity = rb.angularVelocity_ * kDegToRad;
  d.linearDamping = rb.linearDamping_;
  d.angularDamping = rb.angularDamping_;
  d.fixedRotation = rb.fixedRotation_;
  d.gravityScale = rb.gravityScale_;
  d.enabled = rb.isActiveAndEnabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  link.body = b2.CreateBody(&d);
  link.synced = p;
  bodies.push_back(&rb);
  if (rb.force_ != Vec2{}) link.body->ApplyForceToCenter(toB2(rb.force_), true);
  if (rb.torque_ != 0) link.body->ApplyTorque(rb.torque_, true);
  rb.force_ = {};
  rb.torque_ = 0;
  applyMass(rb);
  // Colliders that already stand alone or ride on a body further up now ride on this one.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true)) {
    const FixtureLink& f = *c->link_;
    const bool attached = f.fixture != nullptr;
    // The nearest body must be this one; a collider below a closer RigidBody stays where it is.
    if (attached && f.rigidBody != &rb &&
        c->gameObject().getComponentInParent<RigidBody>() == &rb) {
      detach(*c);
      attach(*c);
    }
  }
  return link.body;
}

void PhysicsCore::releaseBody(RigidBody& rb) {
  BodyLink& link = *rb.link_;
  if (!link.body) return;
  // A copy, because detach erases from the link's own list.
  const auto attached = link.colliders;
  for (Collider* c : attached) {
    detach(*c);
    // The colliders may still be enabled, so the next syncTransforms attaches them to a body
    // further up or to a static one of their own.
    orphans.emplace_back(c);
  }
  b2.DestroyBody(link.body);
  link = BodyLink{};
  std::erase(bodies, &rb);
}

// Does nothing for a collider that is attached or disabled, so repeated calls add no second
// fixture.
void PhysicsCore::attach(Collider& c) {
  FixtureLink& link = *c.link_;
  if (link.fixture || !c.isActiveAndEnabled()) return;
  RigidBody* rb = c.gameObject().getComponentInParent<RigidBody>();
  std::string why;
  const auto shape = bodyShape(c, rb, why);
  if (!shape) {
    log::warning("\"{}\": collider left out of the simulation: {}", c.name(), why);
    return;
  }
  b2Body* body = nullptr;
  if (rb) {
    body = bodyOf(*rb);
    if (link.fixture) return;  // attached while the body re-homed its colliders
  } else {
    const Pose p = poseOf(c.transform());
    b2BodyDef d;
    d.type = b2_staticBody;
    d.position = toB2(p.position);
    d.angle = p.rotation * kDegToRad;
    body = b2.CreateBody(&d);
    link.ownBody = body;
    link.synced = p;
  }
  b2FixtureDef fd;
  fd.shape = shape->get();
  // With density 1 the fixture's mass equals its area; applyMass then scales the total to the
  // body's setting.
  fd.density = 1;
  fd.friction = rb ? rb->friction_ : kStandaloneFriction;
  fd.isSensor = c.trigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  link.fixture = body->CreateFixture(&fd);
  link.rigidBody = rb;
  link.layer = c.layer();
  // Attaching again takes a new number, so a collider that was detached moves to the end of the
  // order.
  link.serial = nextSerial++;
  link.childOfBody = rb && &rb->gameObject() != &c.gameObject();
  if (link.childOfBody) link.chain = chainOf(c, rb->gameObject());
  colliders.push_back(&c);
  if (rb) {
    rb->link_->colliders.push_back(&c);
    applyMass(*rb);
  }
}

void PhysicsCore::detach(Collider& c) {
  FixtureLink& link = *c.link_;
  if (!link.fixture) return;
  if (link.ownBody) {
    b2.DestroyBody(link.ownBody);  // with its fixture and contacts (their ends are queued)
  } else {
    link.fixture->GetBody()->DestroyFixture(link.fixture);
  }
  // Read before the link is cleared, since the mass still has to be worked out again without this
  // fixture.
  RigidBody* rb = link.rigidBody;
  link = FixtureLink{};
  std::erase(colliders, &c);
  if (rb) {
    std::erase(rb->link_->colliders, &c);
    applyMass(*rb);
  }
}

void PhysicsCore::reshape(Collider& c) {
  FixtureLink& link = *c.link_;
  if (!link.fixture) return;
  std::string why;
  const auto shape = bodyShape(c, link.rigidBody, why);
  // Writing into the existing shape keeps the contacts. A change between circle and polygon cannot
  // be done in place, so the fixture is replaced, which ends its contacts and lets new ones begin.
  if (!shape || !assignShape(*link.fixture->GetShape(), *shape)) {
    detach(c);
    if (!shape) {
      log::warning("\"{}\": collider left out of the simulation: {}", c.name(), why);
      return;
    }
    attach(c);
    return;
  }
  // Recorded again so that the next syncCollider does not reshape for the same change.
  if (link.childOfBody) link.chain = chainOf(c, link.rigidBody->gameObject());
  b2Body* body = link.fixture->GetBody();
  if (link.rigidBody) applyMass(*link.rigidBody);
  move(*body, fromB2(body->GetPosition()),
       body->GetAngle() * kRadToDeg);  // refreshes the broad phase
}

void PhysicsCore::applyMass(RigidBody& rb) {
  b2Body* b = rb.link_->body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Starts from the colliders' own mass; otherwise the result of an earlier override would be
  // scaled.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  const float m = std::max(rb.mass_, kMinMass);
  if (md.mass > 0) {
    // Inertia grows with mass for the same outline. A 2 by 1 box has mass 2 here, so a setting of
    // 6 triples its inertia.
    md.I *= m / md.mass;
  } else {
    // Without collider area there is no inertia to scale, so the body gets its mass at its origin
    // and does not react to torque.
    md.I = 0;
    md.center = b2Vec2_zero;
  }
  md.mass = m;
  b->SetMassData(&md);
}

std::uint64_t PhysicsCore::serialOf(const Collider& c) {
  return c.link_->serial;
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsCore::syncTransforms() {
  // Orphans go first, so that they are part of the passes below.
  if (!orphans.empty()) {
    auto list = std::move(orphans);
    orphans.clear();
    for (const auto& h : list)
      if (Collider* c = h.get()) attach(*c);
  }
  // Both loops use an index because reshaping can attach and detach, which changes these lists
  // during the walk and would invalidate iterators.
  for (std::size_t i = 0; i < bodies.size(); ++i)
    syncBody(*bodies[i]);
  for (std::size_t i = 0; i < colliders.size(); ++i)
    syncCollider(*colliders[i]);
}

namespace {

// Box2D leaves sleeping bodies out of contact updates, and moving a static body wakes nothing:
// wake what it touched and what it touches now, so its contacts begin and end.
void wakeAround(b2World& w, b2Body& moved) {
  // SetTransform leaves the old contacts in place until the next contact update, so this list
  // still names the former neighbours. The query below finds the new ones.
  for (b2ContactEdge* e = moved.GetContactList(); e; e = e->next)
    e->other->SetAwake(true);
  struct Waker final : b2QueryCallback {
    b2Body* self;
    explicit Waker(b2Body* s) : self(s) {}
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker(&moved);
  for (b2Fixture* f = moved.GetFixtureList(); f; f = f->GetNext())
    w.QueryAABB(&waker, f->GetAABB(0));
}

}  // namespace

// SetTransform does not wake a body, and a sleeping one would get no contact update. A static body
// cannot be awake, so its neighbours are woken instead.
void PhysicsCore::move(b2Body& b, Vec2 position, float degrees) {
  b.SetTransform(toB2(position), degrees * kDegToRad);
  if (b.GetType() == b2_staticBody) {
    wakeAround(b2, b);
  } else {
    b.SetAwake(true);
  }
}

void PhysicsCore::syncBody(RigidBody& rb) {
  BodyLink& link = *rb.link_;
  b2Body* b = link.body;
  // The recorded pose stays as it was, so a transform moved while the body is disabled is noticed
  // once it is enabled again.
  if (!b->IsEnabled()) return;
  const Pose p = poseOf(rb.transform());
  if (p.position != link.synced.position || p.rotation != link.synced.rotation)
    move(*b, p.position, p.rotation);
  const bool rescaled = !(p.scale == link.synced.scale);
  link.synced = p;
  if (rescaled) {
    // A copy, because reshape may detach and attach, changing the link's list.
    const auto attached = link.colliders;
    for (Collider* c : attached)
      reshape(*c);
  }
}

void PhysicsCore::syncCollider(Collider& c) {
  FixtureLink& link = *c.link_;
  if (link.layer != c.layer()) {
    link.layer = c.layer();
    // Makes Box2D test existing contacts against the layer matrix again; without it a touching
    // pair would keep its old outcome.
    link.fixture->Refilter();
  }
  if (link.ownBody) {
    const Pose p = poseOf(c.transform());
    if (p.position != link.synced.position || p.rotation != link.synced.rotation)
      move(*link.ownBody, p.position, p.rotation);
    const bool rescaled = !(p.scale == link.synced.scale);
    link.synced = p;
    if (rescaled) reshape(c);
  } else if (link.childOfBody && chainOf(c, link.rigidBody->gameObject()) != link.chain) {
    reshape(c);
  }
}

void PhysicsCore::writeBack(RigidBody& rb) {
  BodyLink& link = *rb.link_;
  b2Body* b = link.body;
  // Comes before the early return so that a body which fell asleep or stopped early still gets its
  // velocity back.
  if (link.restoreVelocity) {
    link.restoreVelocity = false;
    b->SetLinearVelocity(toB2(link.velocityBeforeMove));
  }
  if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) return;
  Transform& t = rb.transform();
  // As the transform reads it back.
  link.synced.position = t.moveToXY(fromB2(b->GetPosition()));
  if (!rb.fixedRotation_) {
    const float deg = b->GetAngle() * kRadToDeg;
    if (t.rotation() != deg) t.setRotation(deg);
    // Stores what the transform reports, not `deg`: a rounding difference would look like an
    // outside change to syncBody and teleport the body.
    link.synced.rotation = t.rotation();
  }
}

void PhysicsCore::step(float dt) {
  syncTransforms();
  for (RigidBody* rb : bodies) {
    BodyLink& link = *rb->link_;
    if (!link.movePending) continue;
    link.movePending = false;
    b2Body* b = link.body;
    if (b->GetType() == b2_staticBody) {
      move(*b, link.moveTarget, b->GetAngle() * kRadToDeg);
      continue;
    }
    link.velocityBeforeMove = fromB2(b->GetLinearVelocity());
    link.restoreVelocity = true;
    // The velocity that covers the distance in one step: from x 2 to 3 with dt 0.02 it is 50. dt
    // must not be zero here.
    b->SetLinearVelocity(toB2((link.moveTarget - fromB2(b->GetPosition())) / dt));
    b->SetAwake(true);
  }
  b2.Step(dt, kVelocityIterations, kPositionIterations);
  for (RigidBody* rb : bodies)
    writeBack(*rb);
  // Last, so that handlers see the updated transforms and may change bodies while the Box2D world
  // is unlocked.
  deliverContacts();
}

void PhysicsCore::deliverContacts() {
  for (int round = 0; round < kDeliveryRounds && !events.empty(); ++round) {
    // Taking the batch out lets handlers queue new events for the next round. What remains after
    // the last round waits for the next delivery.
    const auto batch = std::move(events);
    events.clear();
    for (const ContactEvent& e : batch) {
      deliverTo(e.a, e.b, e);
      deliverTo(e.b, e.a, e);
    }
  }
}

void PhysicsCore::deliverTo(const Handle<Collider>& self, const Handle<Collider>& other,
                            const ContactEvent& e) {
  Collider* own = self.get();
  if (!own || !other.alive()) return;
  // Receivers are gathered as handles before the first call, because a handler may destroy
  // components or objects.
  std::vector<Handle<Component>> targets;
  auto collect = [&](const GameObject& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    for (ContactReceiver* r : o.getComponents<ContactReceiver>())
      targets.emplace_back(dynamic_cast<Component*>(r));
  };
  collect(own->gameObject());
  // The body the collider rode on when the contact happened (it may have been detached since).
  if (const RigidBody* rb = own->gameObject().getComponentInParent<RigidBody>();
      rb && &rb->gameObject() != &own->gameObject())
    collect(rb->gameObject());
  for (const auto& h : targets) {
    Component* c = h.get();
    Collider* o = other.get();
    // Tested again before each call, since an earlier handler may have destroyed either side or
    // switched the receiver's object off.
    if (!c || !o || !c->gameObject().activeInHierarchy()) continue;
    auto* r = dynamic_cast<ContactReceiver*>(c);
    if (e.trigger) {
      e.begin ? r->onTriggerEnter(*o) : r->onTriggerExit(*o);
    } else {
      e.begin ? r->onContactBegin(*o) : r->onContactEnd(*o);
    }
  }
}

}  // namespace eng::detail
