#pragma once
// Scene "Main" with the game flow, the inventory and recording stand-ins for the display, the
// quest counters, the chest screen and a chest's look; chests roll with scripted draws.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AudioClip.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/helpers/FakeDisplay.h"
#include "core/helpers/GameFixture.h"
#include "core/helpers/ScriptedDraws.h"
#include "core/inventory/InventoryManager.h"
#include "core/rewards/ChestLook.h"
#include "core/rewards/ChestReward.h"
#include "core/rewards/ChestScreen.h"
#include "engine/testing/Harness.h"

namespace core::testing {

class FakeChestScreen : public eng::Component, public ChestScreen {
 public:
  struct Shown {
    REWARD_TYPE type;
    int count;
    ITEM_GRADE grade;  // of the item, NORMAL without one
    int level;         // weapon item level or card level, 0 without an item
  };
  std::vector<Shown> shown;
  int closed = 0;
  void ShowItem(const RewardQueue& rq) override {
    Shown s{rq.type, rq.count, ITEM_GRADE::NORMAL, 0};
    if (rq.item) {
      s.grade = rq.item->grade;
      if (const auto* w = dynamic_cast<const Weapon*>(rq.item.get())) s.level = w->itemLevel;
      if (const auto* c = dynamic_cast<const Card*>(rq.item.get())) s.level = c->level;
    }
    shown.push_back(s);
  }
  void CloseItem() override { ++closed; }
};

class FakeChestLook : public eng::Component, public ChestLook {
 public:
  std::vector<int> triggers;
  int broken = 0;
  void SetOpenTrigger(int variant) override { triggers.push_back(variant); }
  void BreakApart() override { ++broken; }
};

class RewardFixture : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  void SetUp() override {
    engine.addScene(kMain, "Main", [this](eng::World& w) {
      w.createObject("GameManager").addComponent<GameManager>().maxTowerCount = 5;
      display_ = &w.createObject("Display").addComponent<testutil::FakeDisplay>();
      w.createObject("SoundManager").addComponent<SoundManager>();
      inventory = &w.createObject("InventoryManager").addComponent<InventoryManager>();
      quests = &w.createObject("QuestManager").addComponent<testutil::FakeQuests>();
      if (extraBuild) extraBuild(w);
    });
  }

  void start() {
    engine.loadSceneNow(kMain);
    engine.step();
  }

  // A chest under a chest screen, rolling with `draws`; SetChest is the test's.
  ChestReward& makeChest(ChestTemplate settings) {
    if (!screenObject) {
      auto& o = engine.world().createObject("UI_Chest");
      screen = &o.addComponent<FakeChestScreen>();
      screenObject = &o;
    }
    auto& chestObject = engine.world().createObject("Chest", screenObject.get());
    look = &chestObject.addComponent<FakeChestLook>();
    ChestReward& chest = chestObject.addComponent<ChestReward>(std::move(settings));
    chest.SetDraws(&draws);
    return chest;
  }

  // Taps until the chest says it is done; the number of taps.
  int openAll(ChestReward& chest) {
    int taps = 1;
    while (chest.Open())
      ++taps;
    return taps;
  }

  // How many effect sources hold that clip.
  int sourcesPlaying(std::string_view clip) {
    int n = 0;
    for (const auto& a : testutil::live(SoundManager::instance()).audios())
      if (a->clip() && a->clip()->name == clip) ++n;
    return n;
  }
  GameManager& gm() { return *GameManager::instance(); }
  InventoryManager& inv() { return testutil::live(inventory); }
  testutil::FakeDisplay& display() { return testutil::live(display_); }
  int deeds(QUEST_LIST q) { return testutil::live(quests).counts[q]; }
  FakeChestScreen& chestScreen() { return testutil::live(screen); }
  FakeChestLook& chestLook() { return testutil::live(look); }
  eng::MemoryPrefStore& prefs() { return engine.prefs(); }
  Prefs store() { return Prefs(engine.prefs()); }

  eng::testing::TestEngine engine{11};
  std::function<void(eng::World&)> extraBuild;
  ScriptedDraws draws;
  eng::Handle<InventoryManager> inventory;
  eng::Handle<testutil::FakeDisplay> display_;
  eng::Handle<testutil::FakeQuests> quests;
  eng::Handle<eng::GameObject> screenObject;
  eng::Handle<FakeChestScreen> screen;
  eng::Handle<FakeChestLook> look;
};

}  // namespace core::testing
