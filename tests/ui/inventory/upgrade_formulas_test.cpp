// The inventory panel's prices, yields and texts, computed without a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/helpers/ScriptedDraws.h"
#include "core/items/ChestCode.h"
#include "ui/inventory/UpgradeFormulas.h"

namespace ui::upgrade {
namespace {

using core::ITEM_GRADE;

// Checks the panel's arithmetic and texts as plain functions, with no scene, store or fixture.
// Tests build weapons with this helper, pass them with a shared default tuning and compare the
// results with worked figures. Most functions only read the weapon; ApplyLevelUp changes it in
// place and takes its random values from scripted draws.
core::Weapon weapon(ITEM_GRADE grade, int level, int enchant = 0, int totalSoul = 0) {
  core::Weapon w;
  w.grade = grade;
  w.itemLevel = level;
  w.enchant = enchant;
  w.totalSoul = totalSoul;
  return w;
}

// The figures below hold for the default tuning, so a changed default shows up as failures in
// these tables.
const UpgradeTuning kTuning{};

TEST(UpgradeFormulas, EnchantPriceTable) {
  struct Case {
    ITEM_GRADE grade;
    int level, enchant, price;
  };
  // At NORMAL level 1 each enchant adds one soul to the price: 2, then 3, and 11 after nine. At
  // HELL level 24 ten enchants raise it from 82 to 712.
  const Case cases[] = {
      {ITEM_GRADE::NORMAL, 1, 0, 2},
      {ITEM_GRADE::NORMAL, 1, 1, 3},
      {ITEM_GRADE::NORMAL, 1, 9, 11},
      {ITEM_GRADE::HELL, 24, 0, 82},
      {ITEM_GRADE::HELL, 24, 10, 712},
      // EPIC and GOD price like HELL.
      {ITEM_GRADE::EPIC, 24, 10, 712},
      {ITEM_GRADE::GOD, 24, 0, 82},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EnchantPrice(weapon(c.grade, c.level, c.enchant), kTuning), c.price)
        << core::toString(c.grade) << " level " << c.level << " enchant " << c.enchant;
}

TEST(UpgradeFormulas, DismantleYieldOfOneWeapon) {
  // 0.5 x 1 floors to 0, then at least 1; the video doubles it.
  const core::Weapon w = weapon(ITEM_GRADE::NORMAL, 1);
  const std::vector<const core::Weapon*> list{&w};
  // The arguments after the list are the selected index, the equipped index (-1 for none), the
  // check box and the talent bonus.
  const int y = DismantleYield(list, 0, -1, false, 0, kTuning);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(2 * y, 2);
  // The enchant souls come back a third at a time: 2 x 6 + floor(10 / 3).
  EXPECT_EQ(DismantleYieldOne(weapon(ITEM_GRADE::LEGENDARY, 6, 2, 10), kTuning), 15);
  // The GET_SOUL_UP talent scales the total.
  const core::Weapon u = weapon(ITEM_GRADE::UNIQUE, 10);
  // A UNIQUE weapon yields its level, so 10 x (1 + 0.5) = 15.
  EXPECT_EQ(DismantleYield({&u}, 0, -1, false, 0.5f, kTuning), 15);
}

TEST(UpgradeFormulas, EpicAndGodDismantleAndRefundLikeHell) {
  for (ITEM_GRADE g : {ITEM_GRADE::EPIC, ITEM_GRADE::GOD}) {
    EXPECT_EQ(DismantleYieldOne(weapon(g, 10), kTuning),
              DismantleYieldOne(weapon(ITEM_GRADE::HELL, 10), kTuning));
    // The refund is based on the level reached, 11, and not on the present 10. With a third of the
    // 30 souls that makes 2 x (55 + 10) = 130.
    EXPECT_EQ(LevelUpRefund(weapon(g, 10, 1, 30), 11, kTuning), 2 * (5 * 11 + 10));
  }
}

TEST(UpgradeFormulas, CheckBoxDismantlesEveryWeaponOfTheGradeButTheEquippedOne) {
  const core::Weapon a = weapon(ITEM_GRADE::UNIQUE, 3);
  const core::Weapon b = weapon(ITEM_GRADE::NORMAL, 5);
  const core::Weapon c = weapon(ITEM_GRADE::UNIQUE, 4, 1, 9);  // equipped
  const core::Weapon d = weapon(ITEM_GRADE::UNIQUE, 6);
  const std::vector<const core::Weapon*> list{&a, &b, &c, &d};
  // Index 1 is of another grade and index 2 is equipped, so only 0 and 3 remain.
  const std::vector<int> targets = DismantleTargets(list, 0, 2, true);
  EXPECT_EQ(targets, (std::vector<int>{0, 3}));
  EXPECT_EQ(DismantleYield(list, 0, 2, true, 0, kTuning), 3 + 6);
  // One removal stands before the equipped weapon.
  EXPECT_EQ(EquipedAfterRemoval(2, targets), 1);
  // Without the check box only the selected weapon goes, and never the equipped one.
  EXPECT_EQ(DismantleTargets(list, 1, 2, false), (std::vector<int>{1}));
  // An equipped weapon that is itself selected gives no target, and neither does index 7, past the
  // end of the list of four.
  EXPECT_TRUE(DismantleTargets(list, 2, 2, false).empty());
  EXPECT_TRUE(DismantleTargets(list, 7, 2, true).empty());
}

TEST(UpgradeFormulas, RerollPrices) {
  core::Weapon hell = weapon(ITEM_GRADE::HELL, 20);
  std::vector<int> prices;
  for (int i = 0; i < 3; ++i) {
    prices.push_back(RerollPrice(hell, kTuning));
    // RerollPrice only reads the count, so the test raises it by hand. Each reroll adds a quarter
    // of the first price and does not compound: 400, 500, 600 and not 625.
    ++hell.rerollCount;
  }
  EXPECT_EQ(prices, (std::vector<int>{400, 500, 600}));
  const struct {
    ITEM_GRADE grade;
    int first, second;
  } grades[] = {{ITEM_GRADE::NORMAL, 200, 250},
                {ITEM_GRADE::UNIQUE, 240, 300},
                {ITEM_GRADE::LEGENDARY, 300, 375},
                {ITEM_GRADE::EPIC, 600, 750},
                {ITEM_GRADE::GOD, 800, 1000}};
  for (const auto& g : grades) {
    core::Weapon w = weapon(g.grade, 1);
    EXPECT_EQ(RerollPrice(w, kTuning), g.first) << core::toString(g.grade);
    w.rerollCount = 1;
    EXPECT_EQ(RerollPrice(w, kTuning), g.second) << core::toString(g.grade);
  }
  EXPECT_EQ(kGoldRerollPrice, 10);
}

TEST(UpgradeFormulas, LevelCapFromTheHighestFloor) {
  const int c = core::chest::ReachedLevel(150, 5);
  EXPECT_EQ(c, 7);
  // A weapon standing at the cap may still rise once, so level 8 is reached with a cap of 7.
  EXPECT_TRUE(CanLevelUp(7, c));
  EXPECT_FALSE(CanLevelUp(8, c));
  EXPECT_EQ(core::chest::ReachedLevel(340, 5), 18);
  // The code is 1000000 plus the level, here 18. The box tests use the same floor and expect the
  // same code.
  EXPECT_EQ(core::chest::WeaponBox(core::chest::ReachedLevel(340, 5)), 1000018);
}

TEST(UpgradeFormulas, LevelUpRefundsAndRerollsTheStats) {
  // UNIQUE level 6 with 20 enchant souls reaching level 7: 2 x (1 x 7 + 6).
  core::Weapon w = weapon(ITEM_GRADE::UNIQUE, 6, 2, 20);
  // Worked out before ApplyLevelUp, which clears the enchant and the souls that the refund is
  // based on.
  EXPECT_EQ(LevelUpRefund(w, 7, kTuning), 26);
  EXPECT_EQ(LevelUpRefund(weapon(ITEM_GRADE::UNIQUE, 6), 7, kTuning), 0) << "never enchanted";

  // The first draw places the damage halfway between its bounds, (50.4 + 75.6) / 2 = 63. The
  // second, 0, puts the critical at its minimum, 0.05 + 0.0105 = 0.0605.
  core::testing::ScriptedDraws draws{0.5f, 0};
  ApplyLevelUp(w, kTuning, draws);
  EXPECT_EQ(w.itemLevel, 7);
  EXPECT_EQ(w.enchant, 0);
  EXPECT_EQ(w.totalSoul, 0);
  EXPECT_EQ(w.iconNum, 1) << "the icon it showed at level 6: UNIQUE + tier 0 x 4";
  // Sword: 3 x 7 x 1.6 x 1.5^1 = 50.4 and 4.5 x 7 x 1.6 x 1.5 = 75.6.
  EXPECT_FLOAT_EQ(w.minDamage, 50.4f);
  EXPECT_FLOAT_EQ(w.maxDamage, 75.6f);
  EXPECT_FLOAT_EQ(w.damage, 63.0f);
  EXPECT_FLOAT_EQ(w.minCritical, 0.05f + 7 * 0.0015f);
  EXPECT_FLOAT_EQ(w.maxCritical, 7 * 0.003f + 0.1f);
  EXPECT_FLOAT_EQ(w.critical, w.minCritical);
}

TEST(UpgradeFormulas, UnlockPriceGrowsToFiveThousand) {
  // The price is (n + 1) x 1000 for n unlocks already made, held at 5000 from n = 4 on.
  const int expected[] = {1000, 2000, 3000, 4000, 5000, 5000, 5000};
  for (int n = 0; n < 7; ++n)
    EXPECT_EQ(UnlockPrice(n), expected[n]) << n << " unlocks";
}

TEST(UpgradeFormulas, BigHitAmounts) {
  EXPECT_EQ(EnchantBigHit(82, kTuning), 82);
  // A tenth of the yield: 0.1 would round to nothing, so it is raised to 1.
  EXPECT_EQ(DismantleBigHit(1, kTuning), 1) << "at least one soul";
  EXPECT_EQ(DismantleBigHit(125, kTuning), 12) << "12.5 rounds to even";
}

TEST(UpgradeFormulas, InfoPanelTexts) {
  EXPECT_EQ(EnchantText(0), "");
  EXPECT_EQ(EnchantText(3), "+3");
  EXPECT_EQ(PowerText(12345.6f), "12346");
  EXPECT_EQ(PowerText(999.94f), "999.9");
  // A zero bonus is left out instead of being shown as +0.0.
  EXPECT_EQ(DamageText(10, 0), "10.0");
  EXPECT_EQ(DamageText(10, 3), "10.0+3.0");
  EXPECT_EQ(CriticalText(0.0234f), "2.3%");
  EXPECT_EQ(LevelLine(7, ITEM_GRADE::HELL, "Hell"), "Lv.7 <color=#E91000FF>Hell</color>");
  EXPECT_STREQ(AttackTypeKey(core::WEAPON_TYPE::SPEAR), "LONG_ATTACK");
  EXPECT_STREQ(AttackTypeKey(core::WEAPON_TYPE::CLAW), "DOUBLE_ATTACK");
  EXPECT_STREQ(AttackTypeKey(core::WEAPON_TYPE::SWORD), "NORMAL_ATTACK");
}

TEST(UpgradeFormulas, CardInfoLines) {
  // Armour card 5, LEGENDARY, one passive: the value 25 and the skill at level 2.
  EXPECT_EQ(ArmorPassiveRate(5, 0), 25);
  EXPECT_EQ(CardSkillLine(core::ITEM_TYPE::ARMOR, ITEM_GRADE::LEGENDARY, 1, "none", "Armour"),
            "Armour Lv.2");
  // A NORMAL card with a passive and a HELL card without one both fall back to the given text.
  EXPECT_EQ(CardSkillLine(core::ITEM_TYPE::ARMOR, ITEM_GRADE::NORMAL, 1, "none", "Armour"), "none");
  EXPECT_EQ(CardSkillLine(core::ITEM_TYPE::SHIELD, ITEM_GRADE::HELL, 0, "none", "Shield"), "none");
  EXPECT_EQ(ShieldPassiveRate(11, 2), 15);
  EXPECT_EQ(ShieldPassiveRate(0, 0), 0) << "card 0 has no passive lines";
  EXPECT_EQ(ArmorPassiveRate(12, 0), 0);
  EXPECT_EQ(ArmorPassiveRate(3, 3), 0);
  // Armour shows 12.5 percent as the whole number 12, while a shield keeps the half.
  EXPECT_FLOAT_EQ(CardDevilPowerShown(core::ITEM_TYPE::ARMOR, 0.125f), 12);
  EXPECT_FLOAT_EQ(CardDevilPowerShown(core::ITEM_TYPE::SHIELD, 0.125f), 12.5f);
}

TEST(UpgradeFormulas, DevilPowerTrophySuffix) {
  EXPECT_EQ(TrophyBonusPercent(0), 2);
  EXPECT_EQ(TrophyBonusPercent(4), 8);
  // An index past the trophies gives no bonus.
  EXPECT_EQ(TrophyBonusPercent(9), 0);
  // The bonus is a share of the devil power: 1.5 x 0.05 = 0.075, shown as a percentage.
  EXPECT_EQ(DevilBonusSuffix(1.5f, 0.05f), " + 8%");  // 7.5 rounds to even
  EXPECT_EQ(DevilBonusSuffix(1.5f, 0), "");
}

TEST(UpgradeFormulas, GaugeFillStaysInside) {
  // (4 - 3) / (5 - 3) = 0.5. Equal bounds would divide by zero and give 0 instead, and 9 would
  // give 3 but is held at 1.
  EXPECT_FLOAT_EQ(GaugeFill(4, 3, 5), 0.5f);
  EXPECT_FLOAT_EQ(GaugeFill(4, 4, 4), 0) << "empty bounds";
  EXPECT_FLOAT_EQ(GaugeFill(9, 3, 5), 1);
}

}  // namespace
}  // namespace ui::upgrade
