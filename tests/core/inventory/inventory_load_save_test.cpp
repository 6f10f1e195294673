// Loading and saving the inventory's three lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/helpers/InventoryFixture.h"

namespace core {
namespace {

using testing::InventoryFixture;

// Checks what the inventory reads from the store, what it writes back, and how it treats damaged
// text. A list is a row of records, each closed by a bar, with fields split by slashes; weapons,
// shields and armour have a key each. Stored text has to be set before makeInventory(), since that
// call loads. Tests on an unloaded inventory check that a change or a save takes in the stored
// lists first. This record is the starting sword, which is also what a default Weapon writes.
constexpr const char* kSword =
    "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/1/3/4.5/3/0.0015/0.023/0.0015/0/0/0/-1";
// The 2 and the 30 near the end are its enchant and total soul, which the enchanting test counts
// on.
constexpr const char* kHellSpear =
    "0/3/1/0/3/0/SPEAR_NAME_HELL_T2/15/115.2/172.8/140.1/0.0725/0.145/0.1/2/30/1/-1";

class InventoryLoadSave : public InventoryFixture {};

TEST_F(InventoryLoadSave, FirstStartHasOneNormalSwordAndNoCards) {
  InventoryManager& inv = makeInventory();
  ASSERT_TRUE(inv.isLoaded);
  ASSERT_EQ(inv.listItem.size(), 1u);
  EXPECT_EQ(inv.listItem[0]->GetSaveData(), kSword);
  EXPECT_FALSE(inv.IsFull());
  ASSERT_FALSE(inv.listShield.empty());
  ASSERT_FALSE(inv.listArmor.empty());
  // Every card of the game is listed from the start; level 0 marks one not owned yet.
  for (const Shield* s : inv.listShield)
    EXPECT_EQ(s->level, 0);
  for (const Armor* a : inv.listArmor)
    EXPECT_EQ(a->level, 0);
  EXPECT_FALSE(prefs().hasKey("WeaponSaveData"));  // nothing is written yet
  EXPECT_EQ(InventoryManager::instance(), &inv);
}

TEST_F(InventoryLoadSave, SavedListsLoadBackAfterAReload) {
  InventoryManager& first = makeInventory();
  first.AddItem(*Weapon::FromSaveData(kHellSpear));
  // Writing to a card does not touch the store; the Save() below does that.
  first.listShield[2]->level = 3;
  first.listShield[2]->count = 1;
  first.listArmor[0]->level = 1;
  first.Save();
  EXPECT_EQ(prefs().getString("WeaponSaveData"), std::string(kSword) + "|" + kHellSpear + "|");
  // Card records are level/count in catalogue order. Only the start is compared, as the rest
  // depends on the game's data.
  EXPECT_TRUE(prefs().getString("ShieldSaveData").starts_with("0/0|0/0|3/1|0/0|"));
  EXPECT_TRUE(prefs().getString("ArmorSaveData").starts_with("1/0|0/0|"));
  // This destroys the object, so `first` must not be used afterwards. What the second inventory
  // knows can come only from the store, which outlives it.
  dropInventory(first);
  EXPECT_EQ(InventoryManager::instance(), nullptr);

  InventoryManager& second = makeInventory();
  ASSERT_EQ(second.listItem.size(), 2u);
  EXPECT_EQ(second.listItem[1]->GetSaveData(), kHellSpear);
  EXPECT_EQ(second.listShield[2]->level, 3);
  EXPECT_EQ(second.listShield[2]->count, 1);
  EXPECT_EQ(second.listArmor[0]->level, 1);
}

TEST_F(InventoryLoadSave, CardsAreTheCatalogueEntries) {
  prefs().setString("ShieldSaveData", "2/1|");
  InventoryManager& inv = makeInventory();
  // The list points at the catalogue's own entries, so loading changes the "default" data as well
  // and a level set through one is seen through the other.
  EXPECT_EQ(inv.listShield[0], inv.listShieldDefaultData[0].get());
  EXPECT_EQ(inv.listShieldDefaultData[0]->level, 2);
}

TEST_F(InventoryLoadSave, ShorterCardTextKeepsTheRestAtZeroLongerIsIgnored) {
  prefs().setString("ShieldSaveData", "2/1|1/0|");
  std::string longArmor;
  // Forty records are meant to exceed the armour catalogue. The surplus is dropped on load, so the
  // save below writes one record per known card.
  for (int i = 0; i < 40; ++i)
    longArmor += "1/0|";
  prefs().setString("ArmorSaveData", longArmor);
  InventoryManager& inv = makeInventory();
  EXPECT_EQ(inv.listShield[1]->level, 1);
  EXPECT_EQ(inv.listShield[2]->level, 0);
  EXPECT_EQ(inv.listArmor.size(), inv.listArmorDefaultData.size());
  inv.Save();
  const std::string saved = prefs().getString("ArmorSaveData");
  EXPECT_EQ(static_cast<std::size_t>(std::count(saved.begin(), saved.end(), '|')),
            inv.listArmor.size());
}

TEST_F(InventoryLoadSave, UnreadableWeaponIsSkippedLoggedAndKeptInTheBackup) {
  const std::string stored = std::string(kSword) + "|0/0/0/broken|" + kHellSpear + "|";
  prefs().setString("WeaponSaveData", stored);
  InventoryManager& inv = makeInventory();
  // The weapon list closes up over the bad record: the spear was third in the text and is now at
  // position 1. The warning counts stored records from 0.
  ASSERT_EQ(inv.listItem.size(), 2u);
  EXPECT_EQ(inv.listItem[1]->GetSaveData(), kHellSpear);
  EXPECT_TRUE(engine.logs().contains("Unreadable weapon record 1 skipped", eng::LogLevel::Warning));
  // The backup holds the whole text, readable records included.
  EXPECT_EQ(prefs().getString("WeaponSaveDataBackup"), stored);
  inv.Save();
  EXPECT_EQ(prefs().getString("WeaponSaveData"), std::string(kSword) + "|" + kHellSpear + "|");
  // The second save must leave the backup alone, as it is now the only place where the broken
  // record survives.
  EXPECT_EQ(prefs().getString("WeaponSaveDataBackup"), stored);
}

// A damaged card record was overwritten as "0/0" by the next save with no copy left.
TEST_F(InventoryLoadSave, DamagedCardRecordsAreKeptInABackup) {
  const std::string shields = "3/1|x/y|2/0|";
  prefs().setString("ShieldSaveData", shields);
  // A count of 5 at level 2 is more than that level needs, yet it is readable and so not damage.
  prefs().setString("ArmorSaveData", "1/0|2/5|");
  InventoryManager& inv = makeInventory();
  EXPECT_EQ(inv.listShield[0]->level, 3);
  // Cards are matched by position, so a bad record keeps its place and the third one still goes to
  // the third shield.
  EXPECT_EQ(inv.listShield[2]->level, 2);
  inv.Save();
  EXPECT_EQ(prefs().getString("ShieldSaveDataBackup"), shields);
  EXPECT_NE(prefs().getString("ShieldSaveData"), shields) << "the save rewrote the damaged text";
  EXPECT_TRUE(
      engine.logs().contains("Unreadable card record 1 left as it was: \"x/y\" "
                             "(1 unreadable in ShieldSaveData"));
  EXPECT_FALSE(prefs().hasKey("ArmorSaveDataBackup")) << "nothing damaged, no backup";
}

// An enchant of 2^31 - 1 or a level of -2^31 overflowed the game's sums (next power, tier).
TEST_F(InventoryLoadSave, NumbersPastWhatTheGameMakesAreBoundedWithOneWarning) {
  // The level is the lowest 32-bit integer and the enchant the highest. Both are pulled into
  // range, to 1 and 1,000,000, and the weapon is kept rather than skipped.
  const std::string huge =
      "0/0/0/0/0/0/SWORD_NAME_NORMAL_T0/-2147483648/3/4.5/3/0.0015/0.023/"
      "0.0015/2147483647/0/0/-1";
  prefs().setString("WeaponSaveData", huge + "|" + huge + "|");
  // Cards are bounded the same way: the level comes down to 1,000,000 and the negative count goes
  // up to 0.
  prefs().setString("ArmorSaveData", "2147483647/-5|");
  InventoryManager& inv = makeInventory();
  ASSERT_EQ(inv.listItem.size(), 2u);
  const auto* w = dynamic_cast<const Weapon*>(inv.listItem[0].get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->itemLevel, 1);
  EXPECT_EQ(w->enchant, 1'000'000);
  EXPECT_EQ(w->tier(), 0);
  EXPECT_GT(w->nextPower(), w->power());
  EXPECT_EQ(inv.listArmor[0]->level, 1'000'000);
  EXPECT_EQ(inv.listArmor[0]->count, 0);
  EXPECT_EQ(engine.logs().count("held a number out of range"), 2) << "one per key";
  // Each of the two records holds two bad numbers, so the 2 counts records, not numbers.
  EXPECT_TRUE(engine.logs().contains("(2 such in WeaponSaveData"));
}

// A megabyte of junk gave one warning line per record.
TEST_F(InventoryLoadSave, JunkRecordsGiveOneWarningPerKey) {
  std::string junk;
  for (int i = 0; i < 20000; ++i)
    junk += "junk/" + std::to_string(i) + "|";
  prefs().setString("WeaponSaveData", junk);
  prefs().setString("ShieldSaveData", junk);
  makeInventory();
  EXPECT_EQ(engine.logs().count("Unreadable weapon record"), 1);
  // The single warning carries the total, so nothing is lost by leaving out the other lines.
  EXPECT_TRUE(engine.logs().contains("(20000 unreadable in WeaponSaveData"));
  EXPECT_EQ(engine.logs().count("Unreadable card record"), 1);
}

TEST_F(InventoryLoadSave, NothingReadableGivesTheDefaultWeapon) {
  // The second record has too few fields. With no weapon left the starting sword is put in, so the
  // list does not end up empty.
  prefs().setString("WeaponSaveData", "junk|0/1/2|");
  InventoryManager& inv = makeInventory();
  ASSERT_EQ(inv.listItem.size(), 1u);
  EXPECT_EQ(inv.listItem[0]->GetSaveData(), kSword);
  EXPECT_EQ(prefs().getString("WeaponSaveDataBackup"), "junk|0/1/2|");
}

TEST_F(InventoryLoadSave, ARecordThatLostItsFinalBarStillLoads) {
  prefs().setString("WeaponSaveData", std::string(kSword) + "|" + kHellSpear);
  InventoryManager& inv = makeInventory();
  EXPECT_EQ(inv.listItem.size(), 2u);
  // A missing last bar is not damage, so no backup is made.
  EXPECT_FALSE(prefs().hasKey("WeaponSaveDataBackup"));
}

TEST_F(InventoryLoadSave, ChangesBeforeLoadingKeepTheStoredLists) {
  prefs().setString("WeaponSaveData", std::string(kHellSpear) + "|");
  prefs().setString("ShieldSaveData", "4/2|");
  InventoryManager& inv = makeUnloadedInventory();
  EXPECT_FALSE(inv.isLoaded);
  // The inventory has to load before it adds. Otherwise the save that follows would replace the
  // stored spear with this one sword.
  inv.AddItem(Weapon());
  EXPECT_EQ(prefs().getString("WeaponSaveData"), std::string(kHellSpear) + "|" + kSword + "|");
  // Adding a weapon writes the card lists too, which is why the single stored shield record is now
  // followed by the other cards.
  EXPECT_TRUE(prefs().getString("ShieldSaveData").starts_with("4/2|0/0|"));
}

TEST_F(InventoryLoadSave, SaveBeforeLoadingWritesTheStoredState) {
  prefs().setString("WeaponSaveData", std::string(kHellSpear) + "|");
  InventoryManager& inv = makeUnloadedInventory();
  // Writing the still empty lists here would wipe the player's weapons.
  inv.Save();
  EXPECT_EQ(prefs().getString("WeaponSaveData"), std::string(kHellSpear) + "|");
}

TEST_F(InventoryLoadSave, QuittingSaves) {
  InventoryManager& inv = makeInventory();
  // Changed directly on the item, so only the save on quitting can bring it into the store.
  inv.listItem[0]->enchant = 3;
  engine.world().quit();
  EXPECT_TRUE(prefs().getString("WeaponSaveData").find("/3/0/0/-1|") != std::string::npos);
}

TEST_F(InventoryLoadSave, WeaponCapacity) {
  InventoryManager& inv = makeInventory();
  // The starting sword counts towards the 20 places.
  while (inv.listItem.size() < 20)
    inv.AddItem(Weapon());
  EXPECT_TRUE(inv.IsFull());
  // One unlock adds five places, 20 to 25. IsFull() sees the new number without a reload.
  prefs().setInt("InventoryUnlockCount", 1);
  EXPECT_FALSE(inv.IsFull());
  while (inv.listItem.size() < 25)
    inv.AddItem(Weapon());
  EXPECT_TRUE(inv.IsFull());
}

TEST_F(InventoryLoadSave, RemoveAndEnchantByPosition) {
  InventoryManager& inv = makeInventory();
  inv.AddItem(*Weapon::FromSaveData(kHellSpear));
  // Enchanting adds one to the enchant, 2 to 3, and the given amount to the total soul, 30 + 12 =
  // 42.
  inv.EnchantWeapon(1, 12);
  EXPECT_EQ(inv.listItem[1]->enchant, 3);
  EXPECT_EQ(inv.listItem[1]->totalSoul, 42);
  // Later weapons move down, so the spear is now at position 0 and a position noted before the
  // removal no longer fits.
  inv.RemoveWeapon(0);
  ASSERT_EQ(inv.listItem.size(), 1u);
  EXPECT_EQ(inv.listItem[0]->weapon_type, WEAPON_TYPE::SPEAR);
  inv.RemoveWeapon(5);  // ignored
  inv.EnchantWeapon(-1, 5);
  EXPECT_EQ(inv.listItem.size(), 1u);
  // Removing stores the list itself, and the two ignored calls left it unchanged.
  EXPECT_EQ(prefs().getString("WeaponSaveData"), inv.listItem[0]->GetSaveData() + "|");
}

TEST_F(InventoryLoadSave, EquipNumbersOutOfRangeFallBackToTheFirstEntry) {
  InventoryManager& inv = makeInventory();
  inv.AddItem(*Weapon::FromSaveData(kHellSpear));
  // Equip numbers are positions in the lists, read from the store on each call, so setting them
  // after loading is enough.
  prefs().setInt("EquipedWeaponNum", 1);
  prefs().setInt("EquipedShieldNum", 3);
  prefs().setInt("EquipedArmorNum", 2);
  EXPECT_EQ(inv.equipedWeapon(), inv.listItem[1].get());
  EXPECT_EQ(inv.equipedShield(), inv.listShield[3]);
  EXPECT_EQ(inv.equipedArmor(), inv.listArmor[2]);
  // Two weapons are held, so 7 is past the end, as 99 is for the armour, and -1 lies before the
  // start. Each gives the first entry, not null.
  prefs().setInt("EquipedWeaponNum", 7);
  prefs().setInt("EquipedShieldNum", -1);
  prefs().setInt("EquipedArmorNum", 99);
  EXPECT_EQ(inv.equipedWeapon(), inv.listItem[0].get());
  EXPECT_EQ(inv.equipedShield(), inv.listShield[0]);
  EXPECT_EQ(inv.equipedArmor(), inv.listArmor[0]);
}

TEST_F(InventoryLoadSave, GradeTotals) {
  InventoryManager& inv = makeInventory();
  inv.AddItem(*Weapon::FromSaveData(kHellSpear));
  inv.AddItem(*Weapon::FromSaveData(kHellSpear));
  EXPECT_EQ(inv.GetGradeTotalCount(ITEM_TYPE::WEAPON, ITEM_GRADE::HELL), 2);
  EXPECT_EQ(inv.GetGradeTotalCount(ITEM_TYPE::WEAPON, ITEM_GRADE::NORMAL), 1);
  int hellShields = 0;
  for (const Shield* s : inv.listShield)
    hellShields += s->grade == ITEM_GRADE::HELL;
  // No shield is owned here, so the total counts listed cards whatever their level.
  EXPECT_EQ(inv.GetGradeTotalCount(ITEM_TYPE::SHIELD, ITEM_GRADE::HELL), hellShields);
  EXPECT_EQ(inv.GetGradeTotalCount(ITEM_TYPE::ARMOR, ITEM_GRADE::EPIC), 0);
}

}  // namespace
}  // namespace core
