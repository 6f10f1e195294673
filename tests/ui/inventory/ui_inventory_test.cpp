// The inventory panel in a headless scene: the weapon grid, equipping, the capacity unlocks,
// the four upgrades, the card tiles and tier frames, and the devil power.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/helpers/RewardFixture.h"
#include "core/helpers/ScriptedDraws.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"
#include "ui/inventory/UI_Inventory.h"

namespace ui {
namespace {

using core::ITEM_GRADE;
using core::QUEST_LIST;

// Drives the inventory panel as a lone component: tests fill the weapon list, balances and saved
// keys, call open() and then act through the panel's click and callback methods. Results are read
// from the panel's public fields, the managers and the store. Random draws are scripted, while
// popups and messages are recorded instead of shown. The starting state has to be set before
// open(), because the panel fills its tiles and prices from it there.
class InventoryPanel : public core::testing::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    start();
  }
  static core::Weapon weapon(ITEM_GRADE grade, int level, int enchant = 0) {
    core::Weapon w;
    w.grade = grade;
    w.itemLevel = level;
    w.enchant = enchant;
    return w;
  }
  // Replaces the weapon list.
  void weapons(std::vector<core::Weapon> list) {
    // Clearing first makes a weapon's index equal to its place in the braces. The parameter is a
    // copy, so moving the weapons out leaves the caller's vector intact.
    inv().listItem.clear();
    for (core::Weapon& w : list)
      inv().AddItem(std::move(w));
  }
  UI_Inventory& open() {
    eng::GameObject& o = engine.world().createObject("panel_Inventory");
    // The object stays inactive until the draws and callbacks are set, so the panel never becomes
    // active without them.
    o.setActive(false);
    UI_Inventory& p = o.addComponent<UI_Inventory>();
    p.SetDraws(&scripted);
    p.showPopup = [this](const std::string& text, std::function<void()> yes) {
      popups.push_back(text);
      // The answer is kept, not run. A test plays the player's yes by calling lastYes(), and may
      // do so more than once.
      lastYes = std::move(yes);
    };
    p.showMessage = [this](const std::string& text) { messages.push_back(text); };
    o.setActive(true);
    panel_ = &p;
    return p;
  }
  UI_Inventory& panel() { return testutil::live(panel_); }
  // Reads the saved number and not the panel's field, so a tap that only selects can be told from
  // one that equips.
  int equippedPref() { return store().get(core::keys::EquipedWeaponNum); }

  core::testing::ScriptedDraws scripted;
  std::vector<std::string> popups, messages;
  std::function<void()> lastYes;
  eng::Handle<UI_Inventory> panel_;
};

TEST_F(InventoryPanel, AFirstTapSelectsASecondEquips) {
  weapons({weapon(ITEM_GRADE::NORMAL, 1), weapon(ITEM_GRADE::NORMAL, 2),
           weapon(ITEM_GRADE::UNIQUE, 3), weapon(ITEM_GRADE::HELL, 4, 3),
           weapon(ITEM_GRADE::NORMAL, 5)});
  UI_Inventory& p = open();
  EXPECT_EQ(p.equipedWeaponNum, 0);
  EXPECT_TRUE(p.weaponTiles[0].equipped);
  EXPECT_FALSE(p.destroyButtonPressable) << "the equipped weapon is selected";
  EXPECT_EQ(p.weaponTiles[3].enchant, "+3");
  EXPECT_EQ(p.weaponTiles[1].enchant, "");
  // Five weapons fill tiles 0 to 4. Tiles past the end of the list still exist but cannot be
  // pressed.
  EXPECT_FALSE(p.weaponTiles[5].pressable) << "no weapon there";

  p.Click_WeaponSlot(3);
  EXPECT_EQ(p.selectedWeaponNum, 3);
  EXPECT_EQ(equippedPref(), 0) << "selected, not equipped";
  EXPECT_TRUE(p.destroyButtonPressable);
  EXPECT_EQ(p.info.enchant, "+3");
  p.Click_WeaponSlot(3);
  EXPECT_EQ(equippedPref(), 3);
  EXPECT_TRUE(p.weaponTiles[3].equipped);
  EXPECT_FALSE(p.weaponTiles[0].equipped);
  // Compares addresses: the manager must hand out the list's own weapon, not a copy.
  EXPECT_EQ(inv().equipedWeapon(), inv().listItem[3].get());
  p.Click_WeaponSlot(3);  // the equipped tile again: nothing
  EXPECT_EQ(equippedPref(), 3);
}

