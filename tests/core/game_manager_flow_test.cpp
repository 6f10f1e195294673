/*
 * Checks how GameManager runs a climb: starting, continuing, moving up a floor, ending a battle,
 * leaving a tower, and the PvP start. The static rules, continuePosition, pvpPosition and
 * pvpLevelForDraw, are tested as plain tables without a scene. The other tests load a scene, drive
 * the manager and then compare its public state, the stored progress and what the fakes recorded.
 * Several results arrive after a delay, so the engine has to be stepped between a call and its
 * check.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/PrefKeys.h"
#include "helpers/GameFixture.h"

namespace {

using core::GameManager;
namespace keys = core::keys;

// Lets debug lines reach the log capture for one test.
class DebugLog {
 public:
  // The initializer saves the level before the body changes it, and the destructor puts it back
  // even when a failed ASSERT leaves the test early.
  DebugLog() : old_(eng::log::level()) { eng::log::setLevel(eng::LogLevel::Debug); }
  ~DebugLog() { eng::log::setLevel(old_); }

 private:
  eng::LogLevel old_;
};

using GameFlow = testutil::GameFixture;

TEST_F(GameFlow, CreationMarksTheOpeningAndBringsTheHeroIn) {
  // Loaded without start(), so no extra frame has been stepped when the effects of creation are
  // checked and the hero timings begin.
  engine.loadSceneNow(kMain);
  // Set at creation, before any object starts.
  EXPECT_TRUE(prefs().getBool("Opening"));
  EXPECT_EQ(engine.world().time().targetFrameRate, 60);
  EXPECT_EQ(GameManager::instance(), &gm());
  EXPECT_FALSE(mainHero().activeSelf());
  // FallHero appears between 1.45 and 1.55 seconds after the load, MainHero between 1.55 and 2.05.
  engine.stepSeconds(1.45);
  EXPECT_FALSE(fallHero().activeSelf());
  engine.stepSeconds(0.1);
  EXPECT_TRUE(fallHero().activeSelf());
  EXPECT_FALSE(mainHero().activeSelf());
  engine.stepSeconds(0.5);
  EXPECT_TRUE(mainHero().activeSelf());
}

TEST_F(GameFlow, GameStartEntersTheFirstFloorObject) {
  start();
  int raised = 0;
  gm().event_GameStart.add([&] { ++raised; });
  EXPECT_FALSE(cameraObject().activeSelf());
  // 135 is 1 * 111 + 24, so tower 1, floor 24. The music names count towers from one, hence
  // bgm_T2.
  gm().GameStart(135);
  EXPECT_EQ(gm().towerCount, 1);
  EXPECT_EQ(gm().floorCount, 24);
  EXPECT_TRUE(cameraObject().activeSelf());
  EXPECT_EQ(gm().currentFloor.get(), &floor(0));
  EXPECT_FALSE(floor(0).wallsEnabled);
  EXPECT_EQ(floor(0).backgrounds, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(music().played, (std::vector<std::string>{"bgm_T2"}));
}

TEST(GameFlowRules, ContinuePosition) {
  struct Case {
    // last is an absolute floor number. The floor is rounded down to a mark, 20 floors apart with
    // 100 the highest: 135 is floor 24 of tower 1 and gives 20, while 110 gives 100.
    int last, maxTowers, tower, floor;
  };
  const Case cases[] = {
      {135, 5, 1, 20},
      {0, 5, 0, 0},
      {19, 5, 0, 0},
      {20, 5, 0, 20},
      {110, 5, 0, 100},
      {111, 5, 1, 0},
      {554, 5, 4, 100},
      {555, 5, 4, 100},
      // Beyond the playable towers: the last tower, at its last mark (not floor 280).
      {400, 2, 1, 100},
      {9999, 5, 4, 100},
      {-50, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const auto p = GameManager::continuePosition(c.last, c.maxTowers);
    EXPECT_EQ(p.tower, c.tower) << c.last;
    EXPECT_EQ(p.floor, c.floor) << c.last;
  }
}

TEST_F(GameFlow, ContinueStartsAtTheLastMark) {
  const std::pair<int, std::pair<int, int>> cases[] = {{135, {1, 20}}, {0, {0, 0}}};
  for (const auto& [last, at] : cases) {
    // The store outlives the scene, so the GameManager that start() builds next reads this value.
    prefs().setInt("LastFloorCount", last);
    start();
    int raised = 0;
    gm().event_GameStart.add([&] { ++raised; });
    gm().Continue();
    EXPECT_EQ(gm().towerCount, at.first) << last;
    EXPECT_EQ(gm().floorCount, at.second) << last;
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(cameraObject().activeSelf());
    EXPECT_EQ(gm().currentFloor.get(), &floor(0));
    EXPECT_EQ(music().played.back(), "bgm_T" + std::to_string(at.first + 1));
  }
}

TEST_F(GameFlow, ContinueBeyondThePlayableTowersClampsTowerAndFloor) {
  // Has to be set before start(), because build() is what calls it.
  configure = [](GameManager& g) { g.maxTowerCount = 2; };
  // 400 is floor 67 of tower 3, whose own mark would be 60; with two towers the run goes to the
  // last tower's highest mark instead.
  prefs().setInt("LastFloorCount", 400);
  start();
  gm().Continue();
  EXPECT_EQ(gm().towerCount, 1);
  EXPECT_EQ(gm().floorCount, 100);
}

TEST_F(GameFlow, DebugGameStart) {
  struct Case {
    // Typed floors count from one: 111 becomes absolute floor 110, and 600 is cut to 555, which is
    // floor 110 of tower 4. Blanks around the number are accepted.
    const char* input;
    int tower, floor;
    // Index into FakeTower::floors, where 5 is the top floor.
    std::size_t floorObject;
  };
  const Case cases[] = {
      {"111", 0, 110, 5},  // the top floor of tower 0: the last floor object
      {"1", 0, 0, 0},       {"112", 1, 0, 0},
      {" 555 ", 4, 110, 5}, {"600", 4, 110, 5},  // clamped to the last floor of the last tower
  };
  start();
  for (const Case& c : cases) {
    gm().input_Floor = c.input;
    gm().Debug_GameStart();
    EXPECT_EQ(gm().towerCount, c.tower) << c.input;
    EXPECT_EQ(gm().floorCount, c.floor) << c.input;
    EXPECT_EQ(gm().currentFloor.get(), &floor(c.floorObject)) << c.input;
  }
  EXPECT_TRUE(music().played.empty()) << "the development start keeps the music";
}

TEST_F(GameFlow, DebugGameStartIgnoresBadInput) {
  start();
  int raised = 0;
  gm().event_GameStart.add([&] { ++raised; });
  // Marker values that none of the inputs below stands for, so a rejected input that still moved
  // the run would show.
  gm().towerCount = 2;
  gm().floorCount = 7;
  // Covers empty, non-numeric, below-one and too-large input. Reading just the leading digits of
  // 12a or 1e3 would accept them as 12 or 1.
  for (const char* bad : {"", "abc", "0", "-3", "12a", "99999999999", "1e3"}) {
    gm().input_Floor = bad;
    gm().Debug_GameStart();
    EXPECT_TRUE(engine.logs().contains("Debug_GameStart")) << bad;
    // Cleared so that the next input needs a log line of its own.
    engine.logs().clear();
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(gm().towerCount, 2);
  EXPECT_EQ(gm().floorCount, 7);
  EXPECT_FALSE(cameraObject().activeSelf());
}

TEST(GameFlowRules, PvPPosition) {
  struct Case {
    // A tower spans 600 points: 650 is 50 points into tower 1 and stands at floor 10, as 50 does
    // in tower 0. Unlike continuePosition, a score beyond the last tower keeps its place within
    // the span, so 3000 gives floor 0 of tower 4 and 3599 gives floor 100.
    int score, maxTowers, tower, floor;
  };
  const Case cases[] = {
      {50, 5, 0, 10},  {650, 2, 1, 10},   {599, 5, 0, 100}, {0, 5, 0, 0},   {600, 5, 1, 0},
      {3000, 5, 4, 0}, {3599, 5, 4, 100}, {2400, 5, 4, 0},  {-20, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const auto p = GameManager::pvpPosition(c.score, c.maxTowers);
    EXPECT_EQ(p.tower, c.tower) << c.score;
    EXPECT_EQ(p.floor, c.floor) << c.score;
  }
}

TEST(GameFlowRules, PvPLevelTable) {
  struct Case {
    int score;
    // The draw is split into bands. Up to score 300, a draw below 0.7 gives level 0 and the rest
    // 1. Above 300, below 0.1 gives 3, below 0.2 gives 0, below 0.5 gives 1 and the rest 2.
    float v;
    int level;
  };
  const Case cases[] = {
      {50, 0.0f, 0},  {300, 0.69f, 0}, {300, 0.7f, 1}, {300, 0.99f, 1},
      {301, 0.0f, 3}, {301, 0.09f, 3}, {301, 0.1f, 0}, {301, 0.19f, 0},
      {301, 0.2f, 1}, {301, 0.49f, 1}, {301, 0.5f, 2}, {2400, 0.99f, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::pvpLevelForDraw(c.score, c.v), c.level) << c.score << " " << c.v;
}

TEST_F(GameFlow, PvPStartAtTheDefaultScore) {
  start();
  int raised = 0;
  gm().event_PvPGameStart.add([&] { ++raised; });
  gm().PvPGameStart();
  EXPECT_EQ(gm().towerCount, 0);
  EXPECT_EQ(gm().floorCount, 10);
  EXPECT_TRUE(gm().isPvPMode);
  EXPECT_TRUE(gm().pvpLevel == 0 || gm().pvpLevel == 1);
  EXPECT_EQ(gm().currentFloor.get(), &floor(0));
  EXPECT_EQ(gm().pvpPlayerFloor.get(), &floor(0));
  EXPECT_EQ(gm().pvpAIFloor.get(), &floor(1));
  // The player's and the AI's floors are both entered, not just the one in currentFloor.
  for (std::size_t i : {0u, 1u}) {
    EXPECT_FALSE(floor(i).wallsEnabled);
    EXPECT_EQ(floor(i).backgrounds, 1);
  }
  EXPECT_TRUE(aiObject().activeSelf());
  EXPECT_TRUE(cameraObject().activeSelf());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::PLAY_PVP], 1);
  EXPECT_EQ(music().played, (std::vector<std::string>{"bgm_T1"}));
}

TEST_F(GameFlow, PvPTowerDrawWithTwoPlayableTowers) {
  configure = [](GameManager& g) { g.maxTowerCount = 2; };
  prefs().setInt("PvPScore", 650);
  start();
  // The outcome is random, so the starts are gathered in a set: what counts is which positions
  // occur, not how often. From 650 these are its own position and floor 100 of the tower below.
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 100; ++i) {
    gm().PvPGameStart();
    seen.insert({gm().towerCount, gm().floorCount});
  }
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 10}, {0, 100}}));
}

TEST_F(GameFlow, PvPLevelAtTheMaximumScoreIsTwoOrThree) {
  start();
  // 2400 is the edge: from there on a start yields 2 or 3, whereas 2399 still reaches the low
  // levels checked below.
  for (int score : {2400, 3000}) {
    prefs().setInt("PvPScore", score);
    std::set<int> levels;
    for (int i = 0; i < 100; ++i) {
      gm().PvPGameStart();
      levels.insert(gm().pvpLevel);
    }
    EXPECT_EQ(levels, (std::set<int>{2, 3})) << score;
  }
  // Below it every level can come up.
  prefs().setInt("PvPScore", 2399);
  std::set<int> levels;
  // Levels 0 and 3 take just a tenth of the draw range each in the table above, so more starts are
  // made here to meet them.
  for (int i = 0; i < 200; ++i) {
    gm().PvPGameStart();
    levels.insert(gm().pvpLevel);
  }
  EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(GameFlow, SetEndBattleRaisesOncePerFloor) {
  start();
  gm().GameStart(0);
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  for (int i = 0; i < 3; ++i)
    gm().SetEndBattle();
  EXPECT_EQ(ended, 1);
  // The flag is on once the battle has ended, and SetEndBattle raises nothing while it is on,
  // which is why the repeated calls above added no event.
  EXPECT_TRUE(gm().isFloorClimbing);

  ASSERT_TRUE(gm().NextFloor());
  engine.stepSeconds(1.1);
  gm().SetEndBattle();
  EXPECT_EQ(ended, 1) << "still climbing to the next floor";
  // By 1.25 seconds after NextFloor the climb is over, so the next call counts for the new floor.
  engine.stepSeconds(0.15);
  EXPECT_FALSE(gm().isFloorClimbing);
  gm().SetEndBattle();
  gm().SetEndBattle();
  EXPECT_EQ(ended, 2);
}

TEST_F(GameFlow, NextFloorStoresProgress) {
  start();
  gm().GameStart(10);
  // Leaving floor 10 records that floor in SendFloorClear, while LastFloorCount takes the floor
  // reached, 11.
  ASSERT_TRUE(gm().NextFloor());
  EXPECT_EQ(gm().floorCount, 11);
  EXPECT_EQ(prefs().getInt("SendFloorClear"), 10);
  EXPECT_EQ(prefs().getInt("LastFloorCount"), 11);

  prefs().setInt("SendFloorClear", 3);
  ASSERT_TRUE(gm().NextFloor());  // leaves floor 11: not a multiple of 10
  EXPECT_EQ(prefs().getInt("SendFloorClear"), 3);
  EXPECT_EQ(prefs().getInt("LastFloorCount"), 12);

  // Higher stored values stay.
  prefs().setInt("SendFloorClear", 500);
  prefs().setInt("LastFloorCount", 300);
  gm().GameStart(111 + 20);
  ASSERT_TRUE(gm().NextFloor());
  EXPECT_EQ(prefs().getInt("SendFloorClear"), 500);
  EXPECT_EQ(prefs().getInt("LastFloorCount"), 300);
  prefs().setInt("SendFloorClear", 100);
  // The rule looks at the floor within the tower: 141 is floor 30 of tower 1 and is recorded,
  // though 141 itself is no multiple of 10.
  gm().GameStart(111 + 30);
  ASSERT_TRUE(gm().NextFloor());
  EXPECT_EQ(prefs().getInt("SendFloorClear"), 141);
}

TEST_F(GameFlow, NextFloorSetsTheBackgroundALittleLater) {
  start();
  gm().GameStart(0);
  ASSERT_TRUE(gm().NextFloor());
  // FakeTower hands out nothing but FakeFloor objects, so the downcast holds.
  auto* next = static_cast<testutil::FakeFloor*>(gm().currentFloor.get());
  ASSERT_NE(next, nullptr);
  const int before = next->backgrounds;
  engine.step(3);
  EXPECT_EQ(next->backgrounds, before);
  engine.stepSeconds(0.1);
  EXPECT_EQ(next->backgrounds, before + 1);
}

TEST_F(GameFlow, TheTopFloorAndPastIt) {
  DebugLog debug;
  start();
  // Absolute floor 331, one below the top of tower 2.
  gm().GameStart(2 * 111 + 109);
  ASSERT_TRUE(gm().NextFloor());
  EXPECT_EQ(gm().floorCount, 110);
  EXPECT_EQ(gm().currentFloor.get(), &floor(5));
  EXPECT_EQ(music().played.back(), "bgm_boss");
  EXPECT_EQ(display().topGradations, (std::vector<bool>{true, false}));
  EXPECT_EQ(prefs().getInt("LastFloorCount"), 2 * 111 + 110);

  gm().SetEndBattle();
  gm().isBossFirstKill = true;
  // Past floor 110 FakeTower returns no floor, so NextFloor reports false. LastFloorCount still
  // moves on to 333, the first floor of tower 3.
  EXPECT_FALSE(gm().NextFloor());
  EXPECT_EQ(gm().currentFloor.get(), nullptr);
  EXPECT_EQ(display().results, (std::vector<std::pair<bool, int>>{{true, 1}}));
  EXPECT_EQ(prefs().getInt("SendFloorClear"), 2 * 111 + 110);
  EXPECT_EQ(prefs().getInt("LastFloorCount"), 3 * 111);
  engine.stepSeconds(2);
  EXPECT_TRUE(gm().isFloorClimbing) << "the climb is over; no floor to fight";
}

TEST_F(GameFlow, MissingNeighboursOnlyLog) {
  // The expected lines are logged at debug level, so the threshold has to be lowered first.
  DebugLog debug;
  engine.addScene(2, "Bare",
                  [](eng::World& w) { w.createObject("GameManager").addComponent<GameManager>(); });
  engine.loadSceneNow(2);
  engine.step();
  // build() does not run for this scene, so the fixture's parts stay empty and the manager has to
  // come from instance().
  GameManager* g = GameManager::instance();
  ASSERT_NE(g, nullptr);
  g->GameStart(5);
  g->PvPGameStart();
  EXPECT_FALSE(g->NextFloor());
  EXPECT_TRUE(engine.logs().contains("no camera controller", eng::LogLevel::Debug));
  EXPECT_TRUE(engine.logs().contains("no music player for \"bgm_T1\"", eng::LogLevel::Debug));
  EXPECT_TRUE(engine.logs().contains("no quest counters", eng::LogLevel::Debug));
  EXPECT_TRUE(engine.logs().contains("no display for ShowTopGradation", eng::LogLevel::Debug));
  EXPECT_TRUE(engine.logs().contains("no currency display", eng::LogLevel::Debug));
}

}  // namespace
