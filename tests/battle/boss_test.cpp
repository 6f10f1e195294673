// The tower bosses against a stand-in hero on the real top floor: hits and the boss bar, the
// clock and its count-down, the kill record and chest, the patterns with scripted draws, the
// strikes' reach, the finishing moves, the fourth boss's wall and stones, the fifth's stun.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "battle/BossFrame.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/Boss_T2.h"
#include "battle/bosses/Boss_T3.h"
#include "battle/bosses/Boss_T4.h"
#include "battle/bosses/Boss_T5.h"
#include "core/interfaces/BossHud.h"
#include "engine/physics/BoxCollider.h"
#include "helpers/BattleFixture.h"

namespace {

using battle::BossFrame;

class FakeBossHud : public eng::Component, public core::BossHud {
 public:
  struct Bar {
    float hp, max, time, maxTime;
  };
  std::vector<Bar> bars;
  std::vector<std::pair<std::uint64_t, float>> countDowns;  // frame, time left
  int flashStops = 0;
  void SetBossHP(float currentHP, float maxHP, float currentTime, float maxTime) override {
    bars.push_back({currentHP, maxHP, currentTime, maxTime});
  }
  void BossCountDownEffect(float leftTime) override {
    countDowns.emplace_back(world().time().frameCount, leftTime);
  }
  void StopBossCountDownFlash() override { ++flashStops; }
};

// One started game serves all the boss() calls of a test. Prefs, quest counts, the run's chests
// and the hero's health and hits therefore carry over from fight to fight, and tests that loop
// reset what they measure.
class Bosses : public testutil::BattleFixture {
 protected:
  static constexpr std::size_t kTop = 5;

  // The hook is set in the constructor so that it is in place before start() runs. Until it has
  // run, bossHud_ is empty and bossHud() must not be used.
  Bosses() {
    configure = [this](core::GameManager& gm) {
      bossHud_ = &gm.world().createObject("BossHud").addComponent<FakeBossHud>();
    };
  }

  FakeBossHud& bossHud() { return testutil::live(bossHud_); }

  // The boss of tower `tower` on its top floor, the floor's monster health 100.
  template <typename B = BossFrame>
  B& boss(int tower) {
    // The game must run before gm() and floor() are used. The tower is then set before
    // Initialize(), because that is how the floor learns which boss to build.
    startOnce();
    gm().towerCount = tower;
    gm().floorCount = 110;
    battle::Floor& f = floor(kTop);
    // A new boss for each fight: the last one goes, as a new climb would build anew.
    for (const auto& old : f.listNamed)
      if (hero::CharacterController* c = old.get()) world().destroy(c->gameObject());
    // The list is emptied so that at(0) below finds the new boss, and the step gives the old one a
    // frame to go before the floor is built again.
    f.listNamed.clear();
    engine.step();
    // Must precede Initialize(), which derives the boss's health from it: 100 times the tower's
    // factor.
    f.monsterHP = 100;
    f.Initialize(false, 110);
    gm().currentFloor = &f;
    hero().transform().setPosition({testutil::StandInHero::kLine, f.transform().position().y, 0});
    auto* b = dynamic_cast<B*>(f.listNamed.at(0).get());
    EXPECT_NE(b, nullptr);
    // The queue is read when the boss draws, not here, so a test may fill it before or after this
    // call. Its length also tells how many decisions have been made, which some tests use to see
    // whether a boss is acting.
    b->uniform = [this] {
      if (draws.empty()) return 0.99f;
      const float u = draws.front();
      draws.pop_front();
      return u;
    };
    return *b;
  }
  // Puts the hero `dx` units left of the boss.
  void heroAt(const BossFrame& b, float dx) { hero().SetX(b.transform().position().x - dx); }
  // Lets a test write prefs before its first boss and still call boss() repeatedly without
  // starting the game twice.
  void startOnce() {
    if (started_) return;
    start();
    started_ = true;
  }

  std::deque<float> draws;  // the patterns' uniform draws, in order; 0.99 once used up

