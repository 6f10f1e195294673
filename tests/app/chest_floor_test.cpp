// Floors with a breakable chest and elites clear with the play driver: the elites walk past the
// chest in front of them to the hero, and the chest breaks once they are dead. One case per
// tower and elite kind that tower allows, on the tower's floor 30 (a middle floor: an elite in
// front, one off screen, the chest at x 2) and on its floor 40 (a save floor with three elites).

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/Chest.h"
#include "battle/EliteAttacks.h"
#include "battle/Floor.h"
#include "battle/Named.h"
#include "core/FloorPosition.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "helpers/HeadlessClimb.h"

namespace {

struct Case {
  int tower;
  int kind;  // NAMED - 1
  int floor;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "tower " << c.tower + 1 << ", elite kind " << c.kind << ", floor " << c.floor + 1;
}

std::string nameOf(const testing::TestParamInfo<Case>& info) {
  return "Tower" + std::to_string(info.param.tower + 1) + "Kind" + std::to_string(info.param.kind) +
         "Floor" + std::to_string(info.param.floor + 1);
}

// Every elite kind a tower allows, from the floor's own lists.
std::vector<Case> cases() {
  const battle::Floor defaults;
  const std::vector<int>* lists[] = {&defaults.arrNamedNum_T1, &defaults.arrNamedNum_T2,
                                     &defaults.arrNamedNum_T3, &defaults.arrNamedNum_T4,
                                     &defaults.arrNamedNum_T5};
  std::vector<Case> all;
  for (int tower = 0; tower < 5; ++tower)
    for (const int kind : *lists[tower]) {
      all.push_back({tower, kind, 29});
      all.push_back({tower, kind, 39});
    }
  return all;
}

// Ninety seconds of game time: the floor's walk-in, the fight and the chest.
constexpr int kFrameLimit = 90 * 60;

class ChestFloor : public testing::TestWithParam<Case> {};

TEST_P(ChestFloor, ClearsWithThePlayDriver) {
  const Case c = GetParam();
  const int start = core::FloorPosition{c.tower, c.floor}.absolute();
  fttest::HeadlessClimb game(7, start);
  game.world().sceneLoaded.add([&](int) {
    // Only this kind is drawn, and the save floor keeps its chest: it was climbed past before.
    for (battle::Floor* floor : game.world().findComponents<battle::Floor>())
      for (std::vector<int>& kinds : floor->listNamedNum)
        kinds = {c.kind};
    if (eng::PrefStore* store = game.world().prefs())
      core::Prefs(*store).set(core::keys::LastFloorCount, start + 1);
  });
  game.boot();

  bool seen = false;
  int elites = 0;
  for (int frame = 0; frame < kFrameLimit && game.stats().floorsCleared == 0; ++frame) {
    game.step();
    battle::Floor* floor = battle::CurrentFloor();
    hero::PlayerController* hero = fttest::HeadlessClimb::hero();
    if (!floor || !hero || game.stats().heroState == "not started") continue;
    // A weapon fit for the floor: a fresh player's could not fell a fifth tower's elites. What
    // is tested is that the enemies come to the hero and the chest can be reached.
    hero->attackPower = std::max(hero->attackPower, floor->monsterHP);
    if (!seen) {
      seen = true;
      ASSERT_NE(floor->chest.get(), nullptr) << "a chest stands on the floor";
      for (std::size_t i = 0; i < floor->NamedCount(); ++i)
        if (const hero::CharacterController* n = floor->NamedAt(i);
            n && n->fighterKind() == hero::FighterKind::ELITE) {
          EXPECT_EQ(static_cast<int>(battle::EliteKindOf(*n)), c.kind + 1) << n->name();
          ++elites;
        }
    }
  }
  EXPECT_GE(elites, c.floor == 39 ? 3 : 2);
  EXPECT_EQ(game.stats().floorsCleared, 1) << game.autoplay().summary();
  EXPECT_EQ(game.stats().heroState.find("dead"), std::string::npos) << game.autoplay().summary();
}

INSTANTIATE_TEST_SUITE_P(EveryTowerAndEliteKind, ChestFloor, testing::ValuesIn(cases()), nameOf);

}  // namespace
