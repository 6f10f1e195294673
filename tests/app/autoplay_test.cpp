#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/Loadout.h"
#include "app/StateHash.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "core/FloorPosition.h"
#include "core/GameManager.h"
#include "core/quests/QuestManager.h"
#include "helpers/HeadlessClimb.h"
#include "hero/AutoPlayer.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "ui/UIManager.h"

namespace {

struct Climb {
  std::string summary;
  hero::AutoplayStats stats;
  std::string stateHash;
  std::string stateLine;
};

// Boots the game headless as `fivetowers --headless --autoplay` does and plays `frames` frames;
// `atEnd` looks at the world once the frames are played.
Climb climb(std::uint64_t seed, int startFloor, int frames,
            const std::function<void(eng::World&)>& atEnd = {}) {
  fttest::HeadlessClimb game(seed, startFloor);
  game.boot();
  game.run(frames);
  Climb result;
  result.summary = game.autoplay().summary();
  result.stats = game.stats();
  result.stateHash = app::stateHash(game.world());
  result.stateLine = game.autoplay().stateLine();
  if (atEnd) atEnd(game.world());
  return result;
}

TEST(Autoplay, TheDriverClimbsTheFirstFloorsOfTowerOne) {
  const Climb c = climb(1, 0, 60 * 60);
  EXPECT_GE(c.stats.floorsCleared, 3) << c.summary;
  EXPECT_EQ(c.stats.heroState.find("dead"), std::string::npos) << c.summary;
  EXPECT_GT(c.stats.skullsGained(), 0) << c.summary;
  EXPECT_GT(c.stats.attacks, 0);
  EXPECT_GT(c.stats.taps, 0) << "it tapped on after each cleared floor";
  EXPECT_NE(c.summary.find("3600 frames"), std::string::npos) << c.summary;
}

TEST(Autoplay, OneSeedPlaysTheSameClimb) {
  const Climb a = climb(7, 3, 60 * 40);
  const Climb b = climb(7, 3, 60 * 40);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_GE(a.stats.floorReached, 4) << a.summary;
  EXPECT_EQ(a.stateLine, "autoplay: state hash " + a.stateHash);
  EXPECT_EQ(a.stateHash.size(), 16u);
  EXPECT_NE(climb(8, 3, 60 * 40).stateHash, a.stateHash);
}

TEST(Autoplay, TheStateHashSeesFightersCurrenciesAndTheRandomSource) {
  climb(2, 0, 600, [](eng::World& world) {
    const std::string text = app::stateText(world);
    EXPECT_NE(text.find("fighter "), std::string::npos) << text;
    EXPECT_NE(text.find("currencies "), std::string::npos) << text;
    const std::string before = app::stateHash(world);
    world.random().nextU32();
    const std::string afterDraw = app::stateHash(world);
    EXPECT_NE(afterDraw, before);
    core::GameManager::instance()->AddSkull(1);
    EXPECT_NE(app::stateHash(world), afterDraw);
    const auto fighters = world.findComponents<hero::CharacterController>();
    ASSERT_FALSE(fighters.empty());
    hero::CharacterController* fighter = fighters.front();
    const std::string beforeStep = app::stateHash(world);
    fighter->transform().translate(eng::Vec3{0.01f, 0, 0});
    EXPECT_NE(app::stateHash(world), beforeStep);
  });
}

TEST(Autoplay, TheClimbStartsOnTheChosenFloor) {
  const Climb c = climb(3, 111 + 5, 120);
  EXPECT_EQ(c.stats.startFloor, 116);
  EXPECT_EQ(c.stats.floorReached, 116) << c.summary;
  EXPECT_NE(c.summary.find("tower 2, floor 6"), std::string::npos) << c.summary;
}

// A climb started higher up plays a player who climbed there: the equipped weapon carries the
// level-ups that the floor's level cap allows, each rolled at its lowest. From the first 20
// floors it is the fresh weapon.
TEST(Autoplay, AClimbStartedHigherUpCarriesTheWeaponLevelsOfItsFloor) {
  struct Case {
    int startFloor, level;
    float damage;
  };
  for (const Case c : {Case{0, 1, 3}, {19, 1, 3}, {29, 2, 9.6f}, {111 + 5, 7, 50.4f}}) {
    SCOPED_TRACE("start floor " + std::to_string(c.startFloor));
    fttest::HeadlessClimb game(1, c.startFloor);
    game.boot();
    // Past the consent popup and the opening, until the climb is on.
    for (int i = 0; i < 1200 && game.stats().heroState != "fighting"; ++i)
      game.step();
    const hero::PlayerController* hero = fttest::HeadlessClimb::hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->weapon.itemLevel, c.level);
    EXPECT_FLOAT_EQ(hero->attackPower, c.damage);
  }
}