 private:
  bool started_ = false;
  eng::Handle<FakeBossHud> bossHud_;
};

// --- Hits --------------------------------------------------------------------------------------

TEST_F(Bosses, AnExactKillReportsOnceAndLaterHitsAreIgnored) {
  BossFrame& b = boss(0);
  int ended = 0;
  gm().event_EndBattle.add([&] { ++ended; });
  const float full = b.hp;
  EXPECT_FLOAT_EQ(full, 100 * testutil::live(core::DataManager::instance()).bossHpFactor(0));
  // HitDamage() returns true only for the killing blow. This one leaves exactly 10 health, so the
  // next tests the edge where health reaches 0 without passing it.
  EXPECT_FALSE(b.HitDamage(hero::HIT::NORMAL, full - 10));
  EXPECT_TRUE(b.HitDamage(hero::HIT::NORMAL, 10)) << "exactly to 0 kills";
  EXPECT_FLOAT_EQ(b.currentHP(), 0);
  EXPECT_EQ(played("boss_common_dead"), 1);
  EXPECT_FALSE(b.HitDamage(hero::HIT::NORMAL, 10));
  EXPECT_EQ(played("boss_common_dead"), 1) << "the dead boss does not die again";
  EXPECT_EQ(ended, 1) << "the battle ends once";
  EXPECT_EQ(runResult().listResultChestNum.size(), 1u);
}

TEST_F(Bosses, AnOverkillShowsItsWholeNumberWhileTheBarStopsAtZero) {
  BossFrame& b = boss(1);
  // Effects lent earlier still count, so the test compares with the number before the hit.
  const int numbers = lent("DamageEffect");
  EXPECT_TRUE(b.HitDamage(hero::HIT::CRITICAL, b.hp * 3));
  EXPECT_EQ(lent("DamageEffect"), numbers + 1);
  ASSERT_FALSE(bossHud().bars.empty());
  EXPECT_FLOAT_EQ(bossHud().bars.back().hp, 0);
  EXPECT_FLOAT_EQ(bossHud().bars.back().max, b.hp);
}

TEST_F(Bosses, HitsAfterTheTimeLimitAreIgnored) {
  BossFrame& b = boss(0);
  b.currentTime = 0;
  EXPECT_FALSE(b.HitDamage(hero::HIT::NORMAL, b.hp));
  EXPECT_FLOAT_EQ(b.currentHP(), b.hp);
}

TEST_F(Bosses, TheCrystalWallTakesTenHitsAndTheEleventhHurts) {
  auto& b = boss<battle::Boss_T4>(3);
  // The wall is put up by hand, counter and object together, instead of waiting for the pattern to
  // raise it.
  b.wallHitCount = battle::Boss_T4::kWallHits;
  testutil::live(b.obj_Wall).setActive(true);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_FALSE(b.HitDamage(hero::HIT::NORMAL, 50)) << i;
    EXPECT_FLOAT_EQ(b.currentHP(), b.hp) << "hit " << i << " goes to the wall";
  }
  EXPECT_EQ(b.wallHitCount, 0);
  EXPECT_EQ(played("boss_T4_crystal_shatter"), 1);
  EXPECT_TRUE(testutil::live(b.obj_WallRegdoll).activeSelf());
  // The tenth hit broke the wall but did no damage itself. Only this one reaches the boss and
  // takes its 50.
  EXPECT_FALSE(b.HitDamage(hero::HIT::NORMAL, 50));
  EXPECT_FLOAT_EQ(b.currentHP(), b.hp - 50);
}

// --- Clock -------------------------------------------------------------------------------------

TEST_F(Bosses, TheCountDownRunsEveryFrameFromTenSecondsAlsoInTheFrameReachingZero) {
  BossFrame& b = boss(0);
  b.SetAttack();
  // One frame leaves 10 s plus half a frame, the second 10 s less half a frame, so exactly one
  // call is due. The half frame keeps rounding from deciding the result.
  b.currentTime = 10 + 1.5f / 60;  // 10 s are reached in the second frame
  engine.step(2);
  ASSERT_EQ(bossHud().countDowns.size(), 1u);
  engine.step(30);
  EXPECT_EQ(bossHud().countDowns.size(), 31u) << "one call a frame";
  // Half a frame is left, so the next step takes the clock to half a frame below 0.
  b.currentTime = 0.5f / 60;
  const std::size_t before = bossHud().countDowns.size();
  engine.step();
  ASSERT_EQ(bossHud().countDowns.size(), before + 1);
  EXPECT_LE(bossHud().countDowns.back().second, 0) << "the frame that reaches 0 counts too";
  engine.step(5);
  EXPECT_EQ(bossHud().countDowns.size(), before + 1) << "the clock stops with the finishing move";
}