TEST_F(InventoryPanel, AnOverfilledListKeepsATileForEveryWeapon) {
  std::vector<core::Weapon> many(53, weapon(ITEM_GRADE::NORMAL, 1));
  weapons(many);
  UI_Inventory& p = open();
  // The number of tiles follows a longer list, or the last weapons could not be reached.
  ASSERT_EQ(p.weaponTiles.size(), 53u);
  EXPECT_TRUE(p.weaponTiles[52].pressable);
}

TEST_F(InventoryPanel, UnlocksCostMoreEachTimeUpToFiveThousand) {
  // Two unlocks are done, so button 1 is hidden and button 2 is the next to buy.
  store().set(core::keys::InventoryUnlockCount, 2);
  gm().setGoldSkullCount(3500);
  UI_Inventory& p = open();
  EXPECT_FALSE(p.unlockButtons[1].visible);
  EXPECT_TRUE(p.unlockButtons[2].pressable);
  EXPECT_TRUE(p.unlockButtons[2].firstChildShown);
  EXPECT_FALSE(p.unlockButtons[3].pressable) << "only the next unlock";
  // The tap only asks; gold and count change when the stored yes runs. The price is (2 + 1) x 1000
  // = 3000, so 3500 leaves 500, and the next unlock at 4000 is out of reach.
  p.Click_InventoryUnlock(2);
  ASSERT_EQ(popups.size(), 1u);
  lastYes();
  EXPECT_EQ(gm().goldSkullCount(), 500) << "the third unlock costs 3000";
  EXPECT_EQ(store().get(core::keys::InventoryUnlockCount), 3);
  EXPECT_FALSE(p.unlockButtons[3].pressable) << "4000 is out of reach";
  lastYes();  // a second yes without the gold does nothing
  EXPECT_EQ(store().get(core::keys::InventoryUnlockCount), 3);
}

TEST_F(InventoryPanel, EnchantPaysAndCountsAndABigHitPaysAtOnce) {
  weapons({weapon(ITEM_GRADE::NORMAL, 1)});
  gm().setSoulCount(100);
  UI_Inventory& p = open();
  EXPECT_EQ(p.enchantNeedSoul, 2);
  p.Click_Enchant();
  EXPECT_TRUE(p.blindShown);
  // This draw decides the big hit: 0.5 misses and 0 hits.
  scripted.values({0.5f});  // no big hit
  p.Callback_Enchant();
  EXPECT_EQ(gm().soulCount(), 98);
  EXPECT_EQ(inv().listItem[0]->enchant, 1);
  // The souls spent are kept on the weapon, because dismantling and levelling up pay part of them
  // back.
  EXPECT_EQ(inv().listItem[0]->totalSoul, 2);
  EXPECT_EQ(p.enchantNeedSoul, 3);
  EXPECT_EQ(p.weaponTiles[0].enchant, "+1");
  EXPECT_EQ(deeds(QUEST_LIST::ENCHANT_WEAPON), 1);
  EXPECT_EQ(deeds(QUEST_LIST::QUEST_BIGHIT_ENCHANT), 0);

  scripted.values({0.0f});  // a big hit: the price just paid, 3 souls
  p.Callback_Enchant();
  // The second enchant costs 3 and the big hit returns the same 3, so the balance stays at 98.
  EXPECT_EQ(gm().soulCount(), 98 - 3 + 3) << "credited when rolled";
  EXPECT_TRUE(p.bigHit.shown);
  EXPECT_EQ(deeds(QUEST_LIST::QUEST_BIGHIT_ENCHANT), 1);
  p.DisableBlind();  // closing early keeps the souls
  // Time passes so that a payout tied to the end of the animation would show up. A balance still
  // at 98 means the souls were neither lost by closing early nor paid twice.
  engine.stepSeconds(3);
  EXPECT_EQ(gm().soulCount(), 98);
  EXPECT_FALSE(p.bigHit.shown);

  // One soul is below even the first price of 2, so the enchant stays at the 2 reached by the two
  // paid steps.
  gm().setSoulCount(1);
  p.Click_Enchant();
  p.Callback_Enchant();
  EXPECT_EQ(inv().listItem[0]->enchant, 2) << "too few souls: nothing";
}

