// One frame of the busiest floor of a climb: a save floor's full line of 54 minions marching
// into the hero pinned at the wall, three elites and the chest, with everything a frame runs
// (marches, animators, the floor's step, physics), also with three weapon skills running.
// Beside it one step of a bare Box2D world: of a hand-built line like it, and of a copy of
// exactly the bodies the game simulates.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "battle/bosses/Boss_T4.h"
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
#include "engine/physics/detail/PhysicsCore.h"
#include "engine/testing/Harness.h"
#include "hero/PlayerInterface.h"
#include "hero/skills/SkillEffectPrefab.h"
#include "hero/skills/SkillTemplates.h"
#include "hero/skills/WeaponSkillTemplates.h"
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
                    {"DamageEffect", "DamageEffect", 10},
                    {"DustExplosion", "DustExplosion", 10}};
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

// The busiest floor set up and settled: the line pressed against the hero.
struct BusiestFloor {
  eng::testing::TestEngine te{3};
  eng::PhysicsWorld physics{te.engine()};
  battle::Floor* floor = nullptr;

  // Tower index, floor index and whether a replay puts a chest there.
  explicit BusiestFloor(int towerIndex = 1, int floorIndex = 39, bool chest = true) {
    battle::RegisterEnemyTemplates(te.world());
    te.addScene(1, "Main", buildScene);
    te.loadSceneNow(1);
    te.step();
    core::GameManager* gm = core::GameManager::instance();
    auto* tower = gm ? dynamic_cast<battle::Tower*>(gm->currentTower.get()) : nullptr;
    if (!tower || tower->arrFloor.empty() || !tower->arrFloor[0]) return;
    floor = tower->arrFloor[0].get();
    gm->towerCount = towerIndex;
    gm->floorCount = floorIndex;
    core::Prefs(te.prefs()).set(core::keys::LastFloorCount, 200);  // a replay: a chest too
    floor->monsterHP = 1e6f;
    floor->Initialize(chest, floorIndex);
    gm->currentFloor = floor;
    floor->SetMonsterAttack(0);
    for (int i = 0; i < kSettleFrames; ++i)
      te.step();
  }
};

