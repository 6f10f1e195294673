// Targets step up from the drawn count by the quest's smallest target; candidates follow the
// tower rule and leave out quests already held.

#include <gtest/gtest.h>

#include <vector>

#include "core/quests/QuestDraw.h"

namespace {

TEST(QuestDraw, TargetsStepUpByTheSmallestTarget) {
  struct Case {
    int minCount, drawn, target;
  };
  // The drawn count goes up to the next step, even when it already lies on one: with a minimum of
  // 5, both 9 and 5 give 10, and 10 gives 15. Here a minimum of 5 steps by 5, 11 and 20 step by
  // 10, and 100 and 300 step by 100. Minimums of 1, 3 and 4 leave the count as drawn.
  for (const Case& c : {Case{5, 5, 10}, Case{5, 7, 10}, Case{5, 9, 10}, Case{5, 10, 15},
                        Case{20, 20, 30}, Case{20, 35, 40}, Case{20, 40, 50}, Case{11, 11, 20},
                        Case{100, 150, 200}, Case{100, 200, 300}, Case{300, 600, 700},
                        Case{1, 1, 1}, Case{1, 4, 4}, Case{3, 4, 4}, Case{4, 6, 6}})
    EXPECT_EQ(core::StepUpNeedCount(c.drawn, c.minCount), c.target)
        << c.drawn << " with minCount " << c.minCount;
}

TEST(QuestDraw, CandidatesMeetTheTowerRuleAndAreNotHeld) {
  using core::REWARD_TYPE;
  const std::vector<core::Quest> list{{"a", 1, 1, REWARD_TYPE::WEAPON, 1, 0},
                                      {"b", 1, 1, REWARD_TYPE::WEAPON, 1, 2},
                                      {"c", 1, 1, REWARD_TYPE::WEAPON, 1, 0},
                                      {"d", 1, 1, REWARD_TYPE::WEAPON, 1, 1}};
  const std::vector<int> held{2};
  // Quests 0 and 2 are open at tower 0, but 2 is held.
  EXPECT_EQ(core::QuestCandidates(list, 0, held), (std::vector<int>{0}));
  EXPECT_EQ(core::QuestCandidates(list, 1, held), (std::vector<int>{0, 3}));
  EXPECT_EQ(core::QuestCandidates(list, 2, {}), (std::vector<int>{0, 1, 2, 3}));
  // The last argument lifts the tower rule, not the rule about held quests, so 1 and 3 come back
  // and 2 stays out.
  EXPECT_EQ(core::QuestCandidates(list, 0, held, false), (std::vector<int>{0, 1, 3}));
}

}  // namespace
