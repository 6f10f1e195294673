#pragma once
// A headless engine with physics, and helpers to build small scenes for the physics tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"

namespace testutil {

using Journal = std::vector<std::string>;

// Writes "<object> <kind> <other's tag>" for every contact it receives.
class ContactLog : public eng::Component, public eng::ContactReceiver {
 public:
  explicit ContactLog(Journal& journal) : journal_(&journal) {}
  void onContactBegin(eng::Collider& other) override { note("begin", other); }
  void onContactEnd(eng::Collider& other) override { note("end", other); }
  void onTriggerEnter(eng::Collider& other) override { note("enter", other); }
  void onTriggerExit(eng::Collider& other) override { note("exit", other); }

 private:
  void note(const char* kind, const eng::Collider& other) {
    journal_->push_back(name() + " " + kind + " " + other.tag());
  }
  Journal* journal_;
};

// Sets its body's velocity every frame, as the marching fighters do.
class Marcher : public eng::Component {
 public:
  explicit Marcher(eng::Vec2 v) : velocity(v) {}
  eng::Vec2 velocity;

 protected:
  void onUpdate() override {
    if (auto* rb = gameObject().getComponent<eng::RigidBody>()) rb->setVelocity(velocity);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() { physics.setGravity({0, 0}); }

  eng::World& world() { return te.world(); }

  // A box standing alone (no body): walls, floors, scenery.
  eng::GameObject& wall(std::string name, eng::Vec2 at, eng::Vec2 size, std::string tag = "Wall",
                        eng::GameObject* parent = nullptr) {
    eng::GameObject& o = world().createObject(std::move(name), parent);
    o.setTag(std::move(tag));
    o.transform().setPosition(at);
    o.addComponent<eng::BoxCollider>(size);
    return o;
  }

  // A box on a body with fixed rotation.
  eng::GameObject& body(std::string name, eng::Vec2 at, eng::Vec2 size,
                        eng::BodyType type = eng::BodyType::Dynamic, std::string tag = "Player",
                        eng::GameObject* parent = nullptr) {
    eng::GameObject& o = world().createObject(std::move(name), parent);
    o.setTag(std::move(tag));
    o.transform().setPosition(at);
    auto& rb = o.addComponent<eng::RigidBody>(type);
    rb.setFixedRotation(true);
    o.addComponent<eng::BoxCollider>(size);
    return o;
  }

  static eng::RigidBody& rb(eng::GameObject& o) { return *o.getComponent<eng::RigidBody>(); }
  static eng::Collider& col(eng::GameObject& o) { return *o.getComponent<eng::Collider>(); }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }

  eng::testing::TestEngine te;
  eng::PhysicsWorld physics{te.engine()};
  Journal journal;
};

}  // namespace testutil
