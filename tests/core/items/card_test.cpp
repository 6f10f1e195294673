// Shield and armour cards: duplicates needed, devil power, text form, copies.

#include <gtest/gtest.h>

#include "core/items/Armor.h"
#include "core/items/Shield.h"

namespace core {
namespace {

// Pins down the rules that shield and armour cards share: duplicates needed per level, power, the
// "level/count" save text, copying and the choice of art. Each test builds a card directly, sets
// its fields and reads the derived value, so no catalogue is needed.
TEST(Card, NeedCountRoundsHalvesToEven) {
  // The table fits 1 + level / 2 with the half rounded to even: level 5 gives 2.5 -> 2, so 3,
  // while level 7 gives 3.5 -> 4, so 5.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3},
                                       {6, 4}, {7, 5}, {8, 5}, {9, 5}, {10, 6}};
  for (const auto& [level, need] : cases) {
    Shield s;
    s.level = level;
    EXPECT_EQ(s.needCount(), need) << "level " << level;
  }
}

TEST(Card, DevilPowerIsTheGradePowerTimesTheLevel) {
  Armor a;
  a.grade = ITEM_GRADE::LEGENDARY;
  EXPECT_FLOAT_EQ(a.devilPower(), 0.0f);
  a.level = 3;
  EXPECT_FLOAT_EQ(a.devilPower(), 0.3f);
  // Index 2 is the LEGENDARY slot: 0.12 x level 3 = 0.36.
  a.arrFloat_AttackPower[2] = 0.12f;
  EXPECT_FLOAT_EQ(a.devilPower(), 0.36f);
}

TEST(Card, TextForm) {
  Shield s;
  EXPECT_TRUE(s.SetData("3/1"));
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.GetSaveData(), "3/1");
  for (const char* bad : {"3", "", "a/1", "3/b", "/"}) {
    EXPECT_FALSE(s.SetData(bad)) << bad;
    EXPECT_EQ(s.GetSaveData(), "3/1");
  }
}

TEST(Card, CopyKeepsStateAndPowersAndStaysSeparate) {
  Shield s;
  s.num = 4;
  s.name = "SHIELD_NAME_4";
  s.grade = ITEM_GRADE::UNIQUE;
  s.level = 2;
  s.count = 1;
  s.arrFloat_AttackPower[1] = 0.07f;
  const auto copy = s.Copy();
  s.level = 3;
  s.count = 0;
  EXPECT_EQ(copy->level, 2);
  EXPECT_EQ(copy->count, 1);
  EXPECT_EQ(copy->num, 4);
  EXPECT_EQ(copy->name, "SHIELD_NAME_4");
  EXPECT_EQ(copy->type, ITEM_TYPE::SHIELD);
  // 0.07 x the copied level 2; the source, now at level 3, would give 0.21.
  EXPECT_FLOAT_EQ(copy->devilPower(), 0.14f);
}

TEST(Card, ArtByCardNumber) {
  ItemSprites art;
  art.arrSprite_ArmorIcon = {"a0", "a1"};
  art.arrSprite_Head = {"h0", "h1"};
  Armor a;
  a.num = 1;
  EXPECT_EQ(a.icon(art), "a1");
  EXPECT_EQ(a.sprite_Head(art), "h1");
  a.num = 7;  // beyond the art: clamped
  EXPECT_EQ(a.icon(art), "a1");
  // Clamping needs at least one entry; an empty list gives an empty name.
  EXPECT_EQ(a.sprite_Leg(art), "");
}

}  // namespace
}  // namespace core
