// The game's quest list: one quest per deed in deed order, enough of them at every tower for
// the daily draw and an exchange, each paying; a broken list is refused with file and field.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LanguageKeys.h"
#include "core/QuestList.h"
#include "core/quests/QuestDraw.h"
#include "core/quests/QuestListData.h"
#include "engine/core/Resources.h"
#include "engine/testing/Harness.h"

namespace {

using core::REWARD_TYPE;

TEST(QuestListData, OneQuestPerDeedInOrderEachPayingWithSaneTargets) {
  const auto list = core::LoadQuestList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 39u);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const core::Quest& q = (*list)[i];
    // A quest is known by its position, so the list, the name table and the QUEST_LIST values must
    // keep the same order; an entry in the wrong place would count another quest's deeds.
    EXPECT_EQ(q.name, "QUEST_" + std::string(core::lang::kQuestNames[i]));
    EXPECT_LE(q.minCount, q.maxCount) << q.name;
    // Other reward kinds can be taken without paying anything, so the game's own list may not use
    // them.
    EXPECT_TRUE(q.rewardType == REWARD_TYPE::NORMAL_SKULL ||
                q.rewardType == REWARD_TYPE::GOLD_SKULL || q.rewardType == REWARD_TYPE::WEAPON)
        << q.name;
    EXPECT_GT(q.rewardCount, 0) << q.name;
  }
  EXPECT_EQ((*list)[static_cast<int>(core::QUEST_LIST::CLIMB_TOWER)].name, "QUEST_CLIMB_TOWER");
  EXPECT_EQ((*list)[static_cast<int>(core::QUEST_LIST::KILL_BOSS_BY_TOWER4)].needTowerCount, 5);
}

TEST(QuestListData, EveryTowerOffersTheDrawAndAnExchange) {
  const auto list = core::LoadQuestList();
  ASSERT_TRUE(list);
  std::vector<std::size_t> eligible;
  for (int tower = 0; tower <= 5; ++tower) {
    eligible.push_back(core::QuestCandidates(*list, tower, {}).size());
    // Three quests fill the slots, and a fourth is needed so that an exchange finds one that no
    // slot holds.
    EXPECT_GE(eligible.back(), 4u) << "tower " << tower;
  }
  // These exact numbers come from the data and have to be changed along with the towers in the
  // quest list; at tower 5 all 39 quests are open.
  EXPECT_EQ(eligible[0], 17u);
  EXPECT_EQ(eligible[1], 31u);
  EXPECT_EQ(eligible[5], 39u);
}

TEST(QuestListData, ABrokenListIsRefusedNamingFileAndField) {
  // The real list serves as the starting point, so each case differs from a valid list by a single
  // change.
  const eng::Json good = *eng::resources::loadJson("quests");
  struct Case {
    const char* what;
    std::function<void(eng::Json&)> breakIt;
    const char* logged;
  };
  // Each change must be traced to its own entry and field. Swapping the first two quests, for
  // example, leaves both entries well formed, and is noticed because the name of quest 0 no longer
  // fits its position.
  const std::vector<Case> cases{
      {"no list", [](eng::Json& j) { j.erase("quests"); }, "field \"quests\""},
      {"a quest short", [](eng::Json& j) { j["quests"].erase(38); }, "must hold 39 entries"},
      {"out of order", [](eng::Json& j) { std::swap(j["quests"][0], j["quests"][1]); },
       "quest 0 field \"name\""},
      {"max below min", [](eng::Json& j) { j["quests"][3]["maxCount"] = 2; },
       "quest 3 field \"maxCount\""},
      {"min 0", [](eng::Json& j) { j["quests"][4]["minCount"] = 0; }, "quest 4 field \"minCount\""},
      {"unknown reward", [](eng::Json& j) { j["quests"][5]["rewardType"] = "GEMS"; },
       "quest 5 field \"rewardType\""},
      {"text tower", [](eng::Json& j) { j["quests"][6]["needTowerCount"] = "1"; },
       "quest 6 field \"needTowerCount\""},
      {"fractional reward", [](eng::Json& j) { j["quests"][7]["rewardCount"] = 1.5; },
       "quest 7 field \"rewardCount\""},
  };
  for (const Case& c : cases) {
    eng::testing::LogCapture logs;
    // Every case breaks its own copy, so one change cannot carry over into the next.
    eng::Json doc = good;
    c.breakIt(doc);
    EXPECT_FALSE(core::QuestListFromJson(doc, "quests.json")) << c.what;
    // Either form begins with the file name; entries are reported under "quest" with their index,
    // and a missing list under "field".
    EXPECT_TRUE(logs.contains("quests.json: quest") || logs.contains("quests.json: field"))
        << c.what;
    EXPECT_TRUE(logs.contains(c.logged, eng::LogLevel::Error)) << c.what;
  }
}

}  // namespace
