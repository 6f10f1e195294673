// The weapon record and the values derived from a weapon.

#include "core/items/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace core {
namespace {

// Covers the weapon's slash-separated save record and the values computed from its fields: tier,
// power, returned souls, name key and art. The record tests write a weapon, read it back and
// compare, then try an older, shorter form and damaged ones. The value tests set only the fields
// that a formula reads and leave the rest at their defaults, which this record spells out.
constexpr const char* kDefaultRecord =
    "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0/-1";

// The record starts with item type, grade, weapon kind, then the sword, spear and claw skills,
// name, level, lowest damage, highest damage and damage; the icon number comes last.
TEST(WeaponRecord, DefaultWeaponWritesTheDefaultsInFieldOrder) {
  EXPECT_EQ(Weapon().GetSaveData(), kDefaultRecord);
}

TEST(WeaponRecord, RoundTripKeepsEveryField) {
  Weapon w;
  w.grade = ITEM_GRADE::LEGENDARY;
  w.weapon_type = WEAPON_TYPE::CLAW;
  w.clawSkill = CLAW_SKILL::CLAW_ACTIVE_2;
  w.name = "CLAW_NAME_LEGENDARY_T3";
  w.itemLevel = 24;
  w.minDamage = 64.1f;
  w.maxDamage = 96.2f;
  w.damage = 80.3f;
  w.minCritical = 0.066f;
  w.maxCritical = 0.142f;
  // Seven digits, so that a record rounding to a few decimals would fail the round trip.
  w.critical = 0.1034567f;
  w.enchant = 7;
  w.totalSoul = 123;
  w.rerollCount = 4;
  w.iconNum = 14;

  const std::string record = w.GetSaveData();
  const auto back = Weapon::FromSaveData(record);
  ASSERT_TRUE(back);
  // Comparing the text again also covers the fields that have no check of their own below, such as
  // the damage and critical limits.
  EXPECT_EQ(back->GetSaveData(), record);
  EXPECT_EQ(back->grade, ITEM_GRADE::LEGENDARY);
  EXPECT_EQ(back->weapon_type, WEAPON_TYPE::CLAW);
  EXPECT_EQ(back->clawSkill, CLAW_SKILL::CLAW_ACTIVE_2);
  EXPECT_EQ(back->name, "CLAW_NAME_LEGENDARY_T3");
  EXPECT_EQ(back->itemLevel, 24);
  EXPECT_FLOAT_EQ(back->damage, 80.3f);
  // Neighbouring floats near 0.1 lie about 7e-9 apart, so this tolerance demands exactly the same
  // float.
  EXPECT_NEAR(back->critical, 0.1034567f, 1e-9);
  EXPECT_EQ(back->enchant, 7);
  EXPECT_EQ(back->totalSoul, 123);
  EXPECT_EQ(back->rerollCount, 4);
  EXPECT_EQ(back->iconNum, 14);
}

TEST(WeaponRecord, SeventeenFieldsReadWithIconFollowingGradeAndWriteEighteen) {
  const auto w =
      Weapon::FromSaveData("0/1/1/0/2/0/SPEAR_NAME_UNIQUE_T0/3/7.2/10.8/9/0.0145/0.049/0.02/0/0/0");
  ASSERT_TRUE(w);
  // -1 means no fixed icon: the picture is then worked out from grade and tier.
  EXPECT_EQ(w->iconNum, -1);
  EXPECT_EQ(w->spearSkill, SPEAR_SKILL::SPEAR_ACTIVE_1);
  const std::string again = w->GetSaveData();
  // 17 slashes separate 18 fields, so the icon number has been added.
  EXPECT_EQ(std::count(again.begin(), again.end(), '/'), 17);
  EXPECT_TRUE(again.ends_with("/-1"));
}

TEST(WeaponRecord, UnreadableRecords) {
  const char* cases[] = {
      "",
      "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0",      // 16 fields
      "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/one/3/4.5/3/0.0015/0.023/0.0015/0/0/0",  // level
      "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4,5/3/0.0015/0.023/0.0015/0/0/0",    // comma
      "0/9/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0",    // grade
      "0/0/3/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0",    // kind
      "0/0/0/4/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0",    // skill
      "1/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0",    // a shield
      "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0/x",  // icon
  };
  // Apart from the empty and the 16-field record, each has an accepted field count, so it is the
  // one bad value that gets it refused.
  for (const char* record : cases)
    EXPECT_FALSE(Weapon::FromSaveData(record)) << record;
}

TEST(WeaponValues, TierByLevel) {
  // Tier is (level - 1) / 6 in whole numbers: level 6 gives 5 / 6 = 0, level 7 gives 6 / 6 = 1 and
  // level 30 gives 29 / 6 = 4.
  const std::pair<int, int> cases[] = {{1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {30, 4}};
  for (const auto& [level, tier] : cases) {
    Weapon w;
    w.itemLevel = level;
    EXPECT_EQ(w.tier(), tier) << level;
  }
}

TEST(WeaponValues, Power) {
  Weapon w;
  // (1 + critical 0.0015) x damage 3; a sword has no kind factor.
  EXPECT_FLOAT_EQ(w.power(), 1.0015f * 3.0f);
  // One more enchant adds a tenth of the base damage. The steps add up rather than compound, so
  // ten of them give 6.0 and not 3 x 1.1^10 = 7.8.
  EXPECT_FLOAT_EQ(w.nextPower(), 1.0015f * 3.3f);
  w.enchant = 10;
  EXPECT_FLOAT_EQ(w.power(), 1.0015f * 6.0f);  // the damage term doubles
  w.enchant = 0;
  w.weapon_type = WEAPON_TYPE::CLAW;
  EXPECT_FLOAT_EQ(w.power(), 1.0015f * 3.0f * 2.3f);
  w.weapon_type = WEAPON_TYPE::SPEAR;
  EXPECT_FLOAT_EQ(w.power(), 1.0015f * 3.0f * 1.25f);
}

TEST(WeaponValues, SoulsBack) {
  Weapon w;
  w.totalSoul = 10;
  // Whole-number division: 10 / 3 gives 3, and 2 / 3 below gives nothing back.
  EXPECT_EQ(w.getSoul(3), 3);
  w.totalSoul = 2;
  EXPECT_EQ(w.getSoul(3), 0);
}

TEST(WeaponValues, NameKeys) {
  EXPECT_EQ(Weapon::NameKey(WEAPON_TYPE::SPEAR, ITEM_GRADE::HELL, 2), "SPEAR_NAME_HELL_T2");
  EXPECT_EQ(Weapon::NameKey(WEAPON_TYPE::CLAW, ITEM_GRADE::EPIC, 2), "CLAW_NAME_EPIC_T2");
  // GOD names carry no tier suffix, so the 5 is ignored.
  EXPECT_EQ(Weapon::NameKey(WEAPON_TYPE::SWORD, ITEM_GRADE::GOD, 5), "SWORD_NAME_GOD");
}

// Builds art lists whose names end in their own index, so a returned name shows which index was
// chosen. Only the lists used below are filled; the claw lists stay empty for the clamping test.
ItemSprites numberedSprites() {
  ItemSprites s;
  for (int i = 0; i < 20; ++i) {
    s.arrSprite_SwordIcon.push_back("sword_icon" + std::to_string(i));
    s.arrSprite_Spear.push_back("spear" + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i)
    s.arrSprite_EpicIcon.push_back("epic_icon" + std::to_string(i));
  for (int i = 0; i < 3; ++i)
    s.arrSprite_God.push_back("god" + std::to_string(i));
  return s;
}

TEST(WeaponValues, IconAndSpriteIndices) {
  const ItemSprites s = numberedSprites();
  Weapon w;
  w.grade = ITEM_GRADE::LEGENDARY;
  w.itemLevel = 6;
  // LEGENDARY is grade 2: 2 + tier 0 x 4 = 2, and one tier up 2 + 1 x 4 = 6.
  EXPECT_EQ(w.icon(s), "sword_icon2");
  w.itemLevel = 7;  // into tier 1: the icon follows
  EXPECT_EQ(w.icon(s), "sword_icon6");
  w.iconNum = 5;  // fixed
  // Level 13 would give 2 + 2 x 4 = 10, but the fixed number wins.
  w.itemLevel = 13;
  EXPECT_EQ(w.icon(s), "sword_icon5");

  Weapon epic;
  epic.grade = ITEM_GRADE::EPIC;
  epic.itemLevel = 18;
  EXPECT_EQ(epic.icon(s), "epic_icon2");

  Weapon god;
  god.grade = ITEM_GRADE::GOD;
  god.weapon_type = WEAPON_TYPE::SPEAR;
  // Level 36 is tier 5, which god art does not use: the index is the weapon kind, 1 for a spear.
  god.itemLevel = 36;
  EXPECT_EQ(god.sprite(s), "god1");

  Weapon spear;
  spear.weapon_type = WEAPON_TYPE::SPEAR;
  spear.grade = ITEM_GRADE::HELL;
  // HELL is grade 3: 3 + tier 4 x 4 = 19, the last of the 20 entries.
  spear.itemLevel = 30;
  EXPECT_EQ(spear.sprite(s), "spear19");
}

TEST(WeaponValues, IndicesBeyondTheArtAreClamped) {
  const ItemSprites s = numberedSprites();
  Weapon w;
  w.iconNum = 99;
  EXPECT_EQ(w.icon(s), "sword_icon19");
  w.weapon_type = WEAPON_TYPE::CLAW;  // no claw art at all
  EXPECT_EQ(w.icon(s), "");
  Weapon epic;
  epic.grade = ITEM_GRADE::EPIC;
  epic.itemLevel = 60;  // tier 9
  EXPECT_EQ(epic.icon(s), "epic_icon4");
}

}  // namespace
}  // namespace core
