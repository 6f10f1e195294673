// The chest screen's pure rules: template choice, spots, the open button and reward looks.

#include <gtest/gtest.h>

#include "ui/chest/ChestRules.h"

namespace ui::chest {
namespace {

using core::ChestKind;
using core::ITEM_GRADE;
using core::REWARD_TYPE;

// The range of the code picks the kind and, for floor, high and boss chests, the rest picks the
// tower: 15 and 10015 both give tower 2. The weapon boxes and the negative codes give tower 0,
// even with a remainder, as 1000003 shows.
TEST(ChestRules, TemplateOfEveryKindOfCode) {
  const struct {
    int code;
    ChestKind kind;
    int tower;
  } cases[] = {
      {15, ChestKind::FLOOR, 2},
      {0, ChestKind::FLOOR, 0},
      {10015, ChestKind::HIGH, 2},  // the tower counts from 10000, as the level does
      {100023, ChestKind::BOSS, 3},
      {1000003, ChestKind::WEAPON_BOX, 0},
      {10000018, ChestKind::HIGH_WEAPON_BOX, 0},
      {-1, ChestKind::SHIELD_BOX, 0},
      {-2, ChestKind::ARMOR_BOX, 0},
  };
  for (const auto& c : cases) {
    const auto choice = ChooseTemplate(c.code);
    // The result is dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(choice) << c.code;
    EXPECT_EQ(choice->kind, c.kind) << c.code;
    EXPECT_EQ(choice->tower, c.tower) << c.code;
  }
  EXPECT_FALSE(ChooseTemplate(-3));
  // A tower past the looks there are takes the last one.
  EXPECT_EQ(BoundedTower(9, 5), 4);
  // Values are pulled into 0 to count - 1. With a count of 0 the answer is 0 and not -1, though
  // there is then nothing to index.
  EXPECT_EQ(BoundedTower(-1, 5), 0);
  EXPECT_EQ(BoundedTower(3, 0), 0);
}

TEST(ChestRules, SpotsOfTheRow) {
  const Spots s{{1, 2, 0}, {5, 0, 3}, {0, 0, 1}, {1, 0, 0}};
  const eng::Vec3 front = SpotPosition(s, 0);
  EXPECT_FLOAT_EQ(front.x, 1);
  EXPECT_FLOAT_EQ(front.z, -1);
  const eng::Vec3 second = SpotPosition(s, 1);
  EXPECT_FLOAT_EQ(second.x, 5);
  EXPECT_FLOAT_EQ(second.z, 3);
  // The row starts with the second chest, so index 3 is two steps on: each adds 0.3 in x and 1 in
  // z, giving 5 + 0.6 and 3 + 2.
  const eng::Vec3 fourth = SpotPosition(s, 3);
  EXPECT_FLOAT_EQ(fourth.x, 5.6f);
  EXPECT_FLOAT_EQ(fourth.z, 5);
}

TEST(ChestRules, OpenButtonState) {
  EXPECT_EQ(OpenButtonFor(0, false).errorKey, "NO_CHEST");
  EXPECT_FALSE(OpenButtonFor(0, true).enabled);
  // With no chest and a full inventory at once, the missing chest is the message shown.
  EXPECT_EQ(OpenButtonFor(0, true).errorKey, "NO_CHEST");
  EXPECT_EQ(OpenButtonFor(2, true).errorKey, "INVENTORY_FULL");
  EXPECT_FALSE(OpenButtonFor(2, true).enabled);
  EXPECT_TRUE(OpenButtonFor(2, false).enabled);
  EXPECT_EQ(OpenButtonFor(2, false).errorKey, "");
  // A bar closes each code, so the text ends in one and two bars mean two chests, not three.
  EXPECT_EQ(ChestCountOf("10000000|-2|"), 2);
  EXPECT_EQ(ChestCountOf(""), 0);
}

TEST(ChestRules, RewardLooks) {
  // The rows pin how type and grade combine. A weapon changes to the high look between UNIQUE and
  // LEGENDARY; the shield and armor rows share the 2.5 s lock and the gauge and differ in the
  // sound; a key plays OpenHigh yet locks for only 0.5 s.
  const struct {
    REWARD_TYPE type;
    ITEM_GRADE grade;
    const char* trigger;
    float lock;
    bool highSound, gauge;
  } cases[] = {
      {REWARD_TYPE::WEAPON, ITEM_GRADE::NORMAL, "Open", 0.5f, false, false},
      {REWARD_TYPE::WEAPON, ITEM_GRADE::UNIQUE, "Open", 0.5f, false, false},
      {REWARD_TYPE::WEAPON, ITEM_GRADE::LEGENDARY, "OpenHigh", 1.5f, true, false},
      {REWARD_TYPE::EPIC_WEAPON, ITEM_GRADE::EPIC, "OpenHigh", 1.5f, true, false},
      {REWARD_TYPE::NORMAL_SKULL, ITEM_GRADE::NORMAL, "Open_Skull", 0.5f, false, false},
      {REWARD_TYPE::GOLD_SKULL, ITEM_GRADE::NORMAL, "Open_Skull", 0.5f, false, false},
      {REWARD_TYPE::SHIELD, ITEM_GRADE::UNIQUE, "Open_ShieldArmor", 2.5f, false, true},
      {REWARD_TYPE::ARMOR, ITEM_GRADE::HELL, "Open_ShieldArmor", 2.5f, true, true},
      {REWARD_TYPE::KEY, ITEM_GRADE::NORMAL, "OpenHigh", 0.5f, false, false},
      {REWARD_TYPE::SOUL, ITEM_GRADE::NORMAL, "Open", 0.5f, false, false},
  };
  for (const auto& c : cases) {
    const RewardLook look = LookOf(c.type, c.grade);
    // Compares the text; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(look.trigger, c.trigger) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(look.lockSeconds, c.lock) << static_cast<int>(c.type);
    EXPECT_EQ(look.highSound, c.highSound) << static_cast<int>(c.type);
    EXPECT_EQ(look.gauge, c.gauge) << static_cast<int>(c.type);
  }
  EXPECT_EQ(LookOf(REWARD_TYPE::GOLD_SKULL, ITEM_GRADE::NORMAL).frame, 2);
  EXPECT_EQ(LookOf(REWARD_TYPE::KEY, ITEM_GRADE::NORMAL).frame, -1);
  EXPECT_TRUE(LookOf(REWARD_TYPE::KEY, ITEM_GRADE::NORMAL).showLevelUp);
  EXPECT_TRUE(LookOf(REWARD_TYPE::WEAPON, ITEM_GRADE::NORMAL).iconTurned);
  EXPECT_FALSE(LookOf(REWARD_TYPE::SHIELD, ITEM_GRADE::NORMAL).iconTurned);
  // The prefixes differ in case, LV. for armor and Lv. for a shield, and both are held as they
  // are.
  EXPECT_EQ(RewardLevelText(REWARD_TYPE::ARMOR, 5), "LV.5");
  EXPECT_EQ(RewardLevelText(REWARD_TYPE::SHIELD, 5), "Lv.5");
}

}  // namespace
}  // namespace ui::chest
