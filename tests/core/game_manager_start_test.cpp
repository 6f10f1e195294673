/*
 * Checks what GameManager does once when its scene starts: showing the stored counts, sizing the
 * cameras, asking for a rating, paying out owed skulls and keys, and signing in. A test plants
 * preferences, device values or a configure hook first and then calls start(), since the work
 * happens there. Calling start() again builds a new scene over the same store, which shows whether
 * a payment or request is repeated. The shape and key rules are also tested as static functions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/LocalGamesService.h"
#include "core/PrefKeys.h"
#include "helpers/GameFixture.h"

namespace {

using core::GameManager;
using SceneStart = testutil::GameFixture;

TEST_F(SceneStart, RefreshesTheCountersAndAsksThePrePrompt) {
  prefs().setInt("Skull", 12);
  prefs().setInt("GoldSkull", 3);
  prefs().setString("Chest", "1|2|");
  start();
  EXPECT_EQ(display().shown(core::MONEY::SKULL), 12);
  EXPECT_EQ(display().shown(core::MONEY::GOLDSKULL), 3);
  EXPECT_EQ(display().shown(core::MONEY::SOUL), 25);
  EXPECT_EQ(display().shown(core::MONEY::CHEST), 2);
  for (const core::CurrencyChange& c : display().changes) {
    EXPECT_FALSE(c.isAnimationTriggerOn) << "the scene start shows the counts without a bump";
    EXPECT_FALSE(c.countFrom.has_value());
  }
  EXPECT_EQ(prompt().asked, (std::vector<int>{0}));
  EXPECT_FALSE(cameraObject().activeSelf()) << "the battle camera is off in the lobby";
}

TEST_F(SceneStart, ReadsTheAutoAttackEnd) {
  prefs().setString("Auto", "01/05/2026 12:10:00");
  start();
  // The month comes first, so 01/05/2026 is 5 January. Text that is no date leaves the minimum
  // time, as the second start shows.
  EXPECT_EQ(gm().autoTime, eng::DateTime(2026, 1, 5, 12, 10, 0));
  prefs().setString("Auto", "next tuesday");
  start();
  EXPECT_TRUE(gm().autoTime.isMin());
}

TEST_F(SceneStart, CameraSizeFollowsTheScreenShape) {
  struct Case {
    int width, height;
    float size;  // 5: unchanged
  };
  // Height over width decides: 1600 / 720 is about 2.22 and gives 6, 1600 / 1200 is about 1.33 and
  // gives 4, while 2.0, 1.78 and 1.5 leave the camera at 5.
  const Case cases[] = {
      {720, 1600, 6}, {720, 1440, 5}, {720, 1280, 5}, {1200, 1600, 4}, {1080, 1620, 5}};
  for (const Case& c : cases) {
    // Set before start(), which picks the size; the new scene's FakeCamera begins at 5 again.
    engine.world().device().screenWidth = c.width;
    engine.world().device().screenHeight = c.height;
    start();
    EXPECT_FLOAT_EQ(camera().size, c.size) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(uiCamera().size, 5) << "cameras tagged UI keep their size";
  }
  // A width of zero has no shape to work out, so there is no size to apply.
  EXPECT_FALSE(GameManager::cameraSizeFor(0, 100, 6, 4).has_value());
}

TEST(ScreenShapes, TheShapesTheGameDrawsEndAtTheRulesTallPhoneAndTablet) {
  // A window of another shape shows one of these, so both ends must take the rule's sizes.
  EXPECT_FLOAT_EQ(GameManager::kTallestScreenShape, 2436.0f / 1125.0f);
  // The arguments are width, then height, while the shape is height over width: 2436 / 1125 is
  // about 2.17.
  EXPECT_EQ(GameManager::cameraSizeFor(1125, 2436, 6, 4), 6.0f);
  EXPECT_FLOAT_EQ(GameManager::kWidestScreenShape, 2048.0f / 1536.0f);
  EXPECT_EQ(GameManager::cameraSizeFor(1536, 2048, 6, 4), 4.0f);
}

TEST_F(SceneStart, RateRequestFromFloorForty) {
  prefs().setInt("LastFloorCount", 39);
  start();
  EXPECT_EQ(display().ratingRequests, 0);
  EXPECT_FALSE(prefs().getBool("PleaseRate"));
  prefs().setInt("LastFloorCount", 40);
  start();
  EXPECT_EQ(display().ratingRequests, 1);
  EXPECT_TRUE(prefs().getBool("PleaseRate"));
  // The stored PleaseRate flag holds the request back although floor 40 still qualifies; the new
  // scene's display counts from zero.
  start();
  EXPECT_EQ(display().ratingRequests, 0) << "asked once";
}

TEST_F(SceneStart, GrantsTheResultVideoSkullsOnce) {
  prefs().setInt("Skull", 5);
  prefs().setInt("AD_Result_SkullCount", 30);
  start();
  EXPECT_EQ(prefs().getInt("Skull"), 35);
  EXPECT_EQ(prefs().getInt("AD_Result_SkullCount"), 0);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::COLLECT_SKULL], 30);
  EXPECT_EQ(display().shown(core::MONEY::SKULL), 35);
  EXPECT_TRUE(display().last(core::MONEY::SKULL)->isAnimationTriggerOn);
  EXPECT_EQ(display().effects,
            (std::vector<std::pair<core::MONEY, int>>{{core::MONEY::SKULL, 30}}));
  // The bonus entry is 0 by now, so nothing is added, and the new scene's FakeQuests has counted
  // nothing.
  start();
  EXPECT_EQ(prefs().getInt("Skull"), 35);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::COLLECT_SKULL], 0);
}

TEST_F(SceneStart, ResultVideoSkullsAndTheirResetCommitTogether) {
  prefs().setInt("Skull", 5);
  prefs().setInt("AD_Result_SkullCount", 30);
  // Writes fail during the whole start. A grant stored without its reset would be paid again, and
  // a reset without its grant would lose the 30.
  prefs().setWritesFail(true);
  start();
  prefs().setWritesFail(false);
  // Nothing was granted, so nothing was lost: the bonus waits for the next start.
  EXPECT_EQ(prefs().getInt("Skull"), 5);
  EXPECT_EQ(prefs().getInt("AD_Result_SkullCount"), 30);
  EXPECT_EQ(quests().counts[core::QUEST_LIST::COLLECT_SKULL], 0);
  start();
  EXPECT_EQ(prefs().getInt("Skull"), 35);
  EXPECT_EQ(prefs().getInt("AD_Result_SkullCount"), 0);
}

TEST_F(SceneStart, NegativeSkullsAreRepairedBeforeTheBonus) {
  // The count is repaired to 0 and then gains 10; adding to the raw value would give -30.
  prefs().setInt("Skull", -40);
  prefs().setInt("AD_Result_SkullCount", 10);
  start();
  EXPECT_EQ(prefs().getInt("Skull"), 10);
}

TEST(FloorKeys, OwedForTheMarksPassed) {
  struct Case {
    // Marks lie 20 floors apart, and passing a tower's top counts as a sixth: 45 has reached 20
    // and 40 and owes 2, while 131 owes six for tower 0 and one for floor 20 of tower 1. The total
    // stops at 30. Once a positive grant is recorded nothing more is owed, even if it was smaller;
    // a negative one reads as no grant.
    int last, granted, owed;
  };
  const Case cases[] = {
      {0, 0, 0},   {10, 0, 0},  {19, 0, 0},   {20, 0, 1},    {45, 0, 2}, {100, 0, 5}, {110, 0, 5},
      {111, 0, 6}, {131, 0, 7}, {555, 0, 30}, {9999, 0, 30}, {45, 1, 0}, {111, 2, 0}, {45, -1, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::floorKeysOwed(c.last, c.granted), c.owed)
        << c.last << " with " << c.granted << " granted";
}

TEST_F(SceneStart, FloorKeyCatchUp) {
  prefs().setInt("LastFloorCount", 45);
  prefs().setInt("Key", 1);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 3);
  EXPECT_EQ(prefs().getInt("RewardKeyByFloor"), 2);
  EXPECT_EQ(display().talentNotices, 1);
  // Six keys would be owed with no grant recorded, but the 2 stored above end the catch-up.
  prefs().setInt("LastFloorCount", 111);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 3) << "granted once only";
  EXPECT_EQ(display().talentNotices, 0);
}

TEST_F(SceneStart, FloorKeyCatchUpAtTheTowerTop) {
  prefs().setInt("LastFloorCount", 111);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 6);
  EXPECT_EQ(prefs().getInt("RewardKeyByFloor"), 6);
}

TEST_F(SceneStart, NoFloorKeysYetStaysCatchable) {
  prefs().setInt("LastFloorCount", 10);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 0);
  // Keeping 0 here leaves the catch-up open, so floor 25 still brings its key at a later start.
  EXPECT_EQ(prefs().getInt("RewardKeyByFloor"), 0);
  EXPECT_EQ(display().talentNotices, 0);
  prefs().setInt("LastFloorCount", 25);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 1);
}

TEST_F(SceneStart, FloorKeysAndTheirCountCommitTogether) {
  prefs().setInt("LastFloorCount", 45);
  // If the grant count were stored without the keys, the next start would owe nothing and the 2
  // keys would be lost.
  prefs().setWritesFail(true);
  start();
  prefs().setWritesFail(false);
  EXPECT_EQ(prefs().getInt("Key"), 0);
  EXPECT_EQ(prefs().getInt("RewardKeyByFloor"), 0);
  start();
  EXPECT_EQ(prefs().getInt("Key"), 2);
}

TEST_F(SceneStart, SignInReportsThePvPScore) {
  core::GamesServiceSettings settings;
  settings.leaderboardId = "board";
  // Runs inside start(), while settings is still in scope, so capturing by reference holds.
  // Service and manager get the same id, which is part of the preference name checked below.
  configure = [&](GameManager& g) {
    g.leaderboardId = "board";
    g.setGamesService(std::make_unique<core::LocalGamesService>(settings, engine.prefs()));
  };
  prefs().setInt("PvPScore", 730);
  start();
  EXPECT_TRUE(engine.logs().contains("Social login success!"));
  EXPECT_EQ(prefs().getInt("GamesService_Best_board"), 730);
  EXPECT_EQ(gm().gamesService()->UserId(), "local-player");
}

TEST_F(SceneStart, FailedSignInOnlyLogs) {
  core::GamesServiceSettings settings;
  // With the sign-in refused the user id stays empty and no best score is stored.
  settings.signInSucceeds = false;
  configure = [&](GameManager& g) {
    g.setGamesService(std::make_unique<core::LocalGamesService>(settings, engine.prefs()));
  };
  start();
  EXPECT_TRUE(engine.logs().contains("Social login fail!"));
  EXPECT_FALSE(prefs().hasKey("GamesService_Best_pvp_score"));
  EXPECT_EQ(gm().gamesService()->UserId(), "");
}

}  // namespace
