#pragma once
// Scene "Main" for hero tests: the game's managers (GameManager, DataManager with the shipped
// tuning, pools of the battle templates, sound on the silent device, the inventory on the
// test's store), recording neighbours (talents, deed counters, the display), the tower from the
// shipped layout, physics, input, and the real hero with its camera from data/hero/hero.json.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "battle/helpers/Neighbours.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/NullAudioDevice.h"
#include "core/PoolData.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"
#include "hero/CameraController.h"
#include "hero/HeroTemplate.h"
#include "hero/PlayerController.h"
#include "hero/helpers/RecordingDisplay.h"
#include "testutil/Live.h"

namespace testutil {

class HeroFixture : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  explicit HeroFixture(std::uint64_t seed = 21)
      : engine(seed), physics(engine.engine()), input(engine.world()) {
    engine.engine().addService(input);
  }
  ~HeroFixture() override { engine.engine().removeService(input); }

  void SetUp() override {
    battle::RegisterEnemyTemplates(world());
    engine.addScene(kMain, "Main", [this](eng::World& w) { build(w); });
  }
  void TearDown() override { world().setTimeScale(1); }

  // Loads "Main" and runs its first frame (every onStart).
  void start() {
    engine.loadSceneNow(kMain);
    engine.step();
  }
  // Starts a climb at an absolute floor and runs until the hero stands on the line.
  void climbFrom(int absoluteFloor) {
    gm().GameStart(absoluteFloor);
    stepUntil([this] { return !hero().isEnteringFloor(); }, 10);
  }
  // Steps frames until `done` holds or `seconds` of game time passed; whether it held.
  bool stepUntil(const std::function<bool()>& done, double seconds) {
    const double end = world().time().time + seconds;
    while (world().time().time < end) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }

  eng::World& world() { return engine.world(); }
  core::GameManager& gm() { return live(gm_); }
  battle::Tower& tower() { return live(tower_); }
  battle::Floor& floor() {
    battle::Floor* f = battle::CurrentFloor();
    if (!f) {
      ADD_FAILURE() << "no current floor";
      std::abort();
    }
    return *f;
  }
  hero::PlayerController& hero() { return live(hero_); }
  hero::CameraController& camera() { return live(camera_); }
  FakeTalents& talents() { return live(talents_); }
  FakeQuests& quests() { return live(quests_); }
  RecordingDisplay& display() { return live(display_); }
  core::Prefs prefs() { return core::Prefs(engine.prefs()); }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& p : device.played())
      out.push_back(p.clip);
    return out;
  }
  bool played(std::string_view clip) const {
    for (const auto& p : device.played())
      if (p.clip == clip) return true;
    return false;
  }
  // The live minions of the current floor, nearest first.
  std::vector<battle::Monster*> minions() {
    std::vector<battle::Monster*> out;
    const battle::Floor* f = battle::CurrentFloor();
    if (f && f->arrMonster)
      for (const auto& h : *f->arrMonster)
        if (battle::Monster* m = h.get(); m && m->IsLive()) out.push_back(m);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
      return a->transform().position().x < b->transform().position().x;
    });
    return out;
  }

  // Scene values, set before the scene loads.
  std::function<void(core::GameManager&)> configure;
  // Journals the hero's display calls; off when a play driver is to be the display.
  bool recordDisplay = true;

  core::NullAudioDevice device;  // outlives the managers
  eng::testing::TestEngine engine;
  eng::PhysicsWorld physics;
  eng::InputService input;

 private:
  void build(eng::World& w) {
    w.createObject("SoundManager").addComponent<core::SoundManager>(&device);
    w.createObject("PoolManager").addComponent<core::PoolManager>(core::PoolData::load());
    w.createObject("DataManager")
        .addComponent<core::DataManager>()
        .loadResource("tuning/DataManager");
    auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
    gm.maxTowerCount = 5;
    gm_ = &gm;
    w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    quests_ = &w.createObject("QuestManager").addComponent<FakeQuests>();
    talents_ = &w.createObject("TalentManager").addComponent<FakeTalents>();
    if (recordDisplay) display_ = &w.createObject("InGameDisplay").addComponent<RecordingDisplay>();

    battle::Tower& tower = battle::BuildTower(w);
    gm.currentTower = &tower;
    tower_ = &tower;
    const hero::HeroScene scene = hero::BuildHero(w);
    hero_ = scene.hero;
    camera_ = scene.camera;
    if (configure) configure(gm);
  }

  eng::Handle<core::GameManager> gm_;
  eng::Handle<battle::Tower> tower_;
  eng::Handle<hero::PlayerController> hero_;
  eng::Handle<hero::CameraController> camera_;
  eng::Handle<FakeQuests> quests_;
  eng::Handle<FakeTalents> talents_;
  eng::Handle<RecordingDisplay> display_;
};

}  // namespace testutil