// --- Death record --------------------------------------------------------------------------------

TEST_F(Bosses, TheKillRecordOfFirstAndSecondKillsAndTheTowerOrder) {
  struct Case {
    int tower, lastTowerBefore;
    bool killedBefore;
    int lastTowerAfter;
  };
  // The tower count rises only when the killed boss is the next in order, that is when the count
  // before equals the tower: 2 with 2 gives 3, but 4 with 2 stays 2.
  const Case cases[] = {
      {0, 0, false, 1},  // first tower's first kill opens the second
      {2, 2, false, 3},  // in order
      {1, 3, true, 3},   // an earlier boss again changes nothing
      {4, 2, false, 2},  // out of order: the count waits for the third
  };
  startOnce();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tower);
    prefs().set(core::keys::LastTowerCount, c.lastTowerBefore);
    // A date well in the past, so that a package time kept from the first kill can be told from
    // one written again now.
    const eng::DateTime earlier = world().now() - eng::TimeSpan::fromDays(3);
    prefs().set(core::keys::FirstKillBoss(c.tower), c.killedBefore);
    if (c.killedBefore) prefs().set(core::keys::BossPackageTime(c.tower), earlier);
    // The flag stays set after a first kill, so it is cleared before each row.
    gm().isBossFirstKill = false;
    BossFrame& b = boss(c.tower);
    EXPECT_TRUE(b.HitDamage(hero::HIT::NORMAL, b.hp));
    EXPECT_EQ(prefs().get(core::keys::LastTowerCount), c.lastTowerAfter);
    // No frame passes between the blow and these checks, so world().now() is still the moment of
    // the kill. The kill time is renewed by every kill, the package time only by the first.
    EXPECT_EQ(prefs().get(core::keys::BossKilledTime(c.tower)), world().now());
    EXPECT_TRUE(prefs().get(core::keys::FirstKillBoss(c.tower)));
    EXPECT_EQ(gm().isBossFirstKill, !c.killedBefore);
    EXPECT_EQ(prefs().get(core::keys::BossPackageTime(c.tower)),
              c.killedBefore ? earlier : world().now());
  }
}

TEST_F(Bosses, EveryBossGrantsItsTowersTopChestAndCountsItsDeeds) {
  std::vector<int> codes;
  for (int tower = 0; tower < 5; ++tower) {
    BossFrame& b = boss(tower);
    // Each tower takes six codes and its top chest has the last of them: tower 3 gives 100000 + 18
    // + 5 = 100023.
    EXPECT_EQ(b.ChestCode(), 100000 + 6 * tower + 5);
    b.HitDamage(hero::HIT::NORMAL, b.hp);
    codes.push_back(b.ChestCode());
    // The general count grows over the loop while each tower has its own count of 1. The cast
    // relies on the towers' quests standing in order in the enum.
    EXPECT_EQ(quests().count(core::QUEST_LIST::KILL_BOSS), tower + 1);
    EXPECT_EQ(quests().count(static_cast<core::QUEST_LIST>(
                  static_cast<int>(core::QUEST_LIST::KILL_BOSS_BY_TOWER0) + tower)),
              1);
  }
  EXPECT_EQ(codes, (std::vector<int>{100005, 100011, 100017, 100023, 100029}));
  EXPECT_EQ(runResult().listResultChestNum, codes);
  // The saved text ends every code with a bar, the last one too.
  EXPECT_EQ(prefs().get(core::keys::Chest), "100005|100011|100017|100023|100029|");
  EXPECT_EQ(bossHud().flashStops, 5);
}

TEST_F(Bosses, TheDeathSlowMotionEndsAfterOneSecondOfGameTime) {
  BossFrame& b = boss(0);
  b.HitDamage(hero::HIT::NORMAL, b.hp);
  engine.step();
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
  // The engine steps real time, so at half speed 2.1 s are 1.05 s of game time, just past the one
  // second the slow motion lasts.
  engine.stepSeconds(2.1);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  engine.stepSeconds(1.1);
  EXPECT_FALSE(testutil::live(b.ts_Box).activeSelf()) << "the chest icon has landed";
}

