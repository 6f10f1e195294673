// The PvP floor exchange: kills feed a gauge per side, every tenth sends an elite to the other
// floor, and from the 30th kill dead minions come back at the rear of the line.

#include <algorithm>

#include "core/PoolManager.h"
#include "hero/helpers/PvPFixture.h"

namespace {

using hero::HIT;
using testutil::live;
using testutil::PvPFixture;

class ExchangeTest : public PvPFixture {
 protected:
  void SetUp() override {
    PvPFixture::SetUp();
    start();
    gm().PvPGameStart();
    engine.step();
  }
  // Kills the nearest live minion of a floor; its death reports the kill.
  void killOne(battle::Floor& f) {
    for (const auto& h : *f.arrMonster)
      if (battle::Monster* m = h.get(); m && m->IsLive()) {
        m->HitDamage(HIT::NORMAL, m->currentHP() + 1);
        return;
      }
    ADD_FAILURE() << "no live minion";
  }
};

TEST_F(ExchangeTest, EveryTenthKillSendsAnEliteToTheOtherFloor) {
  const std::size_t before = aiFloor().listNamed.size();
  for (int k = 1; k <= 10; ++k) {
    floor().RemoveMonsterCount(false);
    ASSERT_FALSE(pvpDisplay().gauges.empty());
    EXPECT_FALSE(pvpDisplay().gauges.back().first) << "the hero's gauge";
    EXPECT_FLOAT_EQ(pvpDisplay().gauges.back().second, static_cast<float>(k % 10) / 10);
    EXPECT_EQ(aiFloor().listNamed.size(), before + (k == 10 ? 1u : 0u)) << "kill " << k;
  }
  const hero::CharacterController& elite = live(aiFloor().listNamed.back());
  EXPECT_FLOAT_EQ(elite.transform().localPosition().x, 4.0f);
  EXPECT_TRUE(elite.isInAIFloor);
  ASSERT_EQ(pvpDisplay().sent.size(), 1u);
  EXPECT_TRUE(pvpDisplay().sent[0]) << "the opponent's floor receives it";
}

TEST_F(ExchangeTest, AnEliteKilledOnTheOpponentsFloorMovesTheOpponentsGauge) {
  aiFloor().RemoveMonsterCount(true);
  ASSERT_FALSE(pvpDisplay().gauges.empty());
  EXPECT_TRUE(pvpDisplay().gauges.back().first);
  EXPECT_EQ(aiFloor().monsterKillCount, 1);
  EXPECT_EQ(floor().monsterKillCount, 0);
}

TEST_F(ExchangeTest, FromTheThirtiethKillDeadMinionsComeBackBehindTheLine) {
  battle::Floor& f = aiFloor();
  std::vector<eng::Handle<battle::Monster>> first(f.arrMonster->begin(), f.arrMonster->end());
  for (int k = 1; k < 30; ++k)
    killOne(f);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), f.arrMonster->begin()))
      << "nothing reused before the 30th kill";
  const float hpBefore = f.finalHP;
  const float rearX = live(f.lastMonster).transform().localPosition().x;
  killOne(f);
  EXPECT_FLOAT_EQ(f.finalHP, hpBefore * 1.02f);
  const battle::Monster& reused = dynamic_cast<const battle::Monster&>(live(f.lastMonster));
  EXPECT_TRUE(reused.IsLive());
  EXPECT_NEAR(reused.transform().localPosition().x, rearX + f.monsterInterval, 1e-3);
  EXPECT_FLOAT_EQ(reused.hp, reused.isHighMonster ? f.finalHP * 2 : f.finalHP);
  EXPECT_TRUE(reused.isInAIFloor);
  EXPECT_EQ(std::count(f.arrMonster->begin(), f.arrMonster->end(),
                       eng::Handle<battle::Monster>(const_cast<battle::Monster*>(&reused))),
            1);
  // Each later kill reuses one more.
  killOne(f);
  EXPECT_FLOAT_EQ(f.finalHP, hpBefore * 1.02f * 1.02f);
}

// A minion lent from "Monster2" goes back there when it is reused, whatever its floor made
// of it meanwhile.
TEST_F(ExchangeTest, AReusedHighMinionGoesBackToItsOwnPool) {
  battle::Floor& f = aiFloor();
  battle::Monster* high = nullptr;
  for (const auto& h : *f.arrMonster)
    if (battle::Monster* m = h.get(); m && m->IsLive() && m->name().starts_with("Monster2[")) {
      high = m;
      break;
    }
  ASSERT_NE(high, nullptr) << "the opponent's floor has a high minion";
  const std::string name = high->name();
  const eng::Handle<battle::Monster> handle = high;
  high->HitDamage(HIT::NORMAL, high->currentHP() + 1);
  ASSERT_EQ(f.queue_DeadMonster.size(), 1u);
  EXPECT_EQ(f.queue_DeadMonster.front(), handle) << "the first dead minion is queued";
  for (int k = 2; k <= 30; ++k)
    for (const auto& h : *f.arrMonster)
      if (battle::Monster* m = h.get(); m && m->IsLive() && m != high) {
        m->HitDamage(HIT::NORMAL, m->currentHP() + 1);
        break;
      }
  ASSERT_EQ(f.monsterKillCount, 30);
  // The 30th kill reused the oldest queued minion: the high one went back to "Monster2" (and
  // may have been lent again at once as the new high minion at the rear).
  const auto& pool = live(core::PoolManager::instance()).dic["Monster2"];
  const auto entry =
      std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.first == name; });
  ASSERT_NE(entry, pool.end()) << name << " is one of \"Monster2\"";
  ASSERT_EQ(entry->second.get(), &high->gameObject());
  if (f.lastMonster.get() == high) {
    EXPECT_TRUE(high->IsLive() && high->isHighMonster) << "lent again as the new rear minion";
  } else {
    EXPECT_EQ(std::count(f.arrMonster->begin(), f.arrMonster->end(), handle), 0);
    EXPECT_FALSE(high->gameObject().activeInHierarchy()) << name << " is free to lend again";
    EXPECT_EQ(high->gameObject().parent(), &live(core::PoolManager::instance()).gameObject());
  }
}

}  // namespace

namespace {

// The hero's instant-kill talent belongs to the hero's floor: on the opponent's floor the
// opponent's blows deal their damage.
TEST_F(ExchangeTest, TheHerosInstantKillActsOnlyOnTheHerosFloor) {
  talents().values[core::TALENT::KILL_IMMEDIATELY] = 1;
  const auto fresh = [](battle::Floor& f) -> battle::Monster& {
    for (const auto& h : *f.arrMonster)
      if (battle::Monster* m = h.get(); m && m->IsLive() && m->currentHP() >= m->hp) return *m;
    ADD_FAILURE() << "no unhurt minion";
    std::abort();
  };
  battle::Monster& theirs = fresh(aiFloor());
  theirs.HitDamage(HIT::NORMAL, 0.5f);
  EXPECT_TRUE(theirs.IsLive());
  EXPECT_FLOAT_EQ(theirs.currentHP(), theirs.hp - 0.5f);
  battle::Monster& mine = fresh(floor());
  mine.HitDamage(HIT::NORMAL, 0.5f);
  EXPECT_FALSE(mine.IsLive()) << "on the hero's floor the talent still kills outright";
}

}  // namespace