void BM_BusiestFloorFrame(benchmark::State& state) {
  BusiestFloor busy;
  if (!busy.floor) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  for (auto _ : state)
    busy.te.step();
  const battle::Floor& floor = *busy.floor;
  state.counters["minions"] = static_cast<double>(floor.arrMonster->size());
  state.counters["listNamed"] = static_cast<double>(floor.listNamed.size());
  if (const battle::Monster* front = floor.arrMonster->front().get())
    state.counters["front_x"] = front->transform().position().x;
}
BENCHMARK(BM_BusiestFloorFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Tower 3's save floor (floor index 19, shown as 20F): its 54-minion line, its three elites
// acting and the barrier sweeping (a new sweep starts whenever one ends, and the scenery
// follows the hero).
void BM_EliteFloorFrame(benchmark::State& state) {
  BusiestFloor busy(2, 19, false);
  if (!busy.floor) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  battle::Floor& floor = *busy.floor;
  core::Prefs(busy.te.prefs()).set(core::keys::Tutorial2, true);
  floor.SetBackground();
  for (auto _ : state) {
    if (!floor.isRunning(floor.iEnumeratorBarrierMove)) floor.MoveBarrier();
    busy.te.step();
  }
  state.counters["minions"] = static_cast<double>(floor.arrMonster->size());
  state.counters["listNamed"] = static_cast<double>(floor.listNamed.size());
}
BENCHMARK(BM_EliteFloorFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same floor with the hero's summoned shield holding the line and the summoned demon
// sweeping it. A demon kills what it touches, so when one has gone the floor is filled and
// settled again and a new demon starts, outside the timing.
void BM_BusiestFloorFrame_ShieldAndDemon(benchmark::State& state) {
  BusiestFloor busy;
  if (!busy.floor) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  eng::World& w = busy.te.world();
  if (!w.templates().has(hero::kSummonDemonTemplate)) hero::RegisterSkillTemplates(w);
  // As the hero's template builds it, 0.05 in front of the hero.
  eng::GameObject& shield = w.createObject("SummonedShield");
  shield.setTag("Shield");
  shield.setLayer(core::layers::shield());
  shield.transform().setPosition(eng::Vec2{-2.25f, -2.5f});
  shield.addComponent<eng::BoxCollider>(eng::Vec2{0.3f, 1.6f}).setOffset({0, 0.8f});
  eng::Handle<eng::GameObject> demon;
  int sweeps = 0;
  const auto sweep = [&] {
    demon = w.instantiate(hero::kSummonDemonTemplate, nullptr, eng::Vec3{-2.3f, -2.5f, 0});
    ++sweeps;
  };
  sweep();
  for (auto _ : state) {
    if (!demon.alive()) {
      state.PauseTiming();
      busy.floor->Initialize(true, 39);
      busy.floor->SetMonsterAttack(0);
      for (int i = 0; i < 120; ++i)
        busy.te.step();
      sweep();
      state.ResumeTiming();
    }
    busy.te.step();
  }
  state.counters["sweeps"] = sweeps;
  state.counters["minions"] = static_cast<double>(busy.floor->arrMonster->size());
}
BENCHMARK(BM_BusiestFloorFrame_ShieldAndDemon)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// One frame of the fourth boss's fight while its stone volley falls: the boss's pattern always
// rolls the volley, so announced stones drop, land, shatter and fade frame after frame, beside
// the boss's clock, animator and the floor's step.
void BM_FourthBossStoneVolleyFrame(benchmark::State& state) {
  BusiestFloor busy;
  core::GameManager* gm = core::GameManager::instance();
  auto* tower = gm ? dynamic_cast<battle::Tower*>(gm->currentTower.get()) : nullptr;
  battle::Floor* top = nullptr;
  if (tower)
    for (const auto& f : tower->arrFloor)
      if (battle::Floor* candidate = f.get(); candidate && candidate->isTop) top = candidate;
  if (!gm || !top) {
    state.SkipWithError("the scene has no top floor");
    return;
  }
  if (busy.floor) busy.floor->DeleteMonster();
  gm->towerCount = 3;
  gm->floorCount = 110;
  top->monsterHP = 1e6f;
  top->Initialize(false, 110);
  gm->currentFloor = top;
  auto* boss =
      top->listNamed.empty() ? nullptr : dynamic_cast<battle::Boss_T4*>(top->listNamed[0].get());
  if (!boss) {
    state.SkipWithError("no fourth boss");
    return;
  }
  boss->uniform = [] { return 0.9f; };  // every attack a stone volley
  // A long clock: the fight never reaches its finishing move while measured.
  boss->totalTime = boss->currentTime = 1e6f;
  boss->SetAttack();
  // Into the first volley, its first stones falling.
  for (int i = 0; i < 60 * 7; ++i)
    busy.te.step();
  for (auto _ : state)
    busy.te.step();
  state.counters["queued"] = static_cast<double>(boss->queue_Drop.size());
}
BENCHMARK(BM_FourthBossStoneVolleyFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// The same floor with three weapon skills running at once: the god skill's strikes, a thorn
// field pricking the whole line every second and a claw storm's twenty hits. Each effect that
// has ended is cast again, outside the timing. Compare with BM_BusiestFloorFrame.
void BM_BusiestFloorFrame_GodThornsStorm(benchmark::State& state) {
  BusiestFloor busy;
  if (!busy.floor) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  eng::World& w = busy.te.world();
  if (!w.templates().has(hero::kSummonDemonTemplate)) hero::RegisterSkillTemplates(w);
  struct Running {
    const char* name;
    float x, destroyTime, range;
    eng::Handle<eng::GameObject> object;
  };
  Running effects[] = {{hero::kGodSkillTemplate, 0, 0, 0, {}},
                       {hero::kThornsTemplate, 0, 0, 0, {}},
                       {hero::kStormTemplate, -1.3f, 2, 1.2f, {}}};
  int casts = 0;
  const auto cast = [&](Running& r) {
    r.object = w.instantiate(r.name, nullptr, eng::Vec3{r.x, -2.5f, 0});
    if (auto* e = r.object.get() ? r.object->getComponent<hero::SkillEffectPrefab>() : nullptr) {
      e->bubbleCount = 3;
      e->damageFactor = 1;
      e->destroyTime = r.destroyTime;
      e->range = r.range;
      e->Initialize(false);
    }
    ++casts;
  };
  for (Running& r : effects)
    cast(r);
  for (auto _ : state) {
    for (Running& r : effects)
      if (!r.object.alive()) {
        state.PauseTiming();
        cast(r);
        state.ResumeTiming();
      }
    busy.te.step();
  }
  state.counters["casts"] = casts;
  state.counters["minions"] = static_cast<double>(busy.floor->arrMonster->size());
}
BENCHMARK(BM_BusiestFloorFrame_GodThornsStorm)->Iterations(2000)->Unit(benchmark::kMicrosecond);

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

// A bare Box2D world with a copy of exactly the bodies the game simulates on the busiest floor
// (shapes, masses, friction, where they stand and how fast they go), the game's layer matrix
// as category bits, each marcher driven at its speed of the moment of the copy, as the game
// drives them.
void BM_BusiestFloorStep_SameBodiesBareBox2D(benchmark::State& state) {
  BusiestFloor busy;
  if (!busy.floor) {
    state.SkipWithError("the scene has no tower");
    return;
  }
  eng::detail::PhysicsCore& game = busy.physics.internals();
  std::map<int, uint16> categoryOf;  // layer -> its bit
  for (b2Body* b = game.b2.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      categoryOf.try_emplace(
          reinterpret_cast<eng::Collider*>(f->GetUserData().pointer)->layer(),
          static_cast<uint16>(1u << std::min<std::size_t>(categoryOf.size(), 15)));
  b2World w(game.b2.GetGravity());
  std::vector<std::pair<b2Body*, b2Vec2>> marchers;
  for (b2Body* src = game.b2.GetBodyList(); src; src = src->GetNext()) {
    if (!src->IsEnabled()) continue;
    b2BodyDef d;
    d.type = src->GetType();
    d.position = src->GetPosition();
    d.angle = src->GetAngle();
    d.linearVelocity = src->GetLinearVelocity();
    d.angularVelocity = src->GetAngularVelocity();
    d.fixedRotation = src->IsFixedRotation();
    d.gravityScale = src->GetGravityScale();
    d.linearDamping = src->GetLinearDamping();
    d.angularDamping = src->GetAngularDamping();
    d.bullet = src->IsBullet();
    b2Body* b = w.CreateBody(&d);
    for (b2Fixture* f = src->GetFixtureList(); f; f = f->GetNext()) {
      const int layer = reinterpret_cast<eng::Collider*>(f->GetUserData().pointer)->layer();
      uint16 mask = 0;
      for (const auto& [other, bit] : categoryOf)
        if (game.matrix.collides(layer, other)) mask |= bit;
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter.categoryBits = categoryOf.at(layer);
      fd.filter.maskBits = mask;
      b->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData md;
      src->GetMassData(&md);
      b->SetMassData(&md);
      if (d.linearVelocity.x != 0) marchers.emplace_back(b, d.linearVelocity);
    }
  }
  auto march = [&] {
    for (auto& [b, v] : marchers)
      b->SetLinearVelocity(b2Vec2(v.x, b->GetLinearVelocity().y));
  };
  for (auto _ : state) {
    march();
    w.Step(kDt, 8, 3);
  }
  int contacts = 0;
  for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext())
    contacts += c->IsTouching();
  state.counters["bodies"] = static_cast<double>(w.GetBodyCount());
  state.counters["marchers"] = static_cast<double>(marchers.size());
  state.counters["touching"] = contacts;
}
BENCHMARK(BM_BusiestFloorStep_SameBodiesBareBox2D)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