TEST_F(InventoryPanel, InATutorialAnEnchantHasNoBigHitAndNoQuestCount) {
  auto& manager = engine.world().createObject("UIManager").addComponent<UIManager>();
  manager.isTutorial = true;
  weapons({weapon(ITEM_GRADE::NORMAL, 1)});
  gm().setSoulCount(100);
  UI_Inventory& p = open();
  p.Click_Enchant();
  // Outside a tutorial this draw is a big hit, so its absence below comes from the tutorial flag
  // and not from the roll.
  scripted.values({0.0f});
  p.Callback_Enchant();
  EXPECT_EQ(inv().listItem[0]->enchant, 1);
  EXPECT_FALSE(p.bigHit.shown);
  EXPECT_FALSE(p.blindShown) << "the tutorial closes the sub-panel";
  EXPECT_EQ(deeds(QUEST_LIST::ENCHANT_WEAPON), 0);
  EXPECT_EQ(deeds(QUEST_LIST::QUEST_BIGHIT_ENCHANT), 0);
}

TEST_F(InventoryPanel, DismantleAllRemovesEveryWeaponOfTheGradeButTheEquippedOne) {
  weapons({weapon(ITEM_GRADE::UNIQUE, 3), weapon(ITEM_GRADE::NORMAL, 2),
           weapon(ITEM_GRADE::UNIQUE, 4), weapon(ITEM_GRADE::UNIQUE, 6)});
  // The equipped weapon stands between two others of its grade, so one removal comes before it and
  // one after it.
  store().set(core::keys::EquipedWeaponNum, 2);
  gm().setSoulCount(0);
  UI_Inventory& p = open();
  p.Click_WeaponSlot(0);
  p.Click_Destroy();
  // The check box widens the choice from the selected weapon to its whole grade. Indices 0 and 3
  // go, and at UNIQUE each yields its level: 3 + 6 = 9.
  p.Click_DestroyCheckBox();
  EXPECT_EQ(p.destroyGetSoul, 3 + 6);
  // A high draw, so no big hit is added to the 9 souls.
  scripted.values({0.9f});
  p.ShowDestroyPopup(false);
  ASSERT_EQ(popups.size(), 1u) << "dismantling every weapon of a grade asks first";
  lastYes();
  ASSERT_EQ(inv().listItem.size(), 2u);
  EXPECT_EQ(inv().listItem[0]->grade, ITEM_GRADE::NORMAL);
  EXPECT_EQ(inv().listItem[1]->itemLevel, 4) << "the equipped UNIQUE stays";
  // The key holds an index, not a weapon. Removing index 0 moves the equipped weapon from 2 to 1,
  // and the removal of index 3 behind it changes nothing; an unchanged key would point past the
  // end of the list.
  EXPECT_EQ(equippedPref(), 1);
  EXPECT_EQ(p.equipedWeaponNum, 1);
  EXPECT_EQ(gm().soulCount(), 9);
  EXPECT_EQ(deeds(QUEST_LIST::DESTROY_WEAPON), 2);
}

