// Opening a chest: the reward sequence, what each reward grants, and the chest list.

#include <gtest/gtest.h>

#include "core/helpers/RewardFixture.h"
#include "core/items/ChestCode.h"
#include "core/items/WeaponForge.h"
#include "engine/util/Numbers.h"

namespace core {
namespace {

using R = REWARD_TYPE;
using testing::RewardFixture;

// A chest gets its contents in SetChest and is then opened by repeated calls of Open. The first
// call grants all rewards, takes the code out of the stored list and shows one reward; later calls
// only show the rest, and a last one closes the screen. The tests therefore compare two sides:
// what the store, inventory and quest counters hold, and what the fake screen and chest were told
// to show. Scripted draws are shared by SetChest and Open, so their order has to follow both.
class ChestOpen : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    start();
  }
  std::vector<R> shownKinds() {
    std::vector<R> out;
    for (const auto& s : chestScreen().shown)
      out.push_back(s.type);
    return out;
  }
};

TEST_F(ChestOpen, WeaponsComeFirstThenTheRestInListOrder) {
  ChestTemplate t;
  t.listType = {R::WEAPON, R::GOLD_SKULL, R::SHIELD};
  // The count needs a value strictly above the draw. Nothing lies below 0, so the first two
  // positions can't be chosen and the third is left.
  t.listRate_WeaponCount = {0.0f, 0.0f, 1.0f};  // always three weapons
  t.rate_GoldSkull = 1;                         // always kept
  ChestReward& chest = makeChest(t);
  chest.SetChest(4);
  ASSERT_EQ(chest.weaponCount, 3);
  store().set(keys::Chest, "4|");

  EXPECT_EQ(openAll(chest), 6);  // five rewards and a last tap
  EXPECT_EQ(sourcesPlaying("ui_reward_hit"), 5);
  // The single WEAPON entry is repeated weaponCount times, and the other kinds follow once each.
  EXPECT_EQ(shownKinds(),
            (std::vector<R>{R::WEAPON, R::WEAPON, R::WEAPON, R::GOLD_SKULL, R::SHIELD}));
  EXPECT_EQ(chestScreen().closed, 1);
  EXPECT_EQ(chestLook().triggers.size(), 4u);  // between rewards
  EXPECT_EQ(chestLook().broken, 1);            // after the last
  EXPECT_EQ(inv().listItem.size(), 4u);        // the default sword and three new weapons
  EXPECT_EQ(chest.openedWeaponCount, 2);
}

TEST_F(ChestOpen, FirstTapGrantsEverythingAndRemovesTheCode) {
  ChestTemplate t;
  t.listType = {R::NORMAL_SKULL, R::GOLD_SKULL, R::KEY};
  t.rate_GoldSkull = 1;
  t.rate_Key = 1;
  store().set(keys::Pet(5), true);
  // The opened code sits between two equal ones, so removing by position or removing too much
  // would leave a different string.
  store().set(keys::Chest, "5|100029|5|");
  ChestReward& chest = makeChest(t);
  // The plain skull entry has no draw in SetChest. Its amount, 150, is the first whole number
  // drawn in Open, and 12 is the amount of gold skulls.
  draws.values({0, 0, 0});  // weapon count, gold skull, key
  draws.ints({150, 12});
  chest.SetChest(100029);

  ASSERT_TRUE(chest.Open());
  // Everything is in the store after the first tap, before the rest is shown.
  EXPECT_EQ(store().get(keys::Chest), "5|5|");
  EXPECT_EQ(gm().chestCount(), 2);
  EXPECT_EQ(gm().skullCount(), 150);
  EXPECT_EQ(gm().goldSkullCount(), 12);
  EXPECT_EQ(gm().key(), 1);
  EXPECT_EQ(store().get(keys::GettedKeyCount), 1);
  EXPECT_EQ(deeds(QUEST_LIST::COLLECT_SKULL), 150);
  EXPECT_EQ(deeds(QUEST_LIST::GET_GOLDSKULL), 12);
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_CHEST), 1);
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_BOSS_CHEST), 1);
  ASSERT_EQ(chestScreen().shown.size(), 1u);
  EXPECT_EQ(chestScreen().shown[0].count, 150);

  // One reward is on the screen already, so two taps show the others and a third closes. None of
  // them may grant again or remove another code.
  EXPECT_EQ(openAll(chest), 3);
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_CHEST), 1);  // counted once
  EXPECT_EQ(store().get(keys::Chest), "5|5|");
}