TEST_F(Bosses, AReloadDuringTheDeathSlowMotionLeavesFullSpeed) {
  BossFrame& b = boss(2);
  b.HitDamage(hero::HIT::NORMAL, b.hp);
  // Ten frames are a sixth of a second, far from the two real seconds the slow motion takes. Full
  // speed after the load thus cannot come from its normal end.
  engine.step(10);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
  engine.loadSceneNow(kMain);
  engine.step(2);
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

// --- Strikes -----------------------------------------------------------------------------------

TEST_F(Bosses, TheSwingReachesLessThanTwoUnitsAndNeverAShieldOrADeadHero) {
  struct Case {
    float dx;
    bool shield;
    float health;
    bool hit;
  };
  // The reach is strict: 1.99 hits and 2.0 does not. The last two rows stand well within reach, so
  // only the shield or the hero's death can stop the blow.
  const Case cases[] = {{1.99f, false, 10, true},
                        {2.0f, false, 10, false},
                        {1.0f, true, 10, false},
                        {1.0f, false, 0, false}};
  BossFrame& b = boss(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    hero().hits.clear();
    hero().pushes = 0;
    hero().shieldShown = c.shield;
    hero().SetHealth(c.health);
    heroAt(b, c.dx);
    b.Attack();
    EXPECT_EQ(hero().hits.size(), c.hit ? 1u : 0u);
    EXPECT_EQ(hero().pushes, c.hit ? 1 : 0);
  }
}

TEST_F(Bosses, NearAndFarStrikesMeetAtExactlyTwoUnits) {
  auto& t3 = boss<battle::Boss_T3>(2);
  struct Case {
    float dx;
    bool far, hit;
  };
  // Near includes 2.0 and far begins just beyond it, so no distance is hit by both and none lies
  // between them.
  const Case cases[] = {
      {2.0f, false, true}, {2.0f, true, false}, {2.01f, true, true}, {2.01f, false, false}};
  for (const Case& c : cases) {
    heroAt(t3, c.dx);
    EXPECT_EQ(t3.StrikeHit(c.far), c.hit) << c.dx << (c.far ? " far" : " near");
  }
  hero().shieldShown = true;
  EXPECT_FALSE(t3.StrikeHit(false));
  hero().shieldShown = false;
  hero().SetHealth(0);
  EXPECT_FALSE(t3.StrikeHit(false));
}

TEST_F(Bosses, TheFarHitReachesOnlyBeyondTwoUnitsWithoutAPush) {
  auto& t4 = boss<battle::Boss_T4>(3);
  // Exactly 2 units is still too near for the far hit, and no hit is recorded.
  heroAt(t4, 2.0f);
  t4.LongAttack();
  EXPECT_TRUE(hero().hits.empty());
  heroAt(t4, 2.5f);
  t4.LongAttack();
  EXPECT_EQ(hero().hits.size(), 1u);
  EXPECT_EQ(hero().pushes, 0);
}

// --- Patterns ----------------------------------------------------------------------------------

TEST_F(Bosses, TheFirstBossWaitsThenSwingsCombosOfOneToThree) {
  struct Case {
    std::deque<float> draws;
    int swings;
  };
  // dash?, combo or slash, then "again?" after each swing.
  const Case cases[] = {
      {{0.9f, 0.1f, 0.9f}, 1}, {{0.9f, 0.1f, 0.1f, 0.9f}, 2}, {{0.9f, 0.1f, 0.1f, 0.1f}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swings);
    draws = c.draws;
    BossFrame& b = boss(0);
    heroAt(b, 1.2f);
    hero().hits.clear();
    b.SetAttack();
    engine.stepSeconds(2.4);
    EXPECT_TRUE(hero().hits.empty()) << "nothing before the first wait ends";
    // Each swing lands 0.45 s into its 2.5 s step.
    engine.stepSeconds(0.1 + 2.5 * (c.swings - 1) + 0.5);
    EXPECT_EQ(static_cast<int>(hero().hits.size()), c.swings);
    engine.stepSeconds(2);
    EXPECT_EQ(static_cast<int>(hero().hits.size()), c.swings) << "the combo is over";
    // This boss stays until the next boss() call, but the queue is refilled before it. Stopping it
    // keeps it from taking the next row's draws.
    b.Stop({});
    engine.step();
  }
}

TEST_F(Bosses, WarningsShowUntilTheFirstKillAndHideThemselves) {
  for (bool killedBefore : {false, true}) {
    SCOPED_TRACE(killedBefore);
    // Prefs exist only once the game has started, and the kill record must be in place before the
    // boss fights.
    startOnce();
    prefs().set(core::keys::FirstKillBoss(0), killedBefore);
    draws = {0.9f, 0.1f, 0.9f};  // one swing
    BossFrame& b = boss(0);
    b.SetAttack();
    engine.stepSeconds(2.6);
    EXPECT_EQ(testutil::live(b.arrObj_Warning[0]).activeSelf(), !killedBefore);
    // 4.1 s after the start. The warning came up at about 2.5 s and so should have gone at about 4
    // s.
    engine.stepSeconds(1.5);
    EXPECT_FALSE(testutil::live(b.arrObj_Warning[0]).activeSelf()) << "1.5 s after showing";
    b.Stop({});
  }
}

TEST_F(Bosses, TheDashPushesOnlyAHeroCloserThanOneAndAHalf) {
  // The two distances lie on either side of a strict limit: 1.49 is pushed, 1.5 is not.
  for (float dx : {1.49f, 1.5f}) {
    draws = {0.1f, 0.9f};  // dash, then the cross slash
    BossFrame& b = boss(0);
    heroAt(b, dx);
    hero().pushes = 0;
    b.SetAttack();
    engine.stepSeconds(2.6);
    EXPECT_EQ(hero().pushes, dx < 1.5f ? 1 : 0) << dx;
    b.Stop({});
  }
}

TEST_F(Bosses, AStopMidComboRestartsWithTheFirstWaitButNotOnTheThirdBoss) {
  draws = {0.9f, 0.1f, 0.1f, 0.1f};
  BossFrame& b = boss(0);
  heroAt(b, 1.2f);
  b.SetAttack();
  engine.stepSeconds(2.5 + 0.6);
  ASSERT_EQ(hero().hits.size(), 1u);
  b.Stop({});
  // The second swing would have landed at 2.5 + 2.5 + 0.45 = 5.45 s. This wait reaches 6.1 s, so
  // its absence shows that the stop cancelled it.
  engine.stepSeconds(3);
  EXPECT_EQ(hero().hits.size(), 1u) << "the rest of the combo is cancelled";
  // Replaces the whole queue, as the cancelled combo may have left draws behind.
  draws = {0.9f, 0.1f, 0.9f};
  b.SetAttack();
  engine.stepSeconds(2.4);
  EXPECT_EQ(hero().hits.size(), 1u) << "the 2.5 s wait again";
  engine.stepSeconds(0.7);
  EXPECT_EQ(hero().hits.size(), 2u);

  // Building the third boss destroys the first, so b must not be used from here on.
  auto& t3 = boss<battle::Boss_T3>(2);
  t3.SetAttack();
  engine.step();
  t3.Stop({});
  EXPECT_TRUE(t3.isRunning(t3.iEnumeratorAttack)) << "a floor stop leaves the third boss fighting";
}

TEST_F(Bosses, RestsKeepTheirRealLengthAtHalfSpeed) {
  // Fifth boss: "Attack1" (3 s game time), then a rest of 0.5 + 0.5 * 1 = 1 s real time.
  draws = {0.1f, 0.5f, 0.1f};
  auto& t5 = boss<battle::Boss_T5>(4);
  heroAt(t5, 5);  // out of every reach
  t5.SetAttack();
  world().setTimeScale(0.5f);
  // 2.5 s + 3 s of game time are 11 s of real time; the rest adds 1 s, not 2.
  engine.stepSeconds(11.2);
  EXPECT_EQ(draws.size(), 1u) << "the first attack drawn, the rest running";
  engine.stepSeconds(1.0);
  EXPECT_TRUE(draws.empty()) << "the rest lasted one real second";
}

TEST_F(Bosses, APausedBossAndItsRiderStayStill) {
  auto& t3 = boss<battle::Boss_T3>(2);
  draws = {0.3f};  // the rider's swing
  t3.SetAttack();
  // Paused before its first frame, so the one queued draw must survive the five seconds and be
  // taken only after Resume().
  t3.Pause();
  EXPECT_FLOAT_EQ(testutil::live(t3.ani_Dwarf).speed(), 0);
  engine.stepSeconds(5);
  EXPECT_EQ(draws.size(), 1u) << "a paused boss draws nothing";
  t3.Resume();
  EXPECT_FLOAT_EQ(testutil::live(t3.ani_Dwarf).speed(), 1);
  engine.stepSeconds(0.2);
  EXPECT_TRUE(draws.empty());
}

TEST_F(Bosses, TheBeamDownsHurtAHeroStandingWhereTheyFall) {
  auto& t2 = boss<battle::Boss_T2>(1);
  // Out of the swing's reach, on the far strike spot; then every pick far.
  hero().SetX(t2.WarningPosition(1).x);
  // The first draw chooses the pattern and the other three send each strike to the far spot, where
  // the hero stands.
  draws = {0.5f, 0.1f, 0.1f, 0.1f};
  t2.SetAttack();
  engine.stepSeconds(3 + 0.4 + 0.8);
  EXPECT_TRUE(hero().hits.empty()) << "nothing before the first strike";
  // The strikes follow each other by 0.87 s, so two gaps and a margin take in all three.
  engine.stepSeconds(0.87 * 2 + 0.7);
  EXPECT_EQ(hero().hits.size(), 3u) << "each of the three strikes, once";
}

// --- Second boss's beam ------------------------------------------------------------------------

TEST_F(Bosses, TheBeamEndsBeforeWhatItHitsOrAHundredUnitsOut) {
  auto& t2 = boss<battle::Boss_T2>(1);
  // Far beside the tower, where nothing stands.
  const eng::Vec3 start{200, 0, 0};
  eng::Vec3 end = t2.ShootBeamInDir(start, {0, 1, 0});
  EXPECT_NEAR(end.y, 100, 1e-3) << "without a hit, 100 units out";
  // A block on the Default layer 5 units to the right: the end sits beamEndOffset before it.
  eng::GameObject& block = world().createObject("Block");
  // The block is one unit wide and centred at 205.5, so its near face is at 205. The step that
  // follows lets the physics take up the new collider.
  block.transform().setPosition({205.5f, 0, 0});
  block.addComponent<eng::BoxCollider>(eng::Vec2{1, 1});
  engine.step();
  end = t2.ShootBeamInDir(start, {1, 0, 0});
  EXPECT_NEAR(end.x, 205 - t2.beamEndOffset, 1e-3);
  // A direction too short to normalise still finds the hit, without an offset.
  end = t2.ShootBeamInDir(start, {1e-6f, 0, 0});
  EXPECT_NEAR(end.x, 205, 1e-3);
}

TEST_F(Bosses, TheFinishingBeamStrikesNineTenthsOfASecondAfterItAppears) {
  auto& t2 = boss<battle::Boss_T2>(1);
  hero().SetHealth(5);
  t2.SetAttack();
  // The next frame runs the clock out and begins the finishing move.
  t2.currentTime = 0.5f / 60;
  engine.step();
  // Eyes 1 s, then 1.6 s of wind-up: the beam objects appear.
  engine.stepSeconds(2.6 + 1.0 / 60);
  ASSERT_TRUE(t2.beam.alive());
  EXPECT_TRUE(t2.isFinalAttackOn);
  EXPECT_TRUE(hero().hits.empty());
  // 0.85 s is just short of the 0.9 s after which the beam strikes, and the following 0.1 s takes
  // it past that.
  engine.stepSeconds(0.85);
  EXPECT_TRUE(hero().hits.empty());
  engine.stepSeconds(0.1);
  ASSERT_EQ(hero().hits.size(), 1u);
  EXPECT_FLOAT_EQ(hero().hits[0].second, BossFrame::kFinishDamage);
  EXPECT_EQ(hero().deaths, 1);
  engine.stepSeconds(2);
  EXPECT_FALSE(t2.beam.alive()) << "the beam faded and went";
}

// --- Finishing moves ---------------------------------------------------------------------------

TEST_F(Bosses, EachFinishingMoveKillsAFiveHeartHeroOnceUnlessTheGuardHolds) {
  for (int tower = 0; tower < 5; ++tower) {
    for (bool guard : {false, true}) {
      SCOPED_TRACE(tower);
      BossFrame& b = boss(tower);
      hero().SetHealth(5);
      hero().hits.clear();
      hero().deaths = 0;
      // With the guard the blow still counts as a hit but causes no death, so both numbers are
      // checked.
      hero().guard = guard;
      heroAt(b, 5);
      b.SetAttack();
      b.currentTime = 0.5f / 60;
      engine.stepSeconds(6);
      EXPECT_EQ(hero().hits.size(), 1u);
      EXPECT_EQ(hero().deaths, guard ? 0 : 1);
      EXPECT_GE(hero().pauses, 1);
      EXPECT_FALSE(testutil::live(floor(kTop).col_Wall).enabled()) << "the wall opened";
      // The hero outlives each fight here. It is released from the finishing move's pause and
      // given full health, or the next boss would meet a paused or dead hero.
      hero().guard = false;
      hero().Resume();
      hero().SetHealth(hero().hp);
    }
  }
}

TEST_F(Bosses, AfterTheLimitOnlyTheFourthAndFifthReplayTheirFinishingMove) {
  for (int tower = 0; tower < 5; ++tower) {
    SCOPED_TRACE(tower);
    BossFrame& b = boss(tower);
    // A revival keeps the hero alive through the first blow, so a second one has somebody to
    // strike.
    hero().revivals = 1;
    hero().SetHealth(5);
    hero().hits.clear();
    heroAt(b, 5);
    b.SetAttack();
    b.currentTime = 0.5f / 60;
    engine.stepSeconds(6);
    ASSERT_EQ(hero().hits.size(), 1u) << "the revival outlasts the blow";
    hero().Resume();
    // The clock has already run out. The bosses of towers 3 and 4 answer by repeating the
    // finishing move, and as hits were not cleared they reach 2; the others stay at 1.
    b.SetAttack();
    engine.stepSeconds(6);
    EXPECT_EQ(hero().hits.size(), tower >= 3 ? 2u : 1u);
    hero().revivals = 0;
    hero().Resume();
    hero().SetHealth(hero().hp);
  }
}

TEST_F(Bosses, NoBlowFallsOnADeadHero) {
  BossFrame& b = boss(4);
  b.SetAttack();
  // Health goes to 0 before the clock is set to its last half frame. Six seconds would cover the
  // whole finishing move if the clock ran on.
  hero().SetHealth(0);
  b.currentTime = 0.5f / 60;
  engine.stepSeconds(6);
  EXPECT_TRUE(hero().hits.empty()) << "the clock waits while the hero is down";
  auto& t5 = static_cast<battle::Boss_T5&>(b);
  heroAt(t5, 1);
  t5.Attack();
  t5.LongAttack();
  EXPECT_TRUE(hero().hits.empty());
  EXPECT_EQ(hero().pushes, 0);
}

// --- Stones ------------------------------------------------------------------------------------

TEST_F(Bosses, AStoneStrikesOnceAtItsFirstLandingWithinReach) {
  auto& t4 = boss<battle::Boss_T4>(3);
  const float groundY = floor(kTop).transform().position().y;
  struct Case {
    float dx;  // stone x minus hero x
    bool hit;
  };
  // The offsets 0.3 and 0.99 are within the stone's reach, 2.0 is not.
  const Case cases[] = {{0.3f, true}, {0.74f + 0.25f, true}, {2.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    hero().hits.clear();
    hero().pushes = 0;
    const float heroX = testutil::StandInHero::kLine;
    hero().SetX(heroX);
    const eng::Handle<eng::GameObject> stone =
        world().instantiate(t4.pref_DropStone, nullptr, eng::Vec3{heroX + c.dx, groundY + 1.5f, 0});
    ASSERT_TRUE(stone.alive());
    engine.stepSeconds(1.5);
    EXPECT_TRUE(testutil::live(stone->getComponent<battle::T4_Boss_Skill_Drop_Stone>()).landed());
    // The stone lies on the floor after landing, so a single hit shows that only the landing
    // strikes, not the contact that follows.
    EXPECT_EQ(hero().hits.size(), c.hit ? 1u : 0u);
    EXPECT_EQ(hero().pushes, c.hit ? 1 : 0);
    if (c.hit) {
      EXPECT_FLOAT_EQ(hero().hits[0].second, 1);
    }
    engine.stepSeconds(3.5);
    // A stone may be marked as destroyed while its handle still finds it, and either state counts
    // as gone.
    EXPECT_FALSE(stone.alive() && !stone->destroyed()) << "gone 3 s after landing";
  }
}

TEST_F(Bosses, QueuedStonesOfAnInterruptedVolleyFallWithTheNext) {
  auto& t4 = boss<battle::Boss_T4>(3);
  draws = {0.9f, 0.1f, 0.1f};  // a volley, two far drops announced
  t4.SetAttack();
  engine.stepSeconds(2.5 + 1 + 0.6);
  const std::size_t queued = t4.queue_Drop.size();
  EXPECT_GE(queued, 1u);
  // No frame runs between this call and the check, so the equal count shows that a restart leaves
  // the queue as it is.
  t4.SetAttack();  // restarts the pattern
  EXPECT_EQ(t4.queue_Drop.size(), queued) << "the drops wait for the next release";
}

// --- Fifth boss's stun -------------------------------------------------------------------------

TEST_F(Bosses, TheStunComesAtTenPercentOrTenSecondsLeft) {
  struct Case {
    float healthShare;
    float timeLeft;
    bool stunned;
  };
  // Both limits include their edge: 10% of health stuns and 10.01% does not, 10 s stuns and 10.1 s
  // does not. Each row keeps the other value far from its limit.
  const Case cases[] = {{0.1f, 30, true}, {0.1001f, 30, false}, {1, 10, true}, {1, 10.1f, false}};
  for (const Case& c : cases) {
    auto& t5 = boss<battle::Boss_T5>(4);
    t5.isSturn = false;
    heroAt(t5, 5);
    t5.SetAttack();
    // Takes off all but the wanted share. For a share of 1 that is a hit of 0, which leaves only
    // the clock to cause the stun.
    t5.HitDamage(hero::HIT::NORMAL, t5.hp * (1 - c.healthShare));
    // Half a frame is added because the step below takes a whole one: 10 ends just under 10 s,
    // 10.1 stays above it.
    t5.currentTime = c.timeLeft + 0.5f / 60;
    engine.step();
    EXPECT_EQ(t5.isSturn, c.stunned) << c.healthShare << " " << c.timeLeft;
  }
}

TEST_F(Bosses, AStunnedBossEndsTheAttackItIsInAndAttacksNoMore) {
  draws = {0.6f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};  // a thunder volley, near strikes
  auto& t5 = boss<battle::Boss_T5>(4);
  heroAt(t5, 1.2f);
  t5.SetAttack();
  engine.stepSeconds(2.5 + 1 + 0.5);
  t5.isSturn = true;  // mid-volley
  engine.stepSeconds(8);
  // The volley's size varies, so the boss is asked how many strikes it drew instead of expecting a
  // fixed number.
  EXPECT_EQ(static_cast<int>(hero().hits.size()), t5.lastVolley()) << "the volley completes";
  const std::size_t hits = hero().hits.size();
  engine.stepSeconds(10);
  EXPECT_EQ(hero().hits.size(), hits) << "no attack after the stun";
}

TEST_F(Bosses, ThunderVolleysHoldThreeToFiveStrikes) {
  auto& t5 = boss<battle::Boss_T5>(4);
  std::set<int> sizes;
  for (int seed = 0; seed < 1000; ++seed) {
    // The size comes from the world's generator and not from the queued draws, which would give
    // 0.99 each time. Fixed seeds make the result repeatable, and the set shows that all three
    // sizes occur and no other does.
    world().random().reseed(static_cast<std::uint64_t>(seed));
    sizes.insert(t5.DrawVolleySize());
  }
  EXPECT_EQ(sizes, (std::set<int>{3, 4, 5}));
}

TEST_F(Bosses, TheStabReachesTheHeroAnywhereEvenBehindItsShield) {
  draws = {0.9f};
  auto& t5 = boss<battle::Boss_T5>(4);
  // Eight units away and shielded, the hero would escape the swing on both counts, but the stab
  // checks neither.
  heroAt(t5, 8);
  hero().shieldShown = true;
  t5.SetAttack();
  engine.stepSeconds(2.5 + 1.7);
  EXPECT_EQ(hero().hits.size(), 1u);
}

}  // namespace
