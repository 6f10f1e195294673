#pragma once
// Scene "Main" for battle tests: the game's managers (GameManager, DataManager with the shipped
// tuning, pools of the battle templates, sound on the silent device), recording neighbours (the
// display among them), the tower built from the shipped layout, physics, and a stand-in hero at
// the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "Neighbours.h"
#include "StandInHero.h"
#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/NullAudioDevice.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/helpers/FakeDisplay.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace testutil {

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  explicit BattleFixture(std::uint64_t seed = 11) : engine(seed), physics(engine.engine()) {}

  void SetUp() override {
    battle::RegisterEnemyTemplates(world());
    engine.addScene(kMain, "Main", [this](eng::World& w) { build(w); });
  }
  void TearDown() override { world().setTimeScale(1); }

  // Loads "Main" and runs its first frame (every onStart); the hero is at full health.
  void start() {
    engine.loadSceneNow(kMain);
    engine.step();
    hero().SetHealth(hero().hp);
  }

  eng::World& world() { return engine.world(); }
  core::GameManager& gm() { return live(gm_); }
  FakeDisplay& display() { return live(display_); }
  core::RunResult& runResult() { return gm().runResult; }
  battle::Tower& tower() { return live(tower_); }
  battle::Floor& floor(std::size_t i) { return live(tower().arrFloor.at(i)); }
  StandInHero& hero() { return live(hero_); }
  FakeQuests& quests() { return live(quests_); }
  FakeTalents& talents() { return live(talents_); }
  FakeHud& hud() { return live(hud_); }
  core::Prefs prefs() { return core::Prefs(engine.prefs()); }
  // Fills floor object `object` for a tower and floor (minion health 10, LastFloorCount as
  // given) and makes it the floor of the fight, with the hero on its line there.
  battle::Floor& fight(int tower, int floorIndex, bool possibleChest, int lastFloorCount = 0,
                       std::size_t object = 0) {
    gm().towerCount = tower;
    gm().floorCount = floorIndex;
    prefs().set(core::keys::LastFloorCount, lastFloorCount);
    battle::Floor& f = floor(object);
    f.monsterHP = 10;
    f.Initialize(possibleChest, floorIndex);
    gm().currentFloor = &f;
    hero().transform().setPosition({StandInHero::kLine, f.transform().position().y, 0});
    return f;
  }
  static battle::Monster& minion(battle::Floor& f, std::size_t i) {
    return live(f.arrMonster->at(i));
  }
  // Objects of a pool that are out now.
  int lent(const std::string& pool) {
    int n = 0;
    for (const auto& [name, h] : testutil::live(core::PoolManager::instance()).dic.at(pool))
      if (const eng::GameObject* o = h.get(); o && o->activeInHierarchy()) ++n;
    return n;
  }
  int played(std::string_view clip) const {
    const auto all = sounds();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& p : device.played())
      out.push_back(p.clip);
    return out;
  }

  // Scene values, set before the scene loads.
  std::optional<core::PoolData> pools;  // none: data/pools.json
  std::function<void(core::GameManager&)> configure;

  core::NullAudioDevice device;  // outlives the managers
  eng::testing::TestEngine engine;
  eng::PhysicsWorld physics;

 private:
  void build(eng::World& w) {
    w.createObject("SoundManager").addComponent<core::SoundManager>(&device);
    w.createObject("PoolManager").addComponent<core::PoolManager>(pools ? pools : battlePools());
    w.createObject("DataManager")
        .addComponent<core::DataManager>()
        .loadResource("tuning/DataManager");
    auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
    gm.maxTowerCount = 5;
    gm_ = &gm;
    display_ = &w.createObject("Display").addComponent<FakeDisplay>();
    quests_ = &w.createObject("QuestManager").addComponent<FakeQuests>();
    talents_ = &w.createObject("TalentManager").addComponent<FakeTalents>();
    w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    hud_ = &w.createObject("InGameHud").addComponent<FakeHud>();

    battle::Tower& tower = battle::BuildTower(w);
    gm.currentTower = &tower;
    tower_ = &tower;

    eng::GameObject& heroObject = w.createObject("Hero");
    heroObject.setTag("Player");
    heroObject.setLayer(core::layers::player());
    heroObject.transform().setPosition(eng::Vec2{StandInHero::kLine, -2.5f});
    auto& rb = heroObject.addComponent<eng::RigidBody>(eng::BodyType::Dynamic);
    rb.setFixedRotation(true);
    auto& box = heroObject.addComponent<eng::BoxCollider>(eng::Vec2{0.5f, 0.9f});
    box.setOffset({0, 0.45f});
    auto& hero = heroObject.addComponent<StandInHero>();
    hero.rb = &rb;
    hero.hp = 1000;
    gm.playerController = &hero;
    hero_ = &hero;
    if (configure) configure(gm);
  }

  // The shipped pool list without the pools of the display and the hero.
  static std::optional<core::PoolData> battlePools() {
    std::optional<core::PoolData> data = core::PoolData::load();
    if (data)
      std::erase_if(data->listPool, [](const core::Pool& p) {
        return p.name == "GoldSkull";
      });
    return data;
  }

  eng::Handle<core::GameManager> gm_;
  eng::Handle<battle::Tower> tower_;
  eng::Handle<StandInHero> hero_;
  eng::Handle<FakeQuests> quests_;
  eng::Handle<FakeTalents> talents_;
  eng::Handle<FakeHud> hud_;
  eng::Handle<FakeDisplay> display_;
};

}  // namespace testutil