TEST_F(InventoryPanel, TheVideoDoublesTheDismantleOnlyWhenItRewards) {
  weapons({weapon(ITEM_GRADE::NORMAL, 1), weapon(ITEM_GRADE::NORMAL, 1)});
  gm().setSoulCount(0);
  UI_Inventory& p = open();
  bool ready = false;
  int loads = 0;
  // Holds the video's completion callback, so the test decides when the video ends and whether it
  // rewards.
  std::function<void(bool)> pending;
  p.video.canShow = [&ready] { return ready; };
  p.video.load = [&loads] { ++loads; };
  p.video.show = [&pending](std::function<void(bool)> done) { pending = std::move(done); };
  p.Click_WeaponSlot(1);
  p.Click_Destroy();
  EXPECT_EQ(p.sub.getSoul, "+1");
  EXPECT_EQ(p.sub.getSoulWithAD, "+2");
  // With no video ready, the panel shows a message and starts a load; the list and the souls stay
  // as they are.
  p.ShowDestroyPopup(true);
  EXPECT_EQ(messages, (std::vector<std::string>{"AD_LOADING"}));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(inv().listItem.size(), 2u) << "not dismantled without a video";
  ready = true;
  p.ShowDestroyPopup(true);
  ASSERT_TRUE(pending);
  // The same callback is run twice. The unrewarded end has to leave both weapons in place for the
  // rewarded one to dismantle.
  pending(false);
  EXPECT_EQ(inv().listItem.size(), 2u) << "a video closed early grants nothing";
  scripted.values({0.9f});
  pending(true);
  EXPECT_EQ(inv().listItem.size(), 1u);
  // The yield of 1 is doubled for the video.
  EXPECT_EQ(gm().soulCount(), 2);
  EXPECT_EQ(store().get(core::keys::AD_Count), 1) << "one video shown";
}

TEST_F(InventoryPanel, RerollPricesAndShortFunds) {
  weapons({weapon(ITEM_GRADE::HELL, 20)});
  gm().setSkullCount(1000);
  gm().setGoldSkullCount(10);
  UI_Inventory& p = open();
  std::vector<int> paid;
  for (int i = 0; i < 2; ++i) {
    // Read before the callback, which raises the price for the next time.
    paid.push_back(p.rerollNeedSkull);
    // Argument 0 pays in skulls and 1 in gold. The two skull rerolls take 400 + 500 of the 1000.
    p.Callback_Reroll(0);
  }
  EXPECT_EQ(paid, (std::vector<int>{400, 500}));
  EXPECT_EQ(p.rerollNeedSkull, 600);
  EXPECT_EQ(gm().skullCount(), 100);
  p.Callback_Reroll(1);
  EXPECT_EQ(gm().goldSkullCount(), 0);
  EXPECT_EQ(p.rerollNeedSkull, 600) << "a gold reroll keeps the price";
  const float damage = inv().listItem[0]->damage;
  // Draws are supplied so that a reroll that wrongly went through would have values to change the
  // damage with.
  scripted.values({0.99f, 0.99f});
  p.Callback_Reroll(0);
  p.Callback_Reroll(1);
  EXPECT_EQ(gm().skullCount(), 100) << "short funds: nothing paid";
  EXPECT_FLOAT_EQ(inv().listItem[0]->damage, damage) << "and nothing rerolled";
}

TEST_F(InventoryPanel, LevelUpUpToTheReachedLevel) {
  store().set(core::keys::LastFloorCount, 150);  // C = 7
  core::Weapon seven = weapon(ITEM_GRADE::UNIQUE, 7, 2);
  seven.totalSoul = 20;
  weapons({seven, weapon(ITEM_GRADE::UNIQUE, 8)});
  gm().setWeaponLevelUpScrollCount(2);
  gm().setSoulCount(0);
  UI_Inventory& p = open();
  p.Click_LevelUp();
  EXPECT_TRUE(p.sub.buttonEnabled);
  // The refund uses the new level and a third of the souls spent, rounded down: 2 x (1 x 8 + 20 /
  // 3) = 2 x (8 + 6) = 28. One of the two scrolls is used up.
  p.Callback_LevelUp();
  EXPECT_EQ(inv().listItem[0]->itemLevel, 8);
  EXPECT_EQ(inv().listItem[0]->enchant, 0);
  EXPECT_EQ(gm().soulCount(), 2 * (8 + 6)) << "the enchant souls come back";
  EXPECT_EQ(gm().weaponLevelUpScrollCount(), 1);
  p.Click_WeaponSlot(1);
  p.Click_LevelUp();
  EXPECT_FALSE(p.sub.buttonEnabled) << "level 8 is past the cap";
  // Called although the button is off: the callback has to refuse by itself and leave the level at
  // 8.
  p.Callback_LevelUp();
  EXPECT_EQ(inv().listItem[1]->itemLevel, 8);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], "GO_TO_SHOP_POPUP_MESSAGE");
}

