/*
 * Tests the UI manager inside a started lobby: which instance stays registered, how a number label
 * counts to its target, and how the stored chest list reaches the badge, the count labels and the
 * chest button. Each test calls start() before it touches the manager. The two counting tests
 * share countFrames, which runs the coroutine one engine step at a time and returns the label's
 * value after each. The chest test writes the preference first and then calls SetChestText, which
 * carries it to the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/UIFixture.h"

namespace {

using ui::UIManager;
using UIShell = testutil::UIFixture;

// Runs a count-up and records the label after every frame until it ends.
std::vector<int> countFrames(eng::testing::TestEngine& engine, UIManager& ui, int from, int to) {
  core::TextLabel label;
  std::vector<int> seen;
  eng::SequenceHandle h = ui.startSequence(ui.TextCountCoroutine(label, from, to));
  // std::stoi throws on text without a number, so startSequence must already have written the
  // first value.
  seen.push_back(std::stoi(label.text()));
  // The cap of 120 frames ends the loop even if the count never finishes.
  for (int frame = 0; frame < 120 && ui.isRunning(h); ++frame) {
    engine.step();
    seen.push_back(std::stoi(label.text()));
  }
  ui.stopSequence(h);  // the label is local
  return seen;
}

TEST_F(UIShell, TheFirstUIManagerStaysTheInstance) {
  start();
  UIManager* first = UIManager::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first, engine.world().findComponent<UIManager>());
  // Held by handle, since the object is destroyed during the step below and alive() can still be
  // asked afterwards.
  const eng::Handle<eng::GameObject> second = &engine.world().createObject("Second");
  testutil::live(second).addComponent<UIManager>();
  EXPECT_EQ(UIManager::instance(), first);
  engine.step();
  EXPECT_FALSE(second.alive()) << "a second UIManager removes its own object";
  EXPECT_EQ(UIManager::instance(), first);
  EXPECT_TRUE(gm().runResult.listResultChestNum.empty());
  EXPECT_EQ(ui().ui_PvP.maxScore, 2400);
}

TEST_F(UIShell, CountUpTakesAboutHalfASecond) {
  start();
  const std::vector<int> seen = countFrames(engine, ui(), 10, 30);
  EXPECT_EQ(seen.front(), 10);
  EXPECT_EQ(seen.back(), 30);
  for (std::size_t i = 1; i < seen.size(); ++i)
    EXPECT_GE(seen[i], seen[i - 1]) << i;
  // Fifteen or sixteen updates of 1/60 s, each followed by a skipped frame.
  EXPECT_GE(seen.size(), 30u);
  // Sixteen updates of two frames make 32 samples, and the one read before the first step makes
  // 33.
  EXPECT_LE(seen.size(), 34u);
  // Every other frame holds the previous value.
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_GT(seen[2], seen[1]);
}

TEST_F(UIShell, CountDownAndNoChange) {
  start();
  const std::vector<int> down = countFrames(engine, ui(), 30, 10);
  EXPECT_EQ(down.front(), 30);
  EXPECT_EQ(down.back(), 10);
  for (std::size_t i = 1; i < down.size(); ++i)
    EXPECT_LE(down[i], down[i - 1]) << i;
  const std::vector<int> same = countFrames(engine, ui(), 7, 7);
  for (int v : same)
    EXPECT_EQ(v, 7);
}

TEST_F(UIShell, ChestTextDrivesTheLobbyBadgeAndButton) {
  start();
  EXPECT_FALSE(testutil::live(ui().obj_Main_Chest_Badge).activeSelf());
  EXPECT_FALSE(ui().button_Main_Chest.interactable);
  EXPECT_FLOAT_EQ(ui().button_Main_Chest.tint, 0.5f);
  // Two entries, so the badge and both counters must read "2", whatever the codes are.
  prefs().setString("Chest", "5|-1|");
  ui().SetChestText(true);
  EXPECT_TRUE(testutil::live(ui().obj_Main_Chest_Badge).activeSelf());
  EXPECT_EQ(ui().text_BadgeCount.text(), "2");
  EXPECT_EQ(ui().text_ChestCount.text(), "2");
  EXPECT_EQ(ui().text_InGameChestCount.text(), "2");
  EXPECT_TRUE(ui().button_Main_Chest.interactable);
  EXPECT_FLOAT_EQ(ui().button_Main_Chest.tint, 1);
  prefs().setString("Chest", "");
  ui().SetChestText(false);
  EXPECT_FALSE(testutil::live(ui().obj_Main_Chest_Badge).activeSelf());
  EXPECT_EQ(ui().text_ChestCount.text(), "0");
}

}  // namespace