TEST_F(ChestOpen, AWeaponBoxCountsOnlyAsAChest) {
  ChestTemplate t;
  t.listType = {R::WEAPON};
  store().set(keys::Chest, "1000003|");
  ChestReward& chest = makeChest(t);
  chest.SetChest(chest::WeaponBox(3));
  EXPECT_TRUE(chest.isBoss);
  EXPECT_EQ(chest.itemLevel, 3);
  openAll(chest);
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_CHEST), 1);
  // isBoss is true for this code as well, so the quest counter can't go by that flag. It has to
  // tell weapon boxes from boss chests by the code.
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_BOSS_CHEST), 0);
  EXPECT_EQ(store().get(keys::Chest), "");
}

TEST_F(ChestOpen, OpensItsOwnChestAfterTheListChanged) {
  // The screen read "5|-2|", then a tutorial gift went in front.
  store().set(keys::Chest, "10000000|-2|5|-2|");
  ChestTemplate t;
  t.listType = {R::ARMOR};
  ChestReward& armourBox = makeChest(t);
  armourBox.SetChest(chest::kArmorBox);
  armourBox.Open();
  // Just one of the two -2 entries goes, the first, and the chest now in front is untouched.
  EXPECT_EQ(store().get(keys::Chest), "10000000|5|-2|");
  EXPECT_EQ(deeds(QUEST_LIST::OPEN_BOSS_CHEST), 0);  // classified by its own code
  EXPECT_EQ(deeds(QUEST_LIST::GET_ARMOR), 1);

  ChestReward& floorChest = makeChest({});
  floorChest.SetChest(5);
  floorChest.Open();
  // The second chest also finds its code by value, although the first removal has moved it.
  EXPECT_EQ(store().get(keys::Chest), "10000000|-2|");
  EXPECT_EQ(gm().chestCount(), 2);
}

TEST_F(ChestOpen, ChestCountAndTheListAgree) {
  for (int code : {3, chest::kShieldBox, chest::BossChest(11), chest::kArmorBox})
    inv().AddChest(code, true);
  EXPECT_EQ(gm().chestCount(), 4);
  EXPECT_EQ(inv().GetChestCount(), 4);
  EXPECT_EQ(display().shown(MONEY::CHEST), 4);  // refreshed with the additions
  // The chests are opened in another order than they were added, third and then first, so the
  // counter, the list and the display must agree after removals from the middle and the front.
  for (int code : {chest::BossChest(11), 3}) {
    ChestReward& c = makeChest({});
    c.SetChest(code);
    c.Open();
  }
  EXPECT_EQ(store().get(keys::Chest), "-1|-2|");
  EXPECT_EQ(gm().chestCount(), 2);
  EXPECT_EQ(display().shown(MONEY::CHEST), 2);
}

TEST_F(ChestOpen, AChestWhoseCodeIsGoneStillPaysOnceAndSaysSo) {
  ChestTemplate t;
  t.listType = {R::NORMAL_SKULL};
  ChestReward& chest = makeChest(t);
  // No chest list is stored in this test, so code 9 can't be found. The reward of 120 is still
  // paid, and the log records the mismatch.
  draws.ints({120});
  chest.SetChest(9);
  chest.Open();
  EXPECT_TRUE(engine.logs().contains("code 9 was not in the chest list"));
  EXPECT_EQ(gm().skullCount(), 120);
}

