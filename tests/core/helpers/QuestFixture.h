#pragma once
// A scene "Main" with the quest manager on a chosen quest list, the game flow, an inventory, a
// recording display and popup, and the clock and the store under the test's control. start()
// creates the scene, so the manager makes its day decision then.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/helpers/FakeDisplay.h"
#include "core/interfaces/PopupMessages.h"
#include "core/inventory/InventoryManager.h"
#include "core/quests/QuestListData.h"
#include "core/quests/QuestManager.h"
#include "engine/testing/Harness.h"
#include "testutil/Live.h"

namespace testutil {

class FakePopups : public eng::Component, public core::PopupMessages {
 public:
  std::vector<std::string> shown;
  void ShowPopupMessage(std::string_view text) override { shown.emplace_back(text); }
};

inline core::Quest quest(int minCount, int maxCount, core::REWARD_TYPE type, int reward,
                         int tower = 0) {
  return {"QUEST_KILL_MINION", minCount, maxCount, type, reward, tower};
}

// Four quests, all drawable at tower 0.
inline std::vector<core::Quest> fourQuests() {
  using core::REWARD_TYPE;
  return {quest(5, 10, REWARD_TYPE::GOLD_SKULL, 10), quest(1, 1, REWARD_TYPE::NORMAL_SKULL, 300),
          quest(1, 4, REWARD_TYPE::WEAPON, 1), quest(20, 40, REWARD_TYPE::SOUL, 5)};
}

// The unix time of a local wall-clock moment in the process's time zone.
inline std::int64_t localUnix(int year, int month, int day, int hour = 0, int minute = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

class QuestFixture : public ::testing::Test {
 protected:
  static constexpr int kMain = 1;

  eng::testing::TestEngine engine{3};
  std::optional<std::vector<core::Quest>> list = core::LoadQuestList();
  eng::Handle<FakeDisplay> display;
  eng::Handle<FakePopups> popups;
  // Adds the test's own objects to the scene.
  std::function<void(eng::World&)> extra;

  void SetUp() override {
    engine.addScene(kMain, "Main", [this](eng::World& w) { build(w); });
  }

  // Creates scene "Main" (again): its quest manager reads the store now.
  void start() { engine.loadSceneNow(kMain); }
  // Stores quests as an earlier day's run left them, their day beginning at today's midnight.
  void storeToday(const std::string& questData) {
    keys().set(core::keys::QuestData, questData);
    keys().setDay(core::keys::QuestResetTime, engine.world().now());
  }

  core::QuestManager& qm() { return live(core::QuestManager::instance()); }
  core::GameManager& gm() { return live(core::GameManager::instance()); }
  core::Prefs keys() { return core::Prefs(engine.prefs()); }
  std::string stored() { return keys().get(core::keys::QuestData); }
  // Completes slot `slot` by one counter write.
  void complete(int slot) {
    const core::QuestManager::CurrentQuest q = qm().arrCurrentQuest.at(std::size_t(slot));
    qm().arrCurrentCount[q.questNum] = q.needCount;
  }

 private:
  void build(eng::World& w) {
    auto& game = w.createObject("GameManager").addComponent<core::GameManager>();
    game.maxTowerCount = 5;
    display = &w.createObject("Display").addComponent<FakeDisplay>();
    popups = &w.createObject("Popups").addComponent<FakePopups>();
    w.createObject("InventoryManager").addComponent<core::InventoryManager>();
    if (extra) extra(w);
    w.createObject("QuestManager").addComponent<core::QuestManager>(list);
  }
};

}  // namespace testutil
