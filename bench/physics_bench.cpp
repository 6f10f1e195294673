// One physics step of the busiest floor: 120 dynamic bodies marching in a line against a
// dynamic body pinned to a wall, through the engine's wrapper and through bare Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"

namespace {

constexpr int kMarchers = 120;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleSteps = 240;  // long enough for the line to close up against the wall
constexpr float kMarchSpeed = 1.0f;

struct Box {
  float x, y, w, h;
};
const Box kGround{0, -0.5f, 200, 1};
const Box kWall{-3, 4, 1, 10};
const Box kPinned{-2.25f, 0.5f, 0.5f, 1};
Box marcher(int i) {
  return {-1.6f + 0.55f * static_cast<float>(i), 0.45f, 0.5f, 0.9f};
}

void bareBody(b2World& w, const Box& b, b2BodyType type, std::vector<b2Body*>* out) {
  b2BodyDef d;
  d.type = type;
  d.position.Set(b.x, b.y);
  d.fixedRotation = true;
  b2Body* body = w.CreateBody(&d);
  b2PolygonShape shape;
  shape.SetAsBox(b.w / 2, b.h / 2);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1;
  fd.friction = 0.4f;
  body->CreateFixture(&fd);
  if (type == b2_dynamicBody) {
    b2MassData md;
    body->GetMassData(&md);
    md.mass = 1;
    body->SetMassData(&md);
  }
  if (out) out->push_back(body);
}

void BM_PhysicsStep_BareBox2D(benchmark::State& state) {
  b2World w(b2Vec2(0, -9.81f));
  std::vector<b2Body*> line;
  bareBody(w, kGround, b2_staticBody, nullptr);
  bareBody(w, kWall, b2_staticBody, nullptr);
  bareBody(w, kPinned, b2_dynamicBody, nullptr);
  for (int i = 0; i < kMarchers; ++i)
    bareBody(w, marcher(i), b2_dynamicBody, &line);
  auto march = [&] {
    for (b2Body* b : line)
      b->SetLinearVelocity(b2Vec2(-kMarchSpeed, b->GetLinearVelocity().y));
  };
  for (int i = 0; i < kSettleSteps; ++i) {
    march();
    w.Step(kDt, 8, 3);
  }
  for (auto _ : state) {
    march();
    w.Step(kDt, 8, 3);
  }
  // Where the front of the line stands: equal in both runs when they simulate the same thing.
  state.counters["front_x"] = line.front()->GetPosition().x;
}
// Equal step counts keep both worlds on the same trajectory, so only the wrapper differs.
constexpr int kMeasuredSteps = 2000;
BENCHMARK(BM_PhysicsStep_BareBox2D)->Iterations(kMeasuredSteps);

eng::GameObject& wrappedBody(eng::World& w, eng::GameObject* parent, const char* name, const Box& b,
                             eng::BodyType type) {
  eng::GameObject& o = w.createObject(name, parent);
  o.transform().setPosition(eng::Vec2{b.x, b.y});
  if (type != eng::BodyType::Static) {
    auto& rb = o.addComponent<eng::RigidBody>(type);
    rb.setFixedRotation(true);
  }
  o.addComponent<eng::BoxCollider>(eng::Vec2{b.w, b.h});
  return o;
}

void BM_PhysicsStep_Wrapper(benchmark::State& state) {
  eng::testing::TestEngine te;
  eng::PhysicsWorld physics(te.engine());
  eng::World& w = te.world();
  eng::GameObject& floor = w.createObject("Floor");  // fighters stand under their floor
  wrappedBody(w, &floor, "Bottom", kGround, eng::BodyType::Static);
  wrappedBody(w, &floor, "Wall", kWall, eng::BodyType::Static).setTag("Wall");
  wrappedBody(w, &floor, "Hero", kPinned, eng::BodyType::Dynamic).setTag("Player");
  std::vector<eng::RigidBody*> line;
  for (int i = 0; i < kMarchers; ++i) {
    eng::GameObject& m = wrappedBody(w, &floor, "Monster", marcher(i), eng::BodyType::Dynamic);
    m.setTag("Monster");
    line.push_back(m.getComponent<eng::RigidBody>());
  }
  auto march = [&] {
    for (eng::RigidBody* rb : line)
      rb->setVelocity({-kMarchSpeed, rb->velocity().y});
  };
  for (int i = 0; i < kSettleSteps; ++i) {
    march();
    physics.fixedStep(w, kDt);
  }
  for (auto _ : state) {
    march();
    physics.fixedStep(w, kDt);
  }
  state.counters["front_x"] = line.front()->position().x;
}
BENCHMARK(BM_PhysicsStep_Wrapper)->Iterations(kMeasuredSteps);

}  // namespace
