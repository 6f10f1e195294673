// The day decision of scene "Main": quests of the same calendar date are kept, a new date draws
// new ones with every counter at 0, whatever the hours between (daylight saving included); an
// absent or unreadable reset time draws.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/helpers/QuestFixture.h"
#include "engine/util/DateTime.h"
#include "engine/util/helpers/ScopedTimeZone.h"

namespace {

using testutil::localUnix;

// Starts from a stored text with quests 0, 2 and 3 and some counters above 0, so that keeping and
// drawing leave clearly different states.
class QuestDay : public testutil::QuestFixture {
 protected:
  static constexpr const char* kStored = "0|10/2|1/3|20/4|0|1|25|";
  void SetUp() override {
    list = testutil::fourQuests();
    QuestFixture::SetUp();
  }
  bool kept() {
    return qm().arrCurrentQuest[0].questNum == 0 && qm().arrCurrentQuest[0].needCount == 10 &&
           qm().arrCurrentCount[3] == 25;
  }
  // Counters at 0 alone would not show that the new draw was saved, so the stored text must have
  // changed too.
  bool drawnFresh() {
    const auto& counts = qm().arrCurrentCount.arrCount;
    return std::all_of(counts.begin(), counts.end(), [](int c) { return c == 0; }) &&
           stored() != kStored;
  }
};

TEST_F(QuestDay, SameDateKeepsANewDateDraws) {
  // A zone without clock changes lets hours be added as plain multiples of 3600 s: 23 hours is
  // still 5 January, 25 hours is 01:00 on the 6th.
  eng::testing::ScopedTimeZone zone("UTC0");
  struct Case {
    const char* what;
    int hoursAfterMidnight;
    bool keeps;
  };
  for (const Case& c : {Case{"23 hours", 23, true}, Case{"25 hours", 25, false},
                        Case{"a week", 24 * 7, false}, Case{"the same minute", 0, true}}) {
    SCOPED_TRACE(c.what);
    // The order matters: the quests are stored with the clock on the first day, the clock then
    // moves on, and start() makes the decision at the later time.
    engine.clock().setWall(localUnix(2026, 1, 5));
    storeToday(kStored);
    engine.clock().setWall(localUnix(2026, 1, 5) + c.hoursAfterMidnight * 3600);
    start();
    EXPECT_EQ(kept(), c.keeps);
    EXPECT_EQ(drawnFresh(), !c.keeps);
    // Whether quests were kept or drawn, the reset time must now carry today's date.
    EXPECT_EQ(keys().get(core::keys::QuestResetTime).date(), engine.world().now().date());
  }
}

// In a zone with daylight saving a spring day has 23 hours and an autumn day 25.
TEST_F(QuestDay, DaylightSavingDaysFollowTheCalendar) {
  eng::testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    const char* what;
    std::int64_t midnight, now;
    bool keeps;
  };
  // Both rows would go wrong under a 24-hour rule: 23.5 h already reach the next date, while 24.5
  // h still lie within the 25-hour day.
  const Case cases[] = {
      {"23.5 h after the short day began, the next date", localUnix(2026, 3, 29),
       localUnix(2026, 3, 30, 0, 30), false},
      {"24.5 h after the long day began, the same date", localUnix(2026, 10, 25),
       localUnix(2026, 10, 25, 23, 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Confirms that the zone took effect: the gap must be half an hour off 24 h, short in the
    // first case and long in the second.
    ASSERT_EQ(c.now - c.midnight, 24 * 3600 + (c.keeps ? 1800 : -1800));
    engine.clock().setWall(c.midnight);
    storeToday(kStored);
    engine.clock().setWall(c.now);
    start();
    EXPECT_EQ(kept(), c.keeps);
  }
}

TEST_F(QuestDay, AbsentOrUnreadableResetTimeDraws) {
  struct Case {
    const char* what;
    const char* stored;  // nullptr: absent
    int lines;           // log lines about the reset time
  };
  for (const Case& c :
       {Case{"absent", nullptr, 0}, Case{"garbage", "garbage", 1}, Case{"empty", "", 1}}) {
    SCOPED_TRACE(c.what);
    engine.prefs().setString("QuestData", kStored);
    // A null pointer removes the key, which is a normal first start and logs nothing; an empty
    // text is a stored value that cannot be read and logs one line.
    if (c.stored)
      engine.prefs().setString("QuestResetTime", c.stored);
    else
      engine.prefs().deleteKey("QuestResetTime");
    engine.logs().clear();
    start();
    EXPECT_TRUE(drawnFresh());
    EXPECT_EQ(engine.logs().count("\"QuestResetTime\""), c.lines);
    EXPECT_TRUE(engine.logs().contains("Daily quests drawn:"));
    // The draw must also write a readable reset time, or the next start would draw again.
    EXPECT_FALSE(keys().get(core::keys::QuestResetTime).isMin());
  }
}

TEST_F(QuestDay, KeptQuestsAreLoggedWithTheirCounters) {
  storeToday(kStored);
  start();
  // The counters shown are those of the held quests, at indices 0, 2 and 3; the 0 at index 1
  // belongs to a quest no slot holds.
  EXPECT_TRUE(engine.logs().contains("Daily quests kept: 0/10, 2/1, 3/20 (counters 4, 1, 25)"));
}

}  // namespace
