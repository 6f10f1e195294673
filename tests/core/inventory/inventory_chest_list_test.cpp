// The chest list of the inventory and its codes.

#include <gtest/gtest.h>

#include "core/helpers/InventoryFixture.h"
#include "core/items/ChestCode.h"
#include "core/items/ChestList.h"

namespace core {
namespace {

using testing::InventoryFixture;

// Checks the chest list, kept as text under "Chest" with a bar after each code, and the meaning of
// the codes. The first two tests go through the inventory and the store; the rest call the chest
// functions directly on strings and numbers.
class InventoryChestList : public InventoryFixture {};

TEST_F(InventoryChestList, AddingAppendsTheCodeWithItsBar) {
  InventoryManager& inv = makeInventory();
  inv.AddChest(chest::kShieldBox, false);
  EXPECT_EQ(prefs().getString("Chest"), "-1|");
  EXPECT_EQ(inv.GetChestCount(), 1);
  inv.AddChest(5, false);
  // HighChest adds 10000 to the level, so level 3 is stored as 10003.
  inv.AddChest(chest::HighChest(3), true);
  EXPECT_EQ(prefs().getString("Chest"), "-1|5|10003|");
  EXPECT_EQ(inv.GetChestCount(), 3);
  EXPECT_EQ(inv.GetChestList(), (std::vector<int>{-1, 5, 10003}));
}

TEST_F(InventoryChestList, RemovingTakesTheFirstOccurrenceOfThatCode) {
  InventoryManager& inv = makeInventory();
  // Set after the inventory was created: RemoveChest works on the stored text, not on a list read
  // at load.
  prefs().setString("Chest", "10000000|-2|5|-2|");
  EXPECT_TRUE(inv.RemoveChest(-2));
  EXPECT_EQ(prefs().getString("Chest"), "10000000|5|-2|");
  EXPECT_FALSE(inv.RemoveChest(7));
  EXPECT_EQ(prefs().getString("Chest"), "10000000|5|-2|");
  EXPECT_TRUE(inv.RemoveChest(10000000));
  EXPECT_EQ(prefs().getString("Chest"), "5|-2|");
  EXPECT_EQ(inv.GetChestCount(), 2);
}

TEST(ChestListText, CountsAndRemovals) {
  EXPECT_EQ(chest::Count(""), 0);
  EXPECT_EQ(chest::Count("5|10000|-1|"), 3);
  // A piece that is no number is left out of the codes.
  EXPECT_EQ(chest::Codes("5|x|-1|"), (std::vector<int>{5, -1}));
  EXPECT_EQ(chest::Prepend("5|", 10000000), "10000000|5|");

  std::string list = "5|x|5|7";  // a stray piece and a last code without its bar
  EXPECT_TRUE(chest::RemoveFirst(list, 7));
  EXPECT_EQ(list, "5|x|5|");
  EXPECT_TRUE(chest::RemoveFirst(list, 5));
  EXPECT_EQ(list, "x|5|");
  // The stray "x" must not be read as 0, because 0 is a real code: a floor chest of level 0.
  EXPECT_FALSE(chest::RemoveFirst(list, 0));
  EXPECT_EQ(list, "x|5|");
}

TEST(ChestCodes, KindLevelAndTowerOfEveryKind) {
  struct Case {
    int code;
    ChestKind kind;
    int level;
    // Weapon boxes set this as well, so it does not single out a tower boss's chest.
    bool boss;     // decodes as a boss chest
    bool high;     // decodes as a high chest
    bool bossOwn;  // a tower boss's chest
    int tower;
  };
  // The level is the code less the base of its kind, and a tower spans six levels: 100023 is level
  // 23, and 23 / 6 gives tower 3. Boxes stay at tower 0 whatever their level, and the two card
  // boxes return their own code as level.
  const Case cases[] = {
      {0, ChestKind::FLOOR, 0, false, false, false, 0},
      {15, ChestKind::FLOOR, 15, false, false, false, 2},
      {29, ChestKind::FLOOR, 29, false, false, false, 4},
      {10015, ChestKind::HIGH, 15, false, true, false, 2},
      {10000, ChestKind::HIGH, 0, false, true, false, 0},
      {100023, ChestKind::BOSS, 23, true, false, true, 3},
      {100029, ChestKind::BOSS, 29, true, false, true, 4},
      {1000003, ChestKind::WEAPON_BOX, 3, true, false, false, 0},
      {10000000, ChestKind::HIGH_WEAPON_BOX, 0, true, false, false, 0},
      {10000018, ChestKind::HIGH_WEAPON_BOX, 18, true, false, false, 0},
      {-1, ChestKind::SHIELD_BOX, -1, false, false, false, 0},
      {-2, ChestKind::ARMOR_BOX, -2, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(chest::KindOf(c.code), c.kind);
    EXPECT_EQ(chest::ItemLevelOf(c.code), c.level);
    EXPECT_EQ(chest::DecodesAsBoss(c.code), c.boss);
    EXPECT_EQ(chest::DecodesAsHigh(c.code), c.high);
    EXPECT_EQ(chest::IsBossChest(c.code), c.bossOwn);
    EXPECT_EQ(chest::TowerOf(c.code), c.tower);
  }
  // Below -2 there is no kind and the result is empty, so callers must test it before use.
  EXPECT_FALSE(chest::KindOf(-3));
}

TEST(ChestCodes, ReachedLevel) {
  // The level is capped at six per tower less one: 29 for five towers, 11 for two. That is why
  // floor 340 gives 18 with five towers but 11 with two.
  const std::tuple<int, int, int> cases[] = {{0, 5, 0},    {19, 5, 0},    {20, 5, 1},  {340, 5, 18},
                                             {554, 5, 29}, {9999, 5, 29}, {340, 2, 11}};
  for (const auto& [floor, towers, level] : cases)
    EXPECT_EQ(chest::ReachedLevel(floor, towers), level) << floor << " " << towers;
  EXPECT_EQ(chest::WeaponBox(chest::ReachedLevel(340, 5)), 1000018);
}

}  // namespace
}  // namespace core
