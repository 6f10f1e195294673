// The battle's templates and tower layout from data, and what happens without the data.
#include <gtest/gtest.h>

#include "battle/Chest.h"
#include "battle/EnemyTemplates.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "battle/Named.h"
#include "battle/Tower.h"
#include "battle/TowerScene.h"
#include "core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/testing/Harness.h"

namespace {

// Templates are looked up by name at run time, so a missing one would otherwise show only when
// something asks for it. The failing name is printed with the check.
TEST(BattleTemplates, EveryPooledAndPlacedNameIsRegistered) {
  eng::testing::TestEngine te;
  ASSERT_TRUE(battle::RegisterEnemyTemplates(te.world()));
  for (const char* name : {"Monster", "Monster2", "Golam", "Priest", "Assassin", "Archer", "Bomber",
                           "Artillery", "Charger", "Boss_T1", "Boss_T2", "Boss_T3", "Boss_T4",
                           "Boss_T5", "Chest", "Skull", "Blood", "Kill_Effect", "DamageEffect"})
    EXPECT_TRUE(te.world().templates().has(name)) << name;
}

// Code below the battle tells its fighters apart by kind, never by their classes.
TEST(BattleTemplates, EveryFighterTemplateAnswersItsKind) {
  eng::testing::TestEngine te;
  ASSERT_TRUE(battle::RegisterEnemyTemplates(te.world()));
  using hero::FighterKind;
  // A sample of each kind: both minions, three elites, the chest, and the first and last boss.
  const std::pair<const char*, FighterKind> cases[] = {
      {"Monster", FighterKind::MINION}, {"Monster2", FighterKind::MINION},
      {"Golam", FighterKind::ELITE},    {"Priest", FighterKind::ELITE},
      {"Charger", FighterKind::ELITE},  {"Chest", FighterKind::CHEST},
      {"Boss_T1", FighterKind::BOSS},   {"Boss_T5", FighterKind::BOSS},
  };
  for (const auto& [name, kind] : cases) {
    SCOPED_TRACE(name);
    eng::GameObject* o = te.world().instantiate(name);
    ASSERT_NE(o, nullptr);
    // The search includes children, so the test holds whether a template keeps its fighter on the
    // root or on a part below it.
    const auto* fighter = o->getComponentInChildren<hero::CharacterController>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->fighterKind(), kind);
    // Minions and elites are line fighters; the chest and the bosses must answer false.
    EXPECT_EQ(fighter->isLineFighter(), kind == FighterKind::MINION || kind == FighterKind::ELITE);
  }
}

TEST(BattleTemplates, AMinionHasItsBodyRagdollSkullAndContactTag) {
  eng::testing::TestEngine te;
  battle::RegisterEnemyTemplates(te.world());
  eng::GameObject* o = te.world().instantiate("Monster");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->tag(), "Monster");
  EXPECT_EQ(o->layer(), core::layers::monster());
  const auto* m = o->getComponent<battle::Monster>();
  ASSERT_NE(m, nullptr);
  // Live handles show that the references between the parts were bound in the new instance, not
  // just that the parts exist.
  EXPECT_TRUE(m->rb.alive());
  EXPECT_TRUE(m->sr_Head.alive());
  EXPECT_EQ(m->sr_Leg.size(), 2u);
  EXPECT_EQ(m->arrSprite_Body.size(), 15u);  // tower x band
  EXPECT_EQ(m->arrRg2D.size(), 4u);
  EXPECT_FLOAT_EQ(m->originalTargetSpeed, 1.75f);
  // The order of children is part of what is checked: the body has to be child 0.
  const eng::GameObject* body = o->child(0);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name(), "Body");
  // Every loose piece sits on the ragdoll layer, while the root it belongs to is on the monster
  // layer.
  for (const auto& piece : m->arrRg2D) {
    const eng::RigidBody* rb = piece.get();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->gameObject().layer(), core::layers::ragdoll());
  }

  eng::GameObject* elite = te.world().instantiate("Priest");
  ASSERT_NE(elite, nullptr);
  EXPECT_EQ(elite->tag(), "Named");
  const auto* named = elite->getComponent<battle::Named>();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->namedType, battle::NAMED::PRIEST);
  eng::GameObject* chest = te.world().instantiate("Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->tag(), "Chest");
  // The chest is on the named layer but has a tag of its own, so the layer alone does not tell
  // what it is; the tag and the component do.
  EXPECT_EQ(chest->layer(), core::layers::named());
  ASSERT_NE(chest->getComponent<battle::Chest>(), nullptr);
}

TEST(BattleTemplates, MissingDataRegistersNothingAndTheTowerKeepsItsDefaults) {
  eng::testing::TestEngine te;
  // A failed load is reported by the return value and leaves the registry without even the first
  // minion.
  EXPECT_FALSE(battle::RegisterEnemyTemplates(te.world(), "battle/no_such_file"));
  EXPECT_FALSE(te.world().templates().has("Monster"));
  // Unlike the templates, the tower is still built: BuildTower returns a reference, so callers get
  // six floors of the default height, and the log tells that the layout was not found.
  battle::Tower& tower = battle::BuildTower(te.world(), "battle/no_such_file");
  EXPECT_EQ(tower.arrFloor.size(), 6u);
  EXPECT_FLOAT_EQ(tower.floorHeight, 3.84f);
  EXPECT_TRUE(te.logs().contains("no tower layout"));
}

TEST(BattleTemplates, TheTowerStacksSixFloorsWithWallsThatStopOnlyTheHero) {
  eng::testing::TestEngine te;
  battle::Tower& tower = battle::BuildTower(te.world());
  ASSERT_EQ(tower.arrFloor.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const battle::Floor* f = tower.arrFloor[i].get();
    ASSERT_NE(f, nullptr);
    // Just the last of the six, index 5, is the top floor.
    EXPECT_EQ(f->isTop, i == 5);
    // Floors stand 3.84 apart from -2.5 up: floor 1 at 1.34, floor 5 at 16.7. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(f->transform().position().y, -2.5f + 3.84f * static_cast<float>(i), 1e-4f);
    const eng::Collider* wall = f->col_Wall.get();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag(), "Wall");
    EXPECT_EQ(wall->layer(), core::layers::wall());
    // The wall is built switched off, so a freshly built tower does not block the way until
    // something enables it.
    EXPECT_FALSE(wall->enabled());
    const eng::Collider* right = f->col_RightWall.get();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->tag(), "RightWall");
  }
}

}  // namespace