TEST_F(ChestOpen, WeaponStatsFromTheChestLevel) {
  struct Case {
    int kind;
    float gradeDraw;
    ITEM_GRADE grade;
    WEAPON_TYPE type;
    float base;  // base min damage of the kind
    float factor;
  };
  // Lower grade draws give rarer grades. The kind picks the weapon type and its base damage, and
  // the factor rises by 0.2 per grade.
  const Case cases[] = {
      {0, 0.5f, ITEM_GRADE::NORMAL, WEAPON_TYPE::SWORD, 3.0f, 1.0f},
      {1, 0.2f, ITEM_GRADE::UNIQUE, WEAPON_TYPE::SPEAR, 2.0f, 1.2f},
      {2, 0.05f, ITEM_GRADE::LEGENDARY, WEAPON_TYPE::CLAW, 1.2f, 1.4f},
      {0, 0.01f, ITEM_GRADE::HELL, WEAPON_TYPE::SWORD, 3.0f, 1.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.grade));
    ChestTemplate t;
    t.listType = {R::WEAPON};
    ChestReward& chest = makeChest(t);
    draws = testing::ScriptedDraws{};
    // The first value is used in SetChest and the other three in Open, so a changed order of draws
    // would shift each result below.
    draws.values({0, c.gradeDraw, 0.5f, 0.0f});  // count, grade, damage, critical
    draws.ints({c.kind});
    // Grades above NORMAL take one more whole number, which comes back as the skill value checked
    // below.
    if (c.grade != ITEM_GRADE::NORMAL) draws.ints({3});
    chest.SetChest(23);  // L 23
    chest.Open();
    const Weapon& w = *inv().listItem.back();
    EXPECT_EQ(w.grade, c.grade);
    EXPECT_EQ(w.weapon_type, c.type);
    EXPECT_EQ(w.itemLevel, 24);
    EXPECT_EQ(w.tier(), 3);
    EXPECT_EQ(w.name, Weapon::NameKey(c.type, c.grade, 3));
    // An item is one level above its chest, so 23 gives 24, and tier 3 multiplies by 1.5^3 =
    // 3.375. The first row gives 3 x 24 x 1 x 3.375 = 243.
    EXPECT_FLOAT_EQ(w.minDamage, eng::roundTo1(c.base * 24.0f * c.factor * 3.375f));
    const float mid = w.minDamage + (w.maxDamage - w.minDamage) * 0.5f;
    EXPECT_FLOAT_EQ(w.damage, eng::roundTo1(mid));
    const CriticalBases crit;
    const std::size_t g = static_cast<std::size_t>(c.grade);
    EXPECT_FLOAT_EQ(w.minCritical, crit.min[g] + 24 * 0.0015f);
    EXPECT_FLOAT_EQ(w.maxCritical, 24 * 0.003f + crit.max[g]);
    // The critical draw was 0, the low end of the range, whereas the damage draw of 0.5 lands
    // halfway.
    EXPECT_FLOAT_EQ(w.critical, w.minCritical);
    EXPECT_EQ(w.skillValue(), c.grade == ITEM_GRADE::NORMAL ? 0 : 3);
    // A leftover value would mean that a step had skipped its draw.
    EXPECT_TRUE(draws.exhausted());
  }
}

TEST_F(ChestOpen, EpicWeaponAtEffectiveLevel) {
  ChestTemplate t;
  t.listType = {R::EPIC_WEAPON};
  t.rate_EpicWeapon = 1;
  t.epicData = {WeaponData{"SWORD_NAME_EPIC_T0", WEAPON_TYPE::SWORD}};
  ChestReward& chest = makeChest(t);
  // Weapon count, the draw that keeps the epic entry, damage at the low end and critical just
  // short of the high end. The grade takes no draw.
  draws.values({0, 0, 0.0f, 1.0f - 1e-7f});
  chest.SetChest(5);  // L 5
  chest.Open();
  const Weapon& w = *inv().listItem.back();
  EXPECT_EQ(w.grade, ITEM_GRADE::EPIC);
  EXPECT_EQ(w.itemLevel, 6);
  EXPECT_EQ(w.tier(), 0);
  EXPECT_EQ(w.name, "SWORD_NAME_EPIC_T0");
  // E = 8, the HELL factor 1.6 and 1.5^1.
  EXPECT_FLOAT_EQ(w.minDamage, 57.6f);
  EXPECT_FLOAT_EQ(w.maxDamage, 86.4f);
  EXPECT_FLOAT_EQ(w.damage, 57.6f);
  // Level 6 counts as 8 here: 0.05 + 8 x 0.0015 and 0.1 + 8 x 0.003.
  EXPECT_FLOAT_EQ(w.minCritical, 0.062f);
  EXPECT_FLOAT_EQ(w.maxCritical, 0.124f);
  EXPECT_NEAR(w.critical, 0.124f, 1e-6);
  ASSERT_EQ(chestScreen().shown.size(), 1u);
  EXPECT_EQ(chestScreen().shown[0].type, R::EPIC_WEAPON);
}