// Floor 30 of the first tower, a middle floor with two elites of 486 health, against which the
// fresh weapon's 3 a blow never cleared a floor.
TEST(Autoplay, AClimbFromFloorThirtyClearsFloors) {
  const Climb c = climb(4, 29, 60 * 120);
  EXPECT_GE(c.stats.floorsCleared, 1) << c.summary;
  EXPECT_EQ(c.stats.heroState.find("dead"), std::string::npos) << c.summary;
}

// The driver enters a top floor as the development start does: on the top floor object, with
// its boss, which the hero then fights.
TEST(Autoplay, AClimbFromATopFloorFacesItsBoss) {
  for (int tower = 0; tower < 5; ++tower) {
    SCOPED_TRACE("tower " + std::to_string(tower + 1));
    fttest::HeadlessClimb game(
        1, core::FloorPosition{tower, core::FloorPosition::kTopFloor}.absolute());
    game.boot();
    // Looked at once the hero has struck the boss and stands before it: the weapon a top
    // floor's climber holds fells the stand-in bosses in a few seconds.
    const hero::CharacterController* boss = nullptr;
    for (int frame = 0; frame < 400; ++frame) {
      game.step();
      const hero::BattleFloor* at = hero::CurrentBattleFloor();
      boss = at ? at->GetTarget() : nullptr;
      const hero::PlayerController* striker = fttest::HeadlessClimb::hero();
      if (boss && striker && boss->currentHP() < boss->hp &&
          boss->transform().position().x - striker->transform().position().x < 1.5f)
        break;
    }
    const core::GameManager* gm = core::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    const hero::BattleFloor* floor = hero::CurrentBattleFloor();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->IsTopFloor());
    ASSERT_NE(boss, nullptr) << game.autoplay().summary();
    EXPECT_EQ(boss->fighterKind(), hero::FighterKind::BOSS);
    EXPECT_LT(boss->currentHP(), boss->hp) << "the hero's blows reach it";
    const hero::PlayerController* hero = fttest::HeadlessClimb::hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_LT(boss->transform().position().x - hero->transform().position().x, 1.5f);
    EXPECT_EQ(game.stats().heroState, "fighting");
  }
}

// Each tower's boss, fought from its top floor with the development set made for bosses, falls
// before its time runs out; the summary says how much time was left, the same at each run.
TEST(Autoplay, EveryBossFallsInTimeToTheBossSet) {
  std::string error;
  const std::optional<app::Loadout> set = app::findLoadout("boss-slayer", error);
  ASSERT_TRUE(set) << error;
  for (int tower = 0; tower < 5; ++tower) {
    SCOPED_TRACE("tower " + std::to_string(tower + 1));
    const int start = core::FloorPosition{tower, core::FloorPosition::kTopFloor}.absolute();
    std::string summaries[2];
    for (std::string& summary : summaries) {
      fttest::HeadlessClimb game(1, start, set);
      game.boot();
      game.run(4000);
      summary = game.autoplay().summary();
    }
    EXPECT_NE(summaries[0].find("1 floors cleared"), std::string::npos) << summaries[0];
    EXPECT_NE(summaries[0].find("boss killed, "), std::string::npos) << summaries[0];
    EXPECT_NE(summaries[0].find(" s left"), std::string::npos) << summaries[0];
    EXPECT_EQ(summaries[0], summaries[1]);
  }
}

// A hero that cannot fell the second boss meets its finishing beam when the time runs out.
TEST(Autoplay, ABossWhoseTimeRunsOutSaysSo) {
  std::string error;
  fttest::HeadlessClimb game(1, 221, app::findLoadout("hell-sword", error));
  game.boot();
  game.run(5200);
  EXPECT_NE(game.autoplay().summary().find("boss timed out"), std::string::npos)
      << game.autoplay().summary();
}

