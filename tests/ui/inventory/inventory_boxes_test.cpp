// Box purchases: what each costs and which codes it appends to the chest list.

#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "core/helpers/RewardFixture.h"
#include "ui/inventory/InventoryBoxes.h"

namespace ui::boxes {
namespace {

// Buys boxes through the free functions of the panel and reads back three things: the returned
// flag, the two balances and the saved chest string. SetUp fixes the highest floor once the game
// has started, so the level inside each weapon code is known and codes can be compared as
// literals.
class Boxes : public core::testing::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    start();
    store().set(core::keys::LastFloorCount, 340);  // tower 3, floor 7: T = 18
  }
  void wallet(int skulls, int gold) {
    gm().setSkullCount(skulls);
    gm().setGoldSkullCount(gold);
  }
  std::string chests() { return store().get(core::keys::Chest); }
};

TEST_F(Boxes, EveryBoxChargesAndAppendsItsCode) {
  const std::string eleven = [] {
    std::string s;
    for (int i = 0; i < 11; ++i)
      s += "1000018|";
    return s;
  }();
  // Each row starts from 10000 skulls and 1000 gold skulls, so the prices are the differences: 500
  // skulls for one box, 5000 for eleven, 100 gold for the high box and 300 for a shield or armour
  // box. The last two rows do not use isBuy.
  const struct {
    const char* name;
    int caseNum;  // -1 shield box, -2 armour box
    bool isBuy;
    int skullsLeft, goldLeft;
    std::string codes;
  } rows[] = {
      {"weapon box bought", 0, true, 9500, 1000, "1000018|"},
      {"weapon box free", 0, false, 10000, 1000, "1000018|"},
      {"eleven boxes", 1, true, 5000, 1000, eleven},
      {"eleven boxes, not bought, still paid", 1, false, 5000, 1000, eleven},
      {"high weapon box bought", 2, true, 10000, 900, "10000018|"},
      {"high weapon box free", 2, false, 10000, 1000, "10000018|"},
      {"shield box", -1, true, 10000, 700, "-1|"},
      {"armour box", -2, true, 10000, 700, "-2|"},
  };
  for (const auto& r : rows) {
    // Purchases append, so without this reset a row would also see the codes of the rows before
    // it.
    store().set(core::keys::Chest, "");
    wallet(10000, 1000);
    bool added = false;
    if (r.caseNum == -1)
      added = AddShieldBox(gm(), inv());
    else if (r.caseNum == -2)
      added = AddArmorBox(gm(), inv());
    else
      added = AddWeaponBox(gm(), inv(), r.caseNum, r.isBuy);
    EXPECT_TRUE(added) << r.name;
    EXPECT_EQ(gm().skullCount(), r.skullsLeft) << r.name;
    EXPECT_EQ(gm().goldSkullCount(), r.goldLeft) << r.name;
    EXPECT_EQ(chests(), r.codes) << r.name;
  }
}

TEST_F(Boxes, TooLittleMoneyAddsAndTakesNothing) {
  wallet(4000, 299);
  EXPECT_FALSE(AddWeaponBox(gm(), inv(), 1, false));
  EXPECT_FALSE(AddShieldBox(gm(), inv()));
  EXPECT_FALSE(AddArmorBox(gm(), inv()));
  // One short of each price: 500 skulls for a box, 100 gold for the high one.
  wallet(499, 99);
  EXPECT_FALSE(AddWeaponBox(gm(), inv(), 0, true));
  EXPECT_FALSE(AddWeaponBox(gm(), inv(), 2, true));
  EXPECT_EQ(chests(), "");
  EXPECT_EQ(gm().skullCount(), 499);
  EXPECT_EQ(gm().goldSkullCount(), 99);
}

TEST_F(Boxes, UnknownCasesDoNothingAndTheInstancesServeOtherScreens) {
  wallet(10000, 1000);
  EXPECT_FALSE(AddWeaponBox(gm(), inv(), 3, true));
  EXPECT_FALSE(AddWeaponBox(gm(), inv(), -1, false));
  EXPECT_EQ(chests(), "");
  // The overload without managers has to find them itself.
  EXPECT_TRUE(AddWeaponBox(0, false));
  EXPECT_EQ(chests(), "1000018|");
}

}  // namespace
}  // namespace ui::boxes
