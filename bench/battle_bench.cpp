// One frame of the busiest floor of a climb: a save floor's full line of 54 minions marching
// into the hero pinned at the wall, three elites and the chest, with everything a frame runs
// (marches, animators, the floor's step, physics). Beside it one step of a bare Box2D world
// with the same bodies, as the physics benchmark measures the wrapper.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"
#include "hero/PlayerInterface.h"
#include "ui/UIManager.h"

namespace {

constexpr int kMinions = 54;
constexpr int kElites = 3;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 300;  // the line closes up against the hero

// A hero that only stands: the line presses it against the wall for the whole run.
class StandingHero : public hero::PlayerInterface {
 public:
  void Initialize() override { _currentHP = hp; }
  void Attack() override {}
  bool HitDamage(hero::HIT, float) override { return false; }
  void Death() override {}
  void ActiveAbility() override {}
  void SetPetTrigger(int, std::string_view) override {}
  void EnablePetAttacks() override {}
  void Begin() override { Initialize(); }
};

void buildScene(eng::World& w) {
  w.createObject("SoundManager").addComponent<core::SoundManager>();
  core::PoolData pools;
  pools.listPool = {{"Monster", "Monster", 60},
                    {"Monster2", "Monster2", 10},
                    {"Chest", "Chest", 2},
                    {"Blood", "Blood", 10},
                    {"DamageEffect", "DamageEffect", 10}};
  w.createObject("PoolManager").addComponent<core::PoolManager>(pools);
  w.createObject("DataManager")
      .addComponent<core::DataManager>()
      .loadResource("tuning/DataManager");
  auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
  gm.maxTowerCount = 5;
  w.createObject("UIManager").addComponent<ui::UIManager>();
  battle::Tower& tower = battle::BuildTower(w);
  gm.currentTower = &tower;
  eng::GameObject& o = w.createObject("Hero");
  o.setTag("Player");
  o.setLayer(core::layers::player());
  o.transform().setPosition(eng::Vec2{-2.3f, -2.5f});
  auto& rb = o.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
  rb.setFixedRotation(true);
  o.addComponent<eng::BoxCollider>(eng::Vec2{0.5f, 0.9f}).setOffset({0, 0.45f});
  auto& hero = o.addComponent<StandingHero>();
  hero.rb = &rb;
  hero.hp = 1000;
  gm.playerController = &hero;
}

void BM_BusiestFloorFrame(benchmark::State& state) {
  eng::testing::TestEngine te(3);
  eng::PhysicsWorld physics(te.engine());
  battle::RegisterEnemyTemplates(te.world());
  te.addScene(1, "Main", buildScene);
  te.loadSceneNow(1);
  te.step();
  core::GameManager* found = core::GameManager::instance();
  auto* tower = found ? dynamic_cast<battle::Tower*>(found->currentTower.get()) : nullptr;
  battle::Floor* floorObject =
      tower && !tower->arrFloor.empty() ? tower->arrFloor[0].get() : nullptr;
  if (!floorObject) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  core::GameManager& gm = *found;
  gm.towerCount = 1;
  gm.floorCount = 39;
  core::Prefs(te.prefs()).set(core::keys::LastFloorCount, 200);  // a replay: a chest too
  battle::Floor& floor = *floorObject;
  floor.monsterHP = 1e6f;
  floor.Initialize(true, 39);
  gm.currentFloor = &floor;
  floor.SetMonsterAttack(0);
  for (int i = 0; i < kSettleFrames; ++i)
    te.step();
  for (auto _ : state)
    te.step();
  state.counters["minions"] = static_cast<double>(floor.arrMonster->size());
  state.counters["listNamed"] = static_cast<double>(floor.listNamed.size());
  if (const battle::Monster* front = floor.arrMonster->front().get())
    state.counters["front_x"] = front->transform().position().x;
}
BENCHMARK(BM_BusiestFloorFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Box2D world: the minions marching, the elites and the chest among
// them without touching them (as the layer matrix keeps them apart), the hero at the wall.
void BM_BusiestFloorStep_BareBox2D(benchmark::State& state) {
  b2World w(b2Vec2(0, -9.81f));
  auto box = [&](float x, float y, float hw, float hh, b2BodyType type, float mass, uint16 category,
                 uint16 mask) {
    b2BodyDef d;
    d.type = type;
    d.position.Set(x, y);
    d.fixedRotation = true;
    b2Body* b = w.CreateBody(&d);
    b2PolygonShape s;
    s.SetAsBox(hw, hh);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = 1;
    fd.friction = type == b2_dynamicBody && category == 2 ? 0 : 0.4f;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;
    b->CreateFixture(&fd);
    if (type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      md.mass = mass;
      b->SetMassData(&md);
    }
    return b;
  };
  // Categories: 1 ground, 2 minions, 4 elites and chest, 8 hero, 16 walls.
  box(0, -2.75f, 20, 0.25f, b2_staticBody, 0, 1, 0xFFFF);
  box(-3.2f, -1.0f, 0.25f, 1.5f, b2_staticBody, 0, 16, 8);
  box(2.8f, -1.0f, 0.25f, 1.5f, b2_staticBody, 0, 16, 8);
  box(-2.3f, -2.05f, 0.25f, 0.45f, b2_dynamicBody, 1, 8, 1 | 2 | 4 | 16);
  std::vector<b2Body*> line;
  for (int i = 0; i < kMinions; ++i)
    line.push_back(box(1.5f + 0.6f * static_cast<float>(i), -2.05f, 0.25f, 0.45f, b2_dynamicBody, 1,
                       2, 1 | 2 | 8));
  for (int i = 0; i < kElites; ++i)
    line.push_back(
        box(2.5f + 2.4f * static_cast<float>(i), -1.95f, 0.3f, 0.55f, b2_dynamicBody, 1, 4, 1 | 8));
  box(2, -2.15f, 0.45f, 0.375f, b2_dynamicBody, 20, 4, 1 | 8);
  auto march = [&] {
    for (b2Body* b : line)
      b->SetLinearVelocity(b2Vec2(-1.75f, 0));
  };
  for (int i = 0; i < kSettleFrames; ++i) {
    march();
    w.Step(kDt, 8, 3);
  }
  for (auto _ : state) {
    march();
    w.Step(kDt, 8, 3);
  }
  state.counters["bodies"] = static_cast<double>(w.GetBodyCount());
}
BENCHMARK(BM_BusiestFloorStep_BareBox2D)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
