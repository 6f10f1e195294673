// Duplicates, HELL pieces, devil power and random cards of the inventory.

#include <gtest/gtest.h>

#include <map>

#include "core/helpers/InventoryFixture.h"
#include "core/helpers/ScriptedDraws.h"
#include "core/items/ItemCatalogue.h"

namespace core {
namespace {

using testing::InventoryFixture;
using testing::ScriptedDraws;

// Covers the card side of the inventory: how duplicates raise a level, how HELL pieces gather
// before the card is owned, how owned levels add up to devil power, and how a random card is
// picked. Tests take a card straight from the inventory's lists, set its level by hand where a
// later stage is needed, and then read both the card and the preference store. Only the fallback
// test brings its own catalogue; the others run on the game's item data.
class InventoryCards : public InventoryFixture {
 protected:
  // Gives the list's own card, not a copy, so writing to the result changes the inventory. A
  // missing grade throws, which fails the test at once.
  template <typename C>
  C& firstOfGrade(std::vector<C*>& cards, ITEM_GRADE g) {
    for (C* c : cards)
      if (c->grade == g) return *c;
    throw std::logic_error("no card of that grade");
  }
};

TEST_F(InventoryCards, DuplicatesRaiseTheLevel) {
  InventoryManager& inv = makeInventory();
  Shield& s = firstOfGrade(inv.listShield, ITEM_GRADE::UNIQUE);
  // level, count after each duplicate
  const std::pair<int, int> steps[] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {4, 0}};
  // The first copy gives level 1. After that level n takes n duplicates and the count restarts:
  // one from 1 to 2, two from 2 to 3, three from 3 to 4.
  for (const auto& [level, count] : steps) {
    inv.AddShieldAndArmorCard(s, 1);
    EXPECT_EQ(s.level, level);
    EXPECT_EQ(s.count, count);
  }
  // Save() was not called, so this text was written by AddShieldAndArmorCard itself.
  const std::string saved = prefs().getString("ShieldSaveData");
  const auto pieces = saved.substr(0, saved.find('|', 0));
  EXPECT_EQ(inv.listShield[0]->GetSaveData() + "|", saved.substr(0, pieces.size() + 1));
  EXPECT_NE(saved.find("4/0|"), std::string::npos);
}

TEST_F(InventoryCards, DuplicatesBeyondTheNeedAreNotCarriedOver) {
  InventoryManager& inv = makeInventory();
  Armor& a = firstOfGrade(inv.listArmor, ITEM_GRADE::NORMAL);
  a.level = 2;
  // Level 2 needs two duplicates. Five raise it by one level only, and the three left over are
  // dropped.
  inv.AddShieldAndArmorCard(a, 5);
  EXPECT_EQ(a.level, 3);
  EXPECT_EQ(a.count, 0);
}

TEST_F(InventoryCards, ANewCardDoesNotCountTheArgument) {
  InventoryManager& inv = makeInventory();
  Armor& a = firstOfGrade(inv.listArmor, ITEM_GRADE::LEGENDARY);
  // At level 0 the call only makes the card owned; the 3 does not become a count of 2.
  inv.AddShieldAndArmorCard(a, 3);
  EXPECT_EQ(a.level, 1);
  EXPECT_EQ(a.count, 0);
}

TEST_F(InventoryCards, HellCardIsOwnedAtTheThirdPiece) {
  InventoryManager& inv = makeInventory();
  Shield& hell = firstOfGrade(inv.listShield, ITEM_GRADE::HELL);
  const std::string key = "ShieldPieceCount" + std::to_string(hell.num);
  // level, pieces after each duplicate
  const std::pair<int, int> steps[] = {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {2, 4}};
  // Pieces one and two leave the level at 0 and the third gives level 1. The fourth still adds a
  // piece and, as the one duplicate level 1 needs, raises the level to 2. After that the piece
  // count stays at 4.
  for (const auto& [level, pieces] : steps) {
    inv.AddShieldAndArmorCard(hell, 1);
    EXPECT_EQ(hell.level, level);
    EXPECT_EQ(prefs().getInt(key), pieces);
    EXPECT_EQ(inv.GetPieceCount(hell), pieces);
  }
  EXPECT_EQ(hell.count, 1);  // the fifth counted as a normal duplicate
}

TEST_F(InventoryCards, HellArmourUsesItsOwnPieceKey) {
  InventoryManager& inv = makeInventory();
  Armor& hell = firstOfGrade(inv.listArmor, ITEM_GRADE::HELL);
  inv.AddShieldAndArmorCard(hell, 1);
  EXPECT_EQ(prefs().getInt("ArmorPieceCount" + std::to_string(hell.num)), 1);
  EXPECT_FALSE(prefs().hasKey("ShieldPieceCount" + std::to_string(hell.num)));
}

TEST_F(InventoryCards, DevilPowerSumsOwnedCards) {
  InventoryManager& inv = makeInventory();
  EXPECT_FLOAT_EQ(inv.devilPower(), 0.0f);
  // Each card adds its level times a rate for its grade: 2 x 0.1 here and 5 x 0.03 below.
  firstOfGrade(inv.listShield, ITEM_GRADE::LEGENDARY).level = 2;  // 0.2
  firstOfGrade(inv.listArmor, ITEM_GRADE::NORMAL).level = 5;      // 0.15
  EXPECT_FLOAT_EQ(inv.devilPower(), 0.35f);
}

TEST_F(InventoryCards, SendDevilPowerRecordsTheTensPassedAndNeverDecreases) {
  InventoryManager& inv = makeInventory();
  Shield& legendary = firstOfGrade(inv.listShield, ITEM_GRADE::LEGENDARY);
  Armor& normal = firstOfGrade(inv.listArmor, ITEM_GRADE::NORMAL);

  legendary.level = 1;  // 0.1 exactly: unchanged
  inv.SendDevilPowerAnalytics();
  EXPECT_FALSE(prefs().hasKey("SendDevilPower"));

  legendary.level = 2;
  normal.level = 5;  // 0.35
  inv.SendDevilPowerAnalytics();
  EXPECT_EQ(prefs().getInt("SendDevilPower"), 30);

  // The power is back to 0, but the stored 30 is a high mark and stays.
  legendary.level = 0;
  normal.level = 0;
  inv.SendDevilPowerAnalytics();
  EXPECT_EQ(prefs().getInt("SendDevilPower"), 30);
}

TEST_F(InventoryCards, AddingACardRefreshesSendDevilPower) {
  InventoryManager& inv = makeInventory();
  Shield& hell = firstOfGrade(inv.listShield, ITEM_GRADE::HELL);
  hell.level = 1;
  // Level 1 alone would be 0.2, so 30 shows the record is made after the raise. Exactly 0.4 has
  // not passed 40.
  inv.AddShieldAndArmorCard(hell, 1);  // level 2 of 0.2: 0.4
  EXPECT_EQ(prefs().getInt("SendDevilPower"), 30);
}

TEST_F(InventoryCards, RandomCardIsUniformAmongItsGrade) {
  InventoryManager& inv = makeInventory();
  std::vector<Shield*> uniques;
  for (Shield* s : inv.listShield)
    if (s->grade == ITEM_GRADE::UNIQUE) uniques.push_back(s);
  ASSERT_GE(uniques.size(), 2u);
  for (std::size_t i = 0; i < uniques.size(); ++i) {
    ScriptedDraws draws;
    // The scripted number is the position among the cards of that grade. ScriptedDraws throws if
    // it lies outside the range asked for, so this checks the range too.
    draws.ints({static_cast<int>(i)});
    EXPECT_EQ(inv.GetRandomShield(ITEM_GRADE::UNIQUE, draws), uniques[i]);
    EXPECT_EQ(draws.usedInts, 1);
  }
  // With the world's random every card of the grade comes up, and only those.
  std::map<Armor*, int> seen;
  for (int i = 0; i < 400; ++i)
    ++seen[inv.GetRandomArmor(ITEM_GRADE::LEGENDARY)];
  int legendaries = 0;
  for (Armor* a : inv.listArmor)
    legendaries += a->grade == ITEM_GRADE::LEGENDARY;
  // The map is keyed by card, so its size is the number of different cards drawn.
  EXPECT_EQ(static_cast<int>(seen.size()), legendaries);
  for (const auto& [card, n] : seen)
    EXPECT_EQ(card->grade, ITEM_GRADE::LEGENDARY);
}

TEST_F(InventoryCards, RandomCardFallsBackToTheNearestLowerGrade) {
  ItemCatalogue cat;
  // LEGENDARY and EPIC are left out on purpose. LEGENDARY then falls to UNIQUE, and EPIC, which
  // ranks above HELL, falls to HELL.
  for (ITEM_GRADE g : {ITEM_GRADE::NORMAL, ITEM_GRADE::UNIQUE, ITEM_GRADE::HELL}) {
    auto s = std::make_unique<Shield>();
    s->num = static_cast<int>(cat.shields.size());
    s->grade = g;
    cat.shields.push_back(std::move(s));
  }
  auto& inv =
      engine.world().createObject("Inventory").addComponent<InventoryManager>(std::move(cat));
  // With no script, rangeInt gives its lower end, which picks the only card of the grade.
  ScriptedDraws draws;
  EXPECT_EQ(inv.GetRandomShield(ITEM_GRADE::LEGENDARY, draws), inv.listShield[1]);
  EXPECT_EQ(inv.GetRandomShield(ITEM_GRADE::EPIC, draws), inv.listShield[2]);
  EXPECT_EQ(inv.GetRandomArmor(ITEM_GRADE::UNIQUE, draws), nullptr);  // no armour at all
}

}  // namespace
}  // namespace core