TEST_F(ChestOpen, ACardRewardShowsTheCardBeforeTheDuplicate) {
  Shield* target = nullptr;
  for (Shield* s : inv().listShield)
    if (s->grade == ITEM_GRADE::LEGENDARY && !target) target = s;
  ASSERT_TRUE(target);
  // The card starts owned, with a level that one more copy will raise, so the states before and
  // after the grant can be told apart.
  target->level = 2;
  target->count = 1;
  ChestTemplate t;
  t.listType = {R::SHIELD};
  ChestReward& chest = makeChest(t);
  draws.values({0, 0.01f});  // count, grade: LEGENDARY by the default thresholds
  chest.SetChest(-1);
  chest.Open();
  ASSERT_EQ(chestScreen().shown.size(), 1u);
  EXPECT_EQ(chestScreen().shown[0].grade, ITEM_GRADE::LEGENDARY);
  // The screen must keep the state from before the grant. Showing the live card would read 3, as
  // the reward is already applied when it appears.
  EXPECT_EQ(chestScreen().shown[0].level, 2);  // as it was
  EXPECT_EQ(deeds(QUEST_LIST::GET_SHIELD), 1);
  int legendaryLevels = 0;
  for (const Shield* s : inv().listShield)
    if (s->grade == ITEM_GRADE::LEGENDARY) legendaryLevels += s->level;
  // The sum over the legendary shields is 3, one more than the 2 set above, so the duplicate
  // raised exactly one level.
  EXPECT_EQ(legendaryLevels, 3);  // the real card moved on
}

TEST_F(ChestOpen, DuringATutorialArmourIsUniqueAndNoKeyComes) {
  // This is set before SetChest because the key is removed there, although the flag and rate below
  // would otherwise keep it. The grade is decided later, in Open.
  display().isTutorial = true;
  store().set(keys::Pet(5), true);
  ChestTemplate t;
  t.listType = {R::ARMOR, R::KEY};
  t.rate_Key = 1;
  t.arrRate_ArmorAndShieldGrade = {1, 1, 1, 1};  // would be HELL
  ChestReward& chest = makeChest(t);
  chest.SetChest(chest::kArmorBox);
  openAll(chest);
  ASSERT_EQ(chestScreen().shown.size(), 1u);
  EXPECT_EQ(chestScreen().shown[0].type, R::ARMOR);
  EXPECT_EQ(chestScreen().shown[0].grade, ITEM_GRADE::UNIQUE);
  EXPECT_EQ(gm().key(), 0);
}

TEST_F(ChestOpen, SoulCostumeAndNothingYieldNothing) {
  ChestTemplate t;
  t.listType = {R::SOUL, R::COSTUME, R::NONE};
  ChestReward& chest = makeChest(t);
  chest.SetChest(0);
  // With nothing to show, the first tap returns false and closes the screen at once, without
  // breaking the chest. The 25 souls are the starting balance.
  EXPECT_FALSE(chest.Open());
  EXPECT_EQ(chestScreen().closed, 1);
  EXPECT_EQ(gm().soulCount(), 25);
  EXPECT_EQ(chestLook().broken, 0);
}

TEST_F(ChestOpen, MoveSlidesToTheTarget) {
  ChestReward& chest = makeChest({});
  chest.Move({3, 1, 0});
  engine.step(3);
  const eng::Vec3 mid = chest.transform().position();
  // After three frames the chest must have left its start but not arrived, which rules out both a
  // jump and a stalled slide.
  EXPECT_GT(mid.x, 0.5f);
  EXPECT_LT(mid.x, 3.0f);
  engine.stepSeconds(0.6);
  EXPECT_EQ(chest.transform().position(), (eng::Vec3{3, 1, 0}));
}

}  // namespace
}  // namespace core
