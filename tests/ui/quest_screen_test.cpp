// The quest panel: the quest lines, which buttons a slot's state allows, the bonus, and the
// exchange that needs an unfinished quest and a slot not exchanged today.

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "core/helpers/QuestFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"
#include "ui/MainSceneUI.h"
#include "ui/UIManager.h"
#include "ui/quest/UI_Quest.h"

namespace {

using ui::UI_Quest;

// Checks the quest panel from its text lines up to claiming and exchanging quests. The line rules
// are tested alone; the QuestScreen fixture then builds the real user interface on top of the
// quest manager. Tests write progress straight into the manager's counters, let the panel read
// them, and check buttons, ticks and lines. Claims and exchanges go through the screen's click
// methods, and an exchange is remembered by a key for each slot.
TEST(QuestLines, ProgressIsClampedAndFinishedQuestsSayClear) {
  struct Case {
    bool complete;
    int count, need;
    const char* line;
  };
  // The count is held between 0 and the need, so -3 reads 0/10 and 15 reads 10/10. The flag
  // decides on CLEAR, not the count: the last row is past its need but still shows progress.
  const Case cases[] = {
      {true, 12, 10, "Kill <color=green>(CLEAR)</color>"},
      {false, 7, 10, "Kill <color=red>(7/10)</color>"},
      {false, -3, 10, "Kill <color=red>(0/10)</color>"},
      {false, 15, 10, "Kill <color=red>(10/10)</color>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UI_Quest::QuestLine("Kill", c.complete, c.count, c.need, "CLEAR"), c.line);
  // The bonus needs all three quests, so 2 shows progress and 3 shows CLEAR.
  EXPECT_EQ(UI_Quest::BonusLine("All", 2, "CLEAR"), "All <color=red>(2/3)</color>");
  EXPECT_EQ(UI_Quest::BonusLine("All", 3, "CLEAR"), "All <color=green>(CLEAR)</color>");
}

class QuestScreen : public testutil::QuestFixture {
 protected:
  void SetUp() override {
    QuestFixture::SetUp();
    // The hook is set before start(), so the panels exist by the time screen() looks for one.
    extra = [](eng::World& w) {
      ui::RegisterUiTemplates(w);
      ui::BuildMainSceneUI(w);
    };
    start();
    engine.step();
    // Every slot needs 10 deeds.
    for (auto& q : qm().arrCurrentQuest)
      q.needCount = 10;
  }
  UI_Quest& screen() {
    UI_Quest* s = engine.world().findComponent<UI_Quest>(true);
    if (!s) {
      ADD_FAILURE() << "no quest screen";
      std::abort();
    }
    return *s;
  }
  void setCount(int slot, int value) {
    // Counters are indexed by quest number, not by slot, so the slot is first turned into the
    // quest it holds now.
    qm().arrCurrentCount[qm().arrCurrentQuest[static_cast<std::size_t>(slot)].questNum] = value;
  }
  eng::ui::Button& button(const std::string& name) { return *screen().layout().button(name); }
  bool enabled(const std::string& name) { return button(name).interactable(); }
  bool checked(int i) {
    return screen().layout().object(eng::format("arrObj_Check[{0}]", i))->activeSelf();
  }
  std::string line(int i) {
    return screen().layout().label(eng::format("arrText[{0}]", i))->text();
  }
};

TEST_F(QuestScreen, OpeningThePanelShowsEachSlotsState) {
  setCount(0, 12);
  setCount(1, 7);
  ui::UIManager::instance()->OpenStandIn("panel_Quest");  // the lobby's button
  EXPECT_NE(line(0).find("<color=green>"), std::string::npos) << line(0);
  EXPECT_NE(line(1).find("(7/10)"), std::string::npos) << line(1);
  EXPECT_TRUE(enabled("arrButton_Complete[0]"));
  EXPECT_FALSE(enabled("arrButton_Complete[1]"));
  EXPECT_FALSE(enabled("arrButton_Change[0]")) << "a finished quest is not exchanged";
  EXPECT_TRUE(enabled("arrButton_Change[1]"));
  EXPECT_FALSE(checked(0));
}

TEST_F(QuestScreen, TheBonusWaitsForEveryRewardTaken) {
  for (int i = 0; i < 3; ++i)
    setCount(i, 10);
  // The counts were written behind the screen's back; Initialize() makes it read them again.
  screen().Initialize();
  screen().Click_Complete(0);
  screen().Click_Complete(1);
  EXPECT_TRUE(checked(0));
  EXPECT_TRUE(checked(1));
  EXPECT_FALSE(enabled("arrButton_Complete[0]"));
  EXPECT_FALSE(enabled("button_AllCompleteReward")) << "the third reward is not taken yet";
  screen().Click_Complete(2);
  EXPECT_TRUE(enabled("button_AllCompleteReward"));
  // kBonus goes through the same click method as the slots and has a tick of its own.
  screen().Click_Complete(UI_Quest::kBonus);
  EXPECT_TRUE(checked(UI_Quest::kBonus));
  EXPECT_FALSE(enabled("button_AllCompleteReward"));
}

TEST_F(QuestScreen, ASlotIsExchangedOnceADayAndNeverWhenFinished) {
  keys().set(core::keys::NoAds, true);  // no video stands between
  setCount(0, 10);
  // The quest number is what an exchange replaces, so comparing it shows whether the slot was
  // touched.
  const int finished = qm().arrCurrentQuest[0].questNum;
  screen().Click_Change(0);
  EXPECT_EQ(qm().arrCurrentQuest[0].questNum, finished);
  // A refused exchange must not use up the slot's turn for the day.
  EXPECT_FALSE(keys().get(core::keys::QuestReseted(0)));

  const int before = qm().arrCurrentQuest[1].questNum;
  screen().Click_Change(1);
  EXPECT_NE(qm().arrCurrentQuest[1].questNum, before);
  EXPECT_TRUE(keys().get(core::keys::QuestReseted(1)));
  EXPECT_FALSE(enabled("arrButton_Change[1]"));
  const int exchanged = qm().arrCurrentQuest[1].questNum;
  screen().Click_Change(1);
  // Sets the slot by hand and calls the reward callback directly, past the click. The once-a-day
  // rule must therefore hold in the callback as well as in the button.
  screen().changeQuestNum = 1;
  screen().QuestChangeCallback();  // a late video reward
  EXPECT_EQ(qm().arrCurrentQuest[1].questNum, exchanged);
}

TEST_F(QuestScreen, WithoutAReadyVideoThePlayerIsToldToWait) {
  const std::string before = qm().text(1);
  // NoAds is not set here, so the exchange depends on a video. With none ready a popup opens, and
  // neither the quest nor the day's turn changes.
  screen().Click_Change(1);
  eng::GameObject* popup = ui::UIManager::instance()->uiObject("panel_Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_FALSE(keys().get(core::keys::QuestReseted(1)));
  EXPECT_EQ(qm().text(1), before);
}

}  // namespace
