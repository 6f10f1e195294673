// Floor 19 of towers 1 to 4 with each elite kind the tower allows in front (the draw scripted),
// played by the driver with a strong set past the tutorials: every floor clears, the elite
// acts (marches, casts, shoots, lobs, charges or lights its fuse) and the barrier sweeps. The
// first tower draws no assassin below floor 21: its assassin is met on floor 29.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Loadout.h"
#include "battle/EliteAttacks.h"
#include "battle/Floor.h"
#include "battle/Named.h"
#include "battle/Named_Archer.h"
#include "battle/Named_Artillery.h"
#include "battle/Named_Charger.h"
#include "battle/Named_Sturner.h"
#include "core/FloorPosition.h"
#include "engine/anim/Animator.h"
#include "helpers/HeadlessClimb.h"

namespace {

struct Case {
  int tower;
  int kind;        // NAMED - 1
  int floor = 18;  // index within the tower
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "tower " << c.tower + 1 << ", floor " << c.floor + 1 << ", elite kind " << c.kind;
}

std::vector<Case> cases() {
  const battle::Floor defaults;
  const std::vector<int>* lists[] = {&defaults.arrNamedNum_T1, &defaults.arrNamedNum_T2,
                                     &defaults.arrNamedNum_T3, &defaults.arrNamedNum_T4};
  std::vector<Case> all;
  for (int tower = 0; tower < 4; ++tower)
    for (const int kind : *lists[tower])
      if (tower != 0 || kind != 2)  // no assassin below floor 21 of the first tower
        all.push_back({tower, kind});
  all.push_back({0, 2, 28});
  return all;
}

// What shows that an elite of its kind did its own thing.
bool acted(const hero::CharacterController& elite, float startX) {
  using battle::NAMED;
  switch (battle::EliteKindOf(elite)) {
    case NAMED::PRIEST:
      return static_cast<const battle::Named&>(elite).IsCasting() ||
             static_cast<const battle::Named&>(elite).isSkillCasted;
    case NAMED::ARTLLERY: {
      const auto& gun = static_cast<const battle::Named_Artillery&>(elite);
      const eng::GameObject* bomb = gun.obj_Bomb.get();
      return bomb && bomb->activeSelf();
    }
    case NAMED::CHARGER:
      return elite.IsWindingUp();
    case NAMED::ARCHER: {
      // It walks into range and draws; one that starts in range only draws.
      const eng::Animator* a = elite.animator.get();
      return (a && a->isInState("act")) || elite.transform().localPosition().x < startX - 0.5f;
    }
    case NAMED::BOMBER:
      return static_cast<const battle::Named_Sturner&>(elite).isBomb;
    default:
      return elite.transform().localPosition().x < startX - 0.5f;
  }
}

class EliteFloor : public testing::TestWithParam<Case> {};

TEST_P(EliteFloor, ClearsWithTheEliteActingAndTheBarrierSweeping) {
  const Case c = GetParam();
  const int start = core::FloorPosition{c.tower, c.floor}.absolute();
  std::string why;
  // The god weapon fells tower 2's archer in the second before its first draw; the tower's own
  // epic set lets it shoot.
  const bool archerOfTower2 = c.tower == 1 && c.kind + 1 == static_cast<int>(battle::NAMED::ARCHER);
  fttest::HeadlessClimb game(3, start,
                             app::findLoadout(archerOfTower2 ? "epic-t1" : "god-sword", why));
  game.world().sceneLoaded.add([&](int) {
    for (battle::Floor* floor : game.world().findComponents<battle::Floor>())
      for (std::vector<int>& kinds : floor->listNamedNum)
        kinds = {c.kind};
  });
  game.boot();
  bool sawElite = false, elitesActed = false, barrierSwept = false;
  int fightFrames = 0;
  float eliteStart = 0;
  eng::Handle<hero::CharacterController> elite;
  for (int frame = 0; frame < 150 * 60 && game.stats().floorsCleared == 0; ++frame) {
    game.step();
    battle::Floor* floor = battle::CurrentFloor();
    if (!floor || game.stats().heroState == "not started") continue;
    if (floor->isEnemyAttacking) ++fightFrames;
    // Floors here often clear before the scenery's first barrier (8 to 15 s in): send one 3 s
    // into the fight, as the scenery does, so every case fights through a sweep.
    if (fightFrames == 3 * 60 && !barrierSwept) floor->MoveBarrier();
    if (!sawElite)
      for (std::size_t i = 0; i < floor->NamedCount(); ++i)
        if (hero::CharacterController* n = floor->NamedAt(i);
            n && battle::EliteKindOf(*n) != battle::NAMED::NONE) {
          EXPECT_EQ(static_cast<int>(battle::EliteKindOf(*n)), c.kind + 1);
          sawElite = true;
          elite = n;
          eliteStart = n->transform().localPosition().x;
          break;
        }
    if (const hero::CharacterController* e = elite.get(); e && e->IsLive())
      elitesActed = elitesActed || acted(*e, eliteStart);
    if (const eng::GameObject* barrier = floor->Barrier(); barrier && barrier->activeSelf())
      barrierSwept = true;
  }
  EXPECT_TRUE(sawElite);
  EXPECT_TRUE(elitesActed) << game.autoplay().summary();
  EXPECT_TRUE(barrierSwept) << game.autoplay().summary();
  EXPECT_EQ(game.stats().floorsCleared, 1) << game.autoplay().summary();
  EXPECT_EQ(game.stats().heroState.find("dead"), std::string::npos) << game.autoplay().summary();
}

INSTANTIATE_TEST_SUITE_P(TowersOneToFour, EliteFloor, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& param) {
                           const Case& c = param.param;
                           return "Tower" + std::to_string(c.tower + 1) +
                                  (c.floor == 18 ? "" : "Floor" + std::to_string(c.floor + 1)) +
                                  "Kind" + std::to_string(c.kind);
                         });

}  // namespace
