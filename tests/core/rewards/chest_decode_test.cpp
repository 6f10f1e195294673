// Decoding a chest code and pruning what the chest holds.

#include <gtest/gtest.h>

#include "core/helpers/RewardFixture.h"

namespace core {
namespace {

using R = REWARD_TYPE;
using testing::RewardFixture;

// These tests stop at SetChest, which splits a code into level and kind, draws the number of
// weapons and then removes entries from the chest's own reward list. Random values are scripted
// and used in that order, so a script starts with the weapon count and goes on with the pruning
// draws. Store flags, the tutorial state and the script must be ready before SetChest is called,
// since the list is settled there. No chest is opened.
class ChestDecode : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    start();
  }
};

TEST_F(ChestDecode, EveryKindOfCode) {
  struct Case {
    int code;
    int level;
    bool boss, high;
  };
  // The level is what remains after the base of the range: 10015 gives 15, 100023 gives 23,
  // 1000003 gives 3 and 10000018 gives 18. Only the 10000 range is high, while the three above it
  // are boss chests. Negative box codes pass through as their own level.
  const Case cases[] = {
      {0, 0, false, false},       {29, 29, false, false},      {10015, 15, false, true},
      {100023, 23, true, false},  {100029, 29, true, false},   {1000003, 3, true, false},
      {10000000, 0, true, false}, {10000018, 18, true, false}, {-1, -1, false, false},
      {-2, -2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ChestReward& chest = makeChest({});
    chest.SetChest(c.code);
    EXPECT_EQ(chest.code, c.code);
    EXPECT_EQ(chest.itemLevel, c.level);
    EXPECT_EQ(chest.isBoss, c.boss);
    EXPECT_EQ(chest.isHigh, c.high);
  }
}

TEST_F(ChestDecode, WeaponCountFromTheCumulativeChances) {
  const std::pair<float, int> cases[] = {{0.6f, 2}, {0.2f, 1}, {0.5f, 2}, {0.95f, 3}};
  for (const auto& [v, count] : cases) {
    ChestTemplate t;
    // The count is the position of the first value strictly above the draw. 0.2 is below 0.5 and
    // gives 1; 0.5 is not below itself, so it moves on to 0.8 and gives 2; 0.95 gives 3.
    t.listRate_WeaponCount = {0.5f, 0.8f, 1.0f};
    ChestReward& chest = makeChest(t);
    draws.values({v});
    chest.SetChest(3);
    EXPECT_EQ(chest.weaponCount, count) << v;
  }
  ChestTemplate shortList;
  shortList.listRate_WeaponCount = {0.5f};
  ChestReward& chest = makeChest(shortList);
  draws.values({0.7f});
  chest.SetChest(3);
  EXPECT_EQ(chest.weaponCount, 1);  // no value above the draw: unchanged
}

TEST_F(ChestDecode, ShieldOrArmourExactlyOneStays) {
  for (const auto& [v, kept] : {std::pair{0.2f, R::SHIELD}, std::pair{0.7f, R::ARMOR}}) {
    ChestTemplate t;
    t.listType = {R::WEAPON, R::SHIELD, R::ARMOR};
    t.rate_Shield = 0.5f;
    ChestReward& chest = makeChest(t);
    // The leading 0 is spent on the weapon count. The next value decides between the pair: 0.2 is
    // below the rate of 0.5 and keeps the shield, 0.7 keeps the armour.
    draws.values({0, v});
    chest.SetChest(3);
    EXPECT_EQ(chest.settings.listType, (std::vector<R>{R::WEAPON, kept}));
  }
}

TEST_F(ChestDecode, GoldSkullWalkGoesOnAtTheNextPosition) {
  struct Case {
    std::initializer_list<float> draws;
    std::vector<R> left;
    int drawsUsed;
  };
  const Case cases[] = {
      // All kept: one draw per entry.
      {{0.1f, 0.1f, 0.1f}, {R::GOLD_SKULL, R::GOLD_SKULL, R::GOLD_SKULL, R::KEY}, 3},
      // The first goes; the entry that moved into its place is skipped, the third is drawn.
      {{0.9f, 0.1f}, {R::GOLD_SKULL, R::GOLD_SKULL, R::KEY}, 2},
      {{0.9f, 0.9f}, {R::GOLD_SKULL, R::KEY}, 2},
      // A draw at the rate removes.
      {{0.5f, 0.5f}, {R::GOLD_SKULL, R::KEY}, 2},
  };
  for (const Case& c : cases) {
    ChestTemplate t;
    t.listType = {R::GOLD_SKULL, R::GOLD_SKULL, R::GOLD_SKULL, R::KEY};
    t.rate_GoldSkull = 0.5f;
    ChestReward& chest = makeChest(t);
    // Without this flag the key would be removed whatever its draw, and the expected lists would
    // not end with it.
    store().set(keys::Pet(5), true);
    // A new script per case drops leftovers and starts usedValues at zero again, which the count
    // below depends on.
    draws = testing::ScriptedDraws{};
    draws.values({0});  // weapon count
    draws.values(c.draws);
    draws.values({0});  // the key stays
    chest.SetChest(2);
    EXPECT_EQ(chest.settings.listType, c.left);
    // One draw for the weapon count, those of the walk, and one for the key. A walk that looked at
    // the skipped entry would use one more.
    EXPECT_EQ(draws.usedValues, 1 + c.drawsUsed + 1);
  }
}

TEST_F(ChestDecode, EpicWeaponStaysBelowItsRate) {
  // The comparison is strict: 0.05 stays under a rate of 0.1, while a draw of exactly 0.1 removes
  // the weapon.
  for (const auto& [v, stays] : {std::pair{0.05f, true}, std::pair{0.1f, false}}) {
    ChestTemplate t;
    t.listType = {R::WEAPON, R::EPIC_WEAPON};
    t.rate_EpicWeapon = 0.1f;
    ChestReward& chest = makeChest(t);
    draws.values({0, v});
    chest.SetChest(100005);
    EXPECT_EQ(chest.settings.listType.size(), stays ? 2u : 1u) << v;
  }
}

TEST_F(ChestDecode, KeyRules) {
  struct Case {
    bool pet5;
    int gettedKeys;
    bool tutorial;
    float draw;
    bool stays;
  };
  // With a base rate of 0.05 the raised chance is 0.25, so 0.24 and 0.25 lie on either side of it.
  // Two rows draw 0, which would pass at either chance, so the removal there can only come from
  // the missing pack or the tutorial.
  const Case cases[] = {
      {false, 0, false, 0.0f, false},  // without the key pack never
      {true, 4, false, 0.24f, true},   // five times the chance while fewer than five were found
      {true, 4, false, 0.25f, false}, {true, 5, false, 0.24f, false},  // the base chance afterwards
      {true, 5, false, 0.04f, true},  {true, 0, true, 0.0f, false},    // never during a tutorial
  };
  for (const Case& c : cases) {
    store().set(keys::Pet(5), c.pet5);
    store().set(keys::GettedKeyCount, c.gettedKeys);
    display().isTutorial = c.tutorial;
    ChestTemplate t;
    t.listType = {R::NORMAL_SKULL, R::KEY};
    t.rate_Key = 0.05f;
    ChestReward& chest = makeChest(t);
    draws = testing::ScriptedDraws{};
    draws.values({0, c.draw});
    chest.SetChest(7);
    // The skull entry stays in each case, so the size alone tells whether the key was kept.
    EXPECT_EQ(chest.settings.listType.size(), c.stays ? 2u : 1u)
        << c.pet5 << " " << c.gettedKeys << " " << c.tutorial << " " << c.draw;
  }
}

}  // namespace
}  // namespace core