TEST_F(InventoryPanel, CardTilesAndTierFrames) {
  core::Shield* hell = inv().listShield.back();
  ASSERT_EQ(hell->grade, ITEM_GRADE::HELL);
  // Sets two pieces of the HELL card, one short of the three its tile counts to.
  store().set(core::keys::ShieldPieceCount(hell->num), 2);
  std::vector<core::Shield*> unique;
  for (core::Shield* s : inv().listShield)
    if (s->grade == ITEM_GRADE::UNIQUE) unique.push_back(s);
  ASSERT_GE(unique.size(), 2u);
  const int uniqueTotal = inv().GetGradeTotalCount(core::ITEM_TYPE::SHIELD, ITEM_GRADE::UNIQUE);
  // Different levels on two cards show that the frame counts owned cards and not levels: it fills
  // to 2 / uniqueTotal, not 3 / uniqueTotal.
  unique[0]->level = 1;
  unique[1]->level = 2;
  UI_Inventory& p = open();
  p.Click_Tab(INVENTORY_STATE::SHIELD);
  const UI_Inventory::CardTile& h = p.shieldTiles[11];
  EXPECT_EQ(h.stack, "2/3");
  EXPECT_FLOAT_EQ(h.fill, 2.0f / 3);
  EXPECT_EQ(h.piecesShown, 2);
  EXPECT_FALSE(h.pressable);
  // The HELL frame fills by pieces, so it matches the card's own 2/3.
  EXPECT_FLOAT_EQ(p.shieldFrames[3].fill, 2.0f / 3);
  EXPECT_NEAR(p.shieldFrames[1].fill, 2.0f / static_cast<float>(uniqueTotal), 1e-5);
  // The frame's icon appears only once the whole grade is owned, which depends on how many UNIQUE
  // shields the data holds.
  EXPECT_EQ(p.shieldFrames[1].iconShown, uniqueTotal == 2);

  const int n = unique[1]->num;
  p.Click_CardSlot(core::ITEM_TYPE::SHIELD, n);
  EXPECT_TRUE(p.shieldTiles[static_cast<std::size_t>(n)].selected);
  EXPECT_EQ(store().get(core::keys::EquipedShieldNum), 0) << "selected, not equipped";
  p.Click_CardSlot(core::ITEM_TYPE::SHIELD, n);
  EXPECT_EQ(store().get(core::keys::EquipedShieldNum), n);
  EXPECT_TRUE(p.shieldTiles[static_cast<std::size_t>(n)].equipped);
  p.Click_CardSlot(core::ITEM_TYPE::SHIELD, 11);  // not owned
  EXPECT_EQ(store().get(core::keys::EquipedShieldNum), n);
}

TEST_F(InventoryPanel, DevilPowerWithATrophyBonus) {
  // A levelled shield gives a devil power above zero; with zero there would be no bonus worth
  // showing.
  inv().listShield.front()->level = 10;
  store().set(core::keys::PvP_Reward(3000), true);  // 0.08
  UI_Inventory& p = open();
  const float d = inv().devilPower();
  ASSERT_GT(d, 0);
  EXPECT_FLOAT_EQ(p.GetBonusDevilPower(), 0.08f);
  // The expected suffix comes from the panel's own formula, so this checks that the text contains
  // it, while the formula tests check the numbers.
  EXPECT_NE(p.devilPowerText.find(upgrade::DevilBonusSuffix(d, 0.08f)), std::string::npos)
      << p.devilPowerText;
}

TEST_F(InventoryPanel, TheTrophyEquipTogglesOff) {
  store().set(core::keys::PvP_Reward(600), true);
  UI_Inventory& p = open();
  // Slot 0 is already selected on opening, so one tap equips it here, unlike an unselected weapon
  // or card.
  EXPECT_EQ(p.currentSelectPvPNum, 0);
  p.Click_PvPSlot(0);
  EXPECT_EQ(store().get(core::keys::PvP_Equip_Num), 0);
  p.Click_PvPSlot(0);
  // -1 stands for no trophy equipped.
  EXPECT_EQ(store().get(core::keys::PvP_Equip_Num), -1);
  // The first tap selects slot 1 and the second would equip it, had it been earned.
  p.Click_PvPSlot(1);
  p.Click_PvPSlot(1);  // not earned
  EXPECT_EQ(store().get(core::keys::PvP_Equip_Num), -1);
}

}  // namespace
}  // namespace ui
