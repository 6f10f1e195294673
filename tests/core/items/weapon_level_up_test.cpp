// A weapon's level cap by the furthest floor reached, and the stats a level-up gives.

#include <gtest/gtest.h>

#include "core/helpers/ScriptedDraws.h"
#include "core/items/WeaponForge.h"

namespace core {
namespace {

TEST(WeaponLevelCap, SixLevelsATowerAndOnePerTwentyFloors) {
  struct Case {
    int lastFloorCount, maxTowerCount, cap;
  };
  for (const Case c : {Case{0, 5, 0},
                       {19, 5, 0},
                       {20, 5, 1},
                       {29, 5, 1},
                       {110, 5, 5},
                       {111, 5, 6},
                       {150, 5, 7},
                       {554, 5, 29},
                       {555, 5, 29},
                       // A cap beyond the playable towers is cut to their last level.
                       {554, 2, 11},
                       {-5, 5, 0}})
    EXPECT_EQ(WeaponLevelCap(c.lastFloorCount, c.maxTowerCount), c.cap)
        << "LastFloorCount " << c.lastFloorCount << ", " << c.maxTowerCount << " towers";
  // "LastFloorCount" 150: a level-7 weapon levels up, a level-8 one does not.
  EXPECT_GE(WeaponLevelCap(150, 5), 7);
  EXPECT_LT(WeaponLevelCap(150, 5), 8);
}

TEST(WeaponLevelUp, RollsTheKindsBasePairAtTheNextLevelWithTheHellFactor) {
  struct Case {
    WEAPON_TYPE type;
    ITEM_GRADE grade;
    int from;
    float minDamage, maxDamage;
  };
  // P x 1.6 x 1.5^(P / 6): the tower step comes at P = 6 already (the chest roll's at 7).
  for (const Case c : {Case{WEAPON_TYPE::SWORD, ITEM_GRADE::NORMAL, 1, 9.6f, 14.4f},
                       {WEAPON_TYPE::SWORD, ITEM_GRADE::UNIQUE, 5, 43.2f, 64.8f},
                       {WEAPON_TYPE::SPEAR, ITEM_GRADE::HELL, 6, 33.6f, 50.4f},
                       {WEAPON_TYPE::CLAW, ITEM_GRADE::LEGENDARY, 11, 51.8f, 77.8f}}) {
    Weapon w;
    w.weapon_type = c.type;
    w.grade = c.grade;
    w.itemLevel = c.from;
    testing::ScriptedDraws draws{0.5f, 1.0f};
    LevelUpWeapon(w, WeaponTuning{}, draws);
    const float p = static_cast<float>(c.from + 1);
    EXPECT_EQ(w.itemLevel, c.from + 1);
    EXPECT_FLOAT_EQ(w.minDamage, c.minDamage) << "from level " << c.from;
    EXPECT_FLOAT_EQ(w.maxDamage, c.maxDamage) << "from level " << c.from;
    EXPECT_NEAR(w.damage, (c.minDamage + c.maxDamage) / 2, 0.051f);
    // The HELL critical bases whatever the grade; the draw of 1 gives the top.
    EXPECT_FLOAT_EQ(w.minCritical, 0.05f + p * 0.0015f);
    EXPECT_FLOAT_EQ(w.maxCritical, p * 0.003f + 0.1f);
    EXPECT_FLOAT_EQ(w.critical, w.maxCritical);
    EXPECT_EQ(draws.usedValues, 2);
  }
}

TEST(WeaponLevelUp, ClearsTheEnchantAndKeepsThePictureShownBefore) {
  Weapon w;
  w.grade = ITEM_GRADE::UNIQUE;
  w.itemLevel = 6;
  w.enchant = 4;
  w.totalSoul = 20;
  testing::ScriptedDraws draws;
  LevelUpWeapon(w, WeaponTuning{}, draws);
  EXPECT_EQ(w.enchant, 0);
  EXPECT_EQ(w.totalSoul, 0);
  EXPECT_EQ(w.itemLevel, 7);
  EXPECT_EQ(w.iconNum, 1) << "grade 1 + tier 0 x 4: the look of level 6, not of tier 1";
  EXPECT_EQ(w.damage, w.minDamage) << "a draw of 0 is the lowest damage";

  w.iconNum = 9;  // already fixed: stays
  LevelUpWeapon(w, WeaponTuning{}, draws);
  EXPECT_EQ(w.iconNum, 9);
}

}  // namespace
}  // namespace core
