// The PvP opponent's set-up from the stored rating and the match level, and its thresholds.

#include <set>

#include "core/items/ItemKinds.h"
#include "hero/helpers/PvPFixture.h"

namespace {

using testutil::live;
using testutil::PvPFixture;

// Switches the opponent on once, then lets a test run its set-up again and again through buildAt
// with a chosen rating and level. Much of the set-up is drawn at random, so the tests repeat it
// and check ranges, or collect the values seen to show that the whole range turns up.
class OpponentSetupTest : public PvPFixture {
 protected:
  void SetUp() override {
    PvPFixture::SetUp();
    start();
    switchOn();
  }
  // One set-up at a rating and level, the scene's pets shown again first.
  void buildAt(int score, int level) {
    // Rating and level must be in place before Initialize(), which builds the opponent from them.
    prefs().set(core::keys::PvPScore, score);
    gm().pvpLevel = level;
    // Pets shown and trophies hidden is the starting state, so what is visible afterwards comes
    // from this round and not from an earlier one.
    for (const auto& h : ai().arrPet)
      live(h).gameObject().setActive(true);
    for (const auto& t : ai().arrObj_Trophy)
      live(t).setActive(false);
    ai().Initialize();
  }
  int shownPets() {
    int n = 0;
    for (const auto& h : ai().arrPet)
      n += live(h).gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  int shownTrophy() {
    // Gives the lowest trophy shown, or -1 for none; a second one shown at the same time would go
    // unnoticed.
    for (std::size_t i = 0; i < ai().arrObj_Trophy.size(); ++i)
      if (live(ai().arrObj_Trophy[i]).activeSelf()) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(OpponentSetupTest, TheDefaultRatingBuildsAWeakLevelZeroOpponent) {
  for (int i = 0; i < 40; ++i) {
    buildAt(50, 0);
    EXPECT_EQ(shownTrophy(), -1);
    EXPECT_GE(ai().devilPower, 0.07f);
    EXPECT_LE(ai().devilPower, 0.084f);
    EXPECT_EQ(ai().weapon.itemLevel, 1);
    EXPECT_EQ(ai().weapon.grade, core::ITEM_GRADE::LEGENDARY);
    EXPECT_GE(ai().weapon.enchant, 0);
    EXPECT_LE(ai().weapon.enchant, 8);
    EXPECT_GE(ai().weapon.damage, ai().weapon.minDamage);
    EXPECT_LE(ai().weapon.damage, ai().weapon.maxDamage);
    // Rounded to one decimal.
    EXPECT_NEAR(ai().weapon.damage * 10, std::round(ai().weapon.damage * 10), 1e-3);
    EXPECT_FLOAT_EQ(ai().attackPower, ai().weapon.damage);
    EXPECT_EQ(ai().currentHP(), ai().hp);
  }
}

TEST_F(OpponentSetupTest, AtSixHundredTheFirstTrophyShowsHalfTheTimeAndTheTierRises) {
  int shown = 0;
  for (int i = 0; i < 60; ++i) {
    buildAt(600, 0);
    const int t = shownTrophy();
    EXPECT_TRUE(t == -1 || t == 0);
    shown += t == 0 ? 1 : 0;
    EXPECT_GE(ai().devilPower, 0.5f);
    EXPECT_LE(ai().devilPower, 0.6f);
    EXPECT_EQ(ai().weapon.itemLevel, 7);
  }
  // Half of 60 rounds is 30, and a fair draw strays by about 4, so limits of 11 to 49 leave room
  // for chance and still catch a draw that nearly always goes one way.
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 50);
}

TEST_F(OpponentSetupTest, LevelThreeAtThreeThousandWithFiveTowersCastsTheFifthEpicKind) {
  gm().maxTowerCount = 5;
  const auto& epics = live(core::InventoryManager::instance()).arrEpicWeaponDefaultData;
  // Guards epics[4] below, the fifth kind, against a shorter list.
  ASSERT_GE(epics.size(), 5u);
  for (int i = 0; i < 10; ++i) {
    buildAt(3000, 3);
    EXPECT_EQ(ai().weapon.grade, core::ITEM_GRADE::EPIC);
    EXPECT_EQ(ai().weapon.itemLevel, 30);
    EXPECT_EQ(ai().weapon.tier(), 4);
    EXPECT_EQ(ai().weapon.weapon_type, epics[4].type);
    EXPECT_EQ(shownPets(), 5) << "level 3 keeps every pet";
    // At or above the gauge's end the enchant range is [16j, 16j + 50] with j = 5 + 4.
    EXPECT_GE(ai().weapon.enchant, 16 * 9);
    EXPECT_LE(ai().weapon.enchant, 16 * 9 + 50);
  }
}

TEST_F(OpponentSetupTest, PetsKeptFollowTheLevelsDraw) {
  struct Case {
    int level, lo, hi;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 1, 3}, Case{2, 2, 5}}) {
    std::set<int> seen;
    for (int i = 0; i < 80; ++i) {
      buildAt(50, c.level);
      const int n = shownPets();
      EXPECT_GE(n, c.lo) << "level " << c.level;
      EXPECT_LE(n, c.hi) << "level " << c.level;
      seen.insert(n);
      // Pet 2 kept: one heart more (the passives may add their own).
      const bool pet2 = live(ai().arrPet[2]).gameObject().activeSelf();
      EXPECT_GE(ai().hp, ai().baseHp + (pet2 ? 1.0f : 0.0f));
    }
    // Every count in the range must turn up: level 2 has to show 2, 3, 4 and 5 pets within its 80
    // rounds.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "level " << c.level;
  }
}

TEST_F(OpponentSetupTest, ALowArmourUsesEverySkillAtOneBubble) {
  for (const core::ITEM_GRADE g : {core::ITEM_GRADE::NORMAL, core::ITEM_GRADE::UNIQUE}) {
    ai().armor.grade = g;
    // The draw is repeated because a single 1 could be luck; a higher stack in the last round
    // would fail the test.
    for (int i = 0; i < 20; ++i)
      for (int slot = 0; slot < 3; ++slot)
        ai().SetSkillMaxStack(slot);
    EXPECT_EQ(ai().random_DashSkillStack, 1);
    EXPECT_EQ(ai().random_DeffenseSkillStack, 1);
    EXPECT_EQ(ai().random_AttackSkillStack, 1);
  }
  ai().armor.grade = core::ITEM_GRADE::GOD;
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    ai().SetSkillMaxStack(0);
    seen.insert(ai().random_DashSkillStack);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(OpponentSetupTest, TheHerosOwnFieldsStayAsTheyWere) {
  // A copy, not a reference, so a change to the hero's weapon during the set-up would show.
  const core::Weapon before = hero().weapon;
  const float critical = hero().critical;
  const float hp = hero().hp;
  buildAt(3000, 3);
  EXPECT_EQ(hero().weapon.GetSaveData(), before.GetSaveData());
  EXPECT_FLOAT_EQ(hero().critical, critical);
  EXPECT_FLOAT_EQ(hero().hp, hp);
}

TEST_F(OpponentSetupTest, DamageFollowsItsWeaponAndDevilPower) {
  buildAt(50, 0);
  // The fields are set after buildAt, since Initialize() would overwrite them.
  ai().weapon.damage = 10;
  ai().weapon.enchant = 5;
  ai().devilPower = 0.5f;
  ai().damageUpPerAttack = 0.25f;
  ai().damageUpByWeaponType = 0.25f;
  ai().buffDamage = 3;
  // Damage and enchant make 15, the three bonuses add up to 1 + 0.5 + 0.25 + 0.25 = 2, and the
  // buff is added last, outside the product: 33.
  EXPECT_FLOAT_EQ(ai().finalDamage(), 15 * 2.0f + 3);
}

// Ties go to the even digit: 1.25 is 12.5 tenths and becomes 12, while 1.35 is taken as 13.5 and
// becomes 14. Rounding halves up would give 1.3 for the first. A value with one decimal, such as
// 4.5, stays as it is.
TEST(OpponentRounding, DamageRoundsHalfToEvenAtOneDecimal) {
  EXPECT_FLOAT_EQ(hero::roundDamage(1.25f), 1.2f);
  EXPECT_FLOAT_EQ(hero::roundDamage(1.35f), 1.4f);
  EXPECT_FLOAT_EQ(hero::roundDamage(4.5f), 4.5f);
}

}  // namespace