// The driver guards the first boss's wound-up blows: with the strongest ordinary weapon the
// hero outlasts them and fells the boss in time (it fell to them while the driver only struck).
TEST(Autoplay, GuardingTheBlowsTheFirstBossFallsToAGodWeapon) {
  std::string error;
  fttest::HeadlessClimb game(1, 110, app::findLoadout("god-sword", error));
  game.boot();
  game.run(4000);
  const std::string summary = game.autoplay().summary();
  EXPECT_NE(summary.find("boss killed, "), std::string::npos) << summary;
  EXPECT_GT(game.stats().guards, 0) << summary;
}

// After a wall hit the attack is locked and the line stands still until the hero guards or
// dashes: whatever the distance of the front minion, the driver must do one of them.
TEST(Autoplay, AfterAWallHitTheDriverMovesTheHaltedLineAtAnyDistance) {
  for (const float gap : {0.8f, 1.05f, 1.2f, 1.29f, 2.5f}) {
    SCOPED_TRACE("front minion " + std::to_string(gap) + " from the hero");
    fttest::HeadlessClimb game(2, 3);
    game.boot();
    battle::Floor* floor = nullptr;
    hero::PlayerController* hero = nullptr;
    for (int i = 0; i < 1200 && game.stats().heroState != "fighting"; ++i)
      game.step();
    floor = battle::CurrentFloor();
    hero = fttest::HeadlessClimb::hero();
    ASSERT_TRUE(floor && hero && floor->arrMonster) << game.autoplay().summary();
    game.run(150);  // past the first guard's cool-down

    // What a wall contact leaves: the line halted, the attack locked for a second.
    floor->StopMonsterAttack();
    const float x = hero->transform().position().x;
    float at = x + gap;
    for (const eng::Handle<battle::Monster>& h : *floor->arrMonster)
      if (battle::Monster* m = h.get(); m && m->IsLive()) {
        m->transform().setPosition(eng::Vec2{at, m->transform().position().y});
        at += floor->monsterInterval;
      }
    hero->HitDamage(hero::HIT::MISS, 0);
    const hero::AutoPlayer* driver = game.world().findComponent<hero::AutoPlayer>();
    ASSERT_NE(driver, nullptr);
    const ui::UIManager* display = ui::UIManager::instance();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->buttonLocks().lockWallHit());
    ASSERT_FALSE(display->buttonLocks().view(ui::ActionButton::Attack).interactable);
    const int moves = game.stats().guards + game.stats().dashes;
    ASSERT_FALSE(floor->isEnemyAttacking);

    game.run(3 * 60);
    EXPECT_GT(game.stats().guards + game.stats().dashes, moves);
    EXPECT_TRUE(floor->isEnemyAttacking) << "the line marches again";
  }
}

// The deeds of a climb reach the daily quests' counters: every minion killed, every skull
// credited, every floor cleared (the floor's count follows a second after its battle ends).
TEST(Autoplay, TheClimbsDeedsRaiseTheQuestCounters) {
  fttest::HeadlessClimb game(1, 0);
  game.boot();
  int kills = 0;
  std::map<const battle::Floor*, int> seen;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    game.step();
    for (const battle::Floor* floor : game.world().findComponents<battle::Floor>(true)) {
      int& last = seen[floor];
      // A floor refilled for the next climb step starts its count again.
      kills += floor->currentMonsterKillCount >= last ? floor->currentMonsterKillCount - last
                                                      : floor->currentMonsterKillCount;
      last = floor->currentMonsterKillCount;
    }
  }
  const core::QuestManager* quests = core::QuestManager::instance();
  ASSERT_NE(quests, nullptr);
  const hero::AutoplayStats& stats = game.stats();
  ASSERT_GE(stats.floorsCleared, 3) << game.autoplay().summary();
  EXPECT_GT(kills, 0);
  EXPECT_EQ(quests->arrCurrentCount[core::QUEST_LIST::KILL_MINION], kills);
  EXPECT_EQ(quests->arrCurrentCount[core::QUEST_LIST::COLLECT_SKULL], stats.skullsGained());
  const int climbed = quests->arrCurrentCount[core::QUEST_LIST::CLIMB_TOWER];
  EXPECT_LE(climbed, stats.floorsCleared);
  EXPECT_GE(climbed, stats.floorsCleared - 1);
}

}  // namespace
