// UI_Inventory's frame: initialisation, tabs, the weapon grid, equipping, the info panel, the
// capacity unlocks, pets, trophies and the devil power.

#include "ui/inventory/UI_Inventory.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/JsonManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/SoundManager.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TalentValues.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/Armor.h"
#include "core/items/ChestCode.h"
#include "core/items/DevilPowerBonus.h"
#include "core/items/Shield.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/util/Format.h"
#include "hero/skills/PassiveSkillData.h"
#include "ui/UIManager.h"
#include "ui/inventory/InventoryBoxes.h"

namespace ui {

using core::ITEM_GRADE;
using core::ITEM_TYPE;

UI_Inventory::UI_Inventory() : widgets_(nullptr) {}

core::InventoryManager* UI_Inventory::inventory() const {
  return core::InventoryManager::instance();
}

core::GameManager* UI_Inventory::game() const {
  return core::GameManager::instance();
}

core::Draws& UI_Inventory::draws() {
  // Draws supplied from outside take precedence. Otherwise one source over the world's random
  // generator is made on first use and kept for later calls.
  if (draws_) return *draws_;
  if (!worldDraws_) worldDraws_ = std::make_unique<core::WorldDraws>(world().random());
  return *worldDraws_;
}

std::string UI_Inventory::text(const std::string& key) const {
  core::JsonManager* json = core::JsonManager::instance();
  // Without a JsonManager the key itself is returned, so labels show the key instead of staying
  // blank.
  return json ? json->GetLanguageText(core::lang::DataKey{key}) : key;
}

void UI_Inventory::sound(const char* name) const {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(name);
}

void UI_Inventory::quest(int deed) {
  // Counts one deed if the world has quest counters, and drops it silently otherwise. The number
  // is cast unchecked, so callers must pass a QUEST_LIST value.
  if (core::QuestCounters* q = core::findInterface<core::QuestCounters>(world()))
    q->AddCount(static_cast<core::QUEST_LIST>(deed), 1);
}

float UI_Inventory::talentSoulUp() const {
  const core::TalentValues* t = core::findInterface<core::TalentValues>(world());
  return t ? t->GetValue(core::TALENT::GET_SOUL_UP) : 0;
}

int UI_Inventory::reachedLevel() const {
  eng::PrefStore* store = world().prefs();
  const int last = store ? core::Prefs(*store).get(core::keys::LastFloorCount) : 0;
  const core::GameManager* gm = game();
  // Combines the stored last floor with the game's highest tower count. Without a store the first
  // is 0, and without a manager the second is 1.
  return core::chest::ReachedLevel(last, gm ? gm->maxTowerCount : 1);
}

core::Weapon* UI_Inventory::weaponAt(int num) {
  core::InventoryManager* inv = inventory();
  // Any number outside the list gives null, which callers use as their test for a valid slot. The
  // pointer is borrowed from the inventory and must not be kept once the weapon may have been
  // removed.
  if (!inv || num < 0 || num >= static_cast<int>(inv->listItem.size())) return nullptr;
  return inv->listItem[static_cast<std::size_t>(num)].get();
}

std::vector<const core::Weapon*> UI_Inventory::weaponList() {
  std::vector<const core::Weapon*> out;
  if (core::InventoryManager* inv = inventory())
    for (const auto& w : inv->listItem)
      out.push_back(w.get());
  return out;
}

core::Weapon* UI_Inventory::equipedWeapon() {
  return weaponAt(equipedWeaponNum);
}

void UI_Inventory::popup(const std::string& message, std::function<void()> yes) {
  // The screen's own hook comes first, then the UIManager. With neither, the question is only
  // logged and `yes` does not run, so an action awaiting confirmation does not happen.
  if (showPopup) {
    showPopup(message, std::move(yes));
  } else if (UIManager* ui = UIManager::instance()) {
    ui->ShowPopup(message, std::move(yes));
  } else {
    eng::log::debug("UI_Inventory: no popup for \"{}\"", message);
  }
}

// --- Lifecycle ---------------------------------------------------------------------------------

void UI_Inventory::onEnable() {
  const UIManager* ui = UIManager::instance();
  if (isBeforeAwake && !(ui && ui->isTutorial)) SetWeaponSlotParent();
  // Runs on every enable, so a reopened panel is back on the weapon tab with the equipped weapon
  // selected.
  Initialize();
}

// Rebuilds the panel's state from the preferences and the inventory, and runs again after a
// capacity purchase. The weapon numbers are settled first because the slot and tile calls below
// read them.
void UI_Inventory::Initialize() {
  core::InventoryManager* inv = inventory();
  eng::PrefStore* store = world().prefs();
  if (!inv || !store) {
    eng::log::debug("UI_Inventory: no inventory or store; the panel stays empty");
    return;
  }
  const core::Prefs prefs(*store);
  const int weapons = static_cast<int>(inv->listItem.size());
  equipedWeaponNum = selectedWeaponNum = prefs.get(core::keys::EquipedWeaponNum);
  // A stored number past the list falls back to the first weapon, as the inventory does.
  if (equipedWeaponNum < 0 || equipedWeaponNum >= weapons) equipedWeaponNum = selectedWeaponNum = 0;
  equipedShieldNum = selectedShieldNum = prefs.get(core::keys::EquipedShieldNum);
  currentSelectPetNum = 0;

  Click_Tab(INVENTORY_STATE::WEAPON);
  DisableBlind();
  isDestroyCheckboxOn = false;

  SelectSlot(selectedWeaponNum);
  // This also writes the number back to the store, so a fallback is saved: a stored 12 with five
  // weapons becomes 0.
  EquipedSlot(INVENTORY_STATE::WEAPON, equipedWeaponNum);
  refreshUnlocks();
  // Replaces the tiles wholesale, so the selected and equipped marks come from the two numbers
  // settled above.
  refreshWeaponTiles();
  ShieldFrameFill();
  ArmorFrameFill();

  petSelected.fill(false);
  petSelected[0] = true;
  currentEquipPvPNum = prefs.get(core::keys::PvP_Equip_Num);
  // A negative number means that no trophy is worn; the selection then starts at slot 0, while
  // currentEquipPvPNum stays negative.
  currentSelectPvPNum = currentEquipPvPNum >= 0 ? currentEquipPvPNum : 0;
  trophySelected = currentSelectPvPNum;

  destroyButtonPressable = false;
  blindShown = false;
  characterShown = true;
  SetEnchantNeedSoul();
  SetDestroyGetSoul();
  SetRerollNeedSkull();
  SetDevilPower();
}

// --- Tabs and tiles -----------------------------------------------------------------------------

void UI_Inventory::Click_Tab(INVENTORY_STATE s) {
  // The tab does more than choose what is shown: Callback_AddBox buys by it, and Click_EquipButton
  // works only on the weapon tab.
  state = s;
  switch (s) {
    case INVENTORY_STATE::WEAPON:
      if (core::Weapon* w = weaponAt(selectedWeaponNum)) SetInfo(*w);
      break;
    case INVENTORY_STATE::SHIELD:
      refreshCardTiles(ITEM_TYPE::SHIELD);
      break;
    case INVENTORY_STATE::ARMOR:
      refreshCardTiles(ITEM_TYPE::ARMOR);
      break;
    case INVENTORY_STATE::PET:
      // Goes through the click handler so that the info panel is filled again for the remembered
      // pet.
      Click_PetSlot(currentSelectPetNum);
      break;
    case INVENTORY_STATE::PVP:
      // Only the mark is restored. Calling Click_PvPSlot here would count as a second press on the
      // selected trophy and could put it on or take it off.
      trophySelected = currentSelectPvPNum;
      break;
  }
}

void UI_Inventory::refreshWeaponTiles() {
  core::InventoryManager* inv = inventory();
  const int weapons = inv ? static_cast<int>(inv->listItem.size()) : 0;
  // A chest can overfill the list past the largest capacity: every weapon keeps a tile.
  weaponTiles.assign(static_cast<std::size_t>(std::max(kBaseWeaponTiles, weapons)), WeaponTile{});
  // Only tiles with a weapon are filled. With three weapons, tiles 0 to 2 are set and the rest
  // keep the defaults of an empty WeaponTile.
  for (int i = 0; i < weapons; ++i) {
    const core::Weapon& w = *inv->listItem[static_cast<std::size_t>(i)];
    WeaponTile& t = weaponTiles[static_cast<std::size_t>(i)];
    t.pressable = t.iconShown = true;
    t.frame = core::toInt(w.grade);
    t.icon = w.icon(inv->sprites);
    t.enchant = upgrade::EnchantText(w.enchant);
    t.selected = i == selectedWeaponNum;
    t.equipped = i == equipedWeaponNum;
  }
}

void UI_Inventory::refreshUnlocks() {
  eng::PrefStore* store = world().prefs();
  const int n = store ? core::Prefs(*store).get(core::keys::InventoryUnlockCount) : 0;
  const int price = upgrade::UnlockPrice(n);
  const core::GameManager* gm = game();
  const int gold = gm ? const_cast<core::GameManager*>(gm)->goldSkullCount() : 0;
  // Unlocks are bought strictly in order. With n = 2, buttons 0 and 1 are hidden, button 2 is next
  // and pressable if the gold skulls cover the price, and later ones are visible but locked. Once
  // n reaches kUnlockButtons, none is left visible.
  for (int i = 0; i < kUnlockButtons; ++i) {
    UnlockButton& b = unlockButtons[static_cast<std::size_t>(i)];
    b.visible = i >= n;
    b.firstChildShown = i == n;
    b.pressable = i == n && gold >= price;
  }
}

void UI_Inventory::SelectSlot(int num) {
  // Selecting is not stored, unlike equipping. A number without a weapon clears every mark and
  // leaves the info panel as it was.
  selectedWeaponNum = num;
  for (std::size_t i = 0; i < weaponTiles.size(); ++i)
    weaponTiles[i].selected = static_cast<int>(i) == num;
  if (core::Weapon* w = weaponAt(num)) SetInfo(*w);
}

void UI_Inventory::EquipedSlot(INVENTORY_STATE type, int num) {
  // Only the weapon type stores a number and moves the equipped mark; any other type just redraws
  // the figure.
  if (type == INVENTORY_STATE::WEAPON) {
    if (eng::PrefStore* store = world().prefs())
      core::Prefs(*store).set(core::keys::EquipedWeaponNum, num);
    for (std::size_t i = 0; i < weaponTiles.size(); ++i)
      weaponTiles[i].equipped = static_cast<int>(i) == num;
    if (core::Weapon* w = weaponAt(num)) SetInfo(*w);
    // The equipped weapon may not be destroyed, so equipping turns the destroy button off.
    destroyButtonPressable = false;
  }
  SetInventoryCharacterParts();
}

void UI_Inventory::Click_WeaponSlot(int num) {
  if (!weaponAt(num)) return;
  // The first press on a tile selects it and a second one equips it. With weapon 0 equipped,
  // pressing 3 selects it and enables destroying; pressing 3 again equips it and disables
  // destroying. A press on the weapon that is both selected and equipped does nothing.
  if (num != selectedWeaponNum) {
    sound("ui_looting_laning");
    SelectSlot(num);
    destroyButtonPressable = num != equipedWeaponNum;
    // These three come after SelectSlot, once selectedWeaponNum names the new weapon.
    SetEnchantNeedSoul();
    SetDestroyGetSoul();
    SetRerollNeedSkull();
    return;
  }
  if (num != equipedWeaponNum) {
    sound("ui_inventory_equip");
    Click_EquipButton();
  }
}

void UI_Inventory::Click_EquipButton() {
  // Equipping needs the weapon tab and a selected slot that holds a weapon, so a press on another
  // tab cannot change the equipment.
  if (state != INVENTORY_STATE::WEAPON || !weaponAt(selectedWeaponNum)) return;
  equipedWeaponNum = selectedWeaponNum;
  EquipedSlot(INVENTORY_STATE::WEAPON, equipedWeaponNum);
  if (UIManager* ui = UIManager::instance()) ui->SetUICharacterWeaponAura();
}

void UI_Inventory::SetInventoryCharacterParts() {
  core::InventoryManager* inv = inventory();
  if (!inv) return;
  // Each part is replaced only when the inventory has such an item; otherwise the figure keeps the
  // sprite it last had.
  if (const core::Weapon* w = inv->equipedWeapon()) figureWeapon = w->sprite(inv->sprites);
  if (const core::Shield* s = inv->equipedShield()) figureShield = s->sprite(inv->sprites);
  if (const core::Armor* a = inv->equipedArmor()) {
    figureHead = a->sprite_Head(inv->sprites);
    figureBody = a->sprite_Body(inv->sprites);
    figureLeg = a->sprite_Leg(inv->sprites);
  }
}

// --- Info panel ----------------------------------------------------------------------------------

namespace {

// The member names of the passives a card's asset lists, as the language keys name them.
std::vector<std::string> passiveNames(const core::InventoryManager& inv, ITEM_TYPE type, int num) {
  // Indexed by the passive's enum value, so both tables must keep the order of their enums: armour
  // value 4 gives "HEALTH_UP". A value past the end is skipped.
  static constexpr const char* kArmour[] = {"SWORD_POWER_UP", "CLAW_POWER_UP", "SPEAR_POWER_UP",
                                            "ALL_POWER_UP",   "HEALTH_UP",     "CRITICAL"};
  static constexpr const char* kShield[] = {"POWER_UP_PER_ATTACK", "SKULL_COLLECTOR", "SHIELD_PUSH",
                                            "CRITICAL"};
  std::vector<std::string> out;
  // A negative number turns into a very large one here and so fails the bounds checks below.
  const auto at = static_cast<std::size_t>(num);
  if (type == ITEM_TYPE::ARMOR) {
    if (at >= inv.arrArmorPassiveSkillData.size()) return out;
    // An empty entry or data of another type makes the cast null, and the card then lists no
    // passives.
    if (const auto* a = dynamic_cast<const hero::ArmorPassiveSkillData*>(
            inv.arrArmorPassiveSkillData[at].get()))
      for (auto p : a->listPassive)
        if (const auto i = static_cast<std::size_t>(p); i < std::size(kArmour))
          out.emplace_back(kArmour[i]);
  } else {
    if (at >= inv.arrShieldPassiveSkillData.size()) return out;
    if (const auto* sd = dynamic_cast<const hero::ShieldPassiveSkillData*>(
            inv.arrShieldPassiveSkillData[at].get()))
      for (auto p : sd->listPassive)
        if (const auto i = static_cast<std::size_t>(p); i < std::size(kShield))
          out.emplace_back(kShield[i]);
  }
  return out;
}

}  // namespace

void UI_Inventory::SetInfo(const core::Item& item) {
  core::InventoryManager* inv = inventory();
  // Cleared first because weapons and cards fill different fields; a card shown after a weapon
  // would otherwise keep its damage and critical texts.
  info = Info{};
  // Keeps the frame number within 0 to kItemGradeCount - 1 whatever grade the item holds.
  info.frame = std::clamp(core::toInt(item.grade), 0, core::kItemGradeCount - 1);
  const std::string gradeText = text(std::string(core::toString(item.grade)));
  if (const auto* w = dynamic_cast<const core::Weapon*>(&item)) {
    info.level = upgrade::LevelLine(w->itemLevel, w->grade, gradeText);
    if (inv) info.icon = w->icon(inv->sprites);
    info.iconTurned = true;
    info.name = text(w->name);
    info.attackType = text(upgrade::AttackTypeKey(w->weapon_type));
    info.power = upgrade::PowerText(w->power());
    info.damage = upgrade::DamageText(w->damage, w->enchant);
    info.critical = upgrade::CriticalText(w->critical);
    info.enchant = upgrade::EnchantText(w->enchant);
    // The default for everything below: a missing skill entry or inventory leaves this text in
    // place. A god weapon has a fixed name, an epic one looks its skill up by tier, and the others
    // go by their skill value.
    info.skill = text("SKILL_NONE");
    if (w->grade == ITEM_GRADE::GOD) {
      info.skill = text("SWORD_NAME_GOD");
    } else if (w->grade == ITEM_GRADE::EPIC) {
      const auto tier = static_cast<std::size_t>(w->tier());
      if (inv && tier < inv->arrEpicSkillData.size() && inv->arrEpicSkillData[tier])
        info.skill = text(inv->arrEpicSkillData[tier]->name);
    } else if (const int skill = w->skillValue(); skill > 0 && inv) {
      // Weapons that are neither spear nor claw use the sword list.
      const auto& list = w->weapon_type == core::WEAPON_TYPE::SPEAR  ? inv->arrSpearSkillData
                         : w->weapon_type == core::WEAPON_TYPE::CLAW ? inv->arrClawSkillData
                                                                     : inv->arrSwordSkillData;
      // Skill values start at 1, so value 1 reads entry 0, and 0 means no skill. The level after
      // the name is the grade's number, not a separate skill level.
      const auto at = static_cast<std::size_t>(skill - 1);
      if (at < list.size() && list[at])
        info.skill = text(list[at]->name) + eng::format(" Lv.{0}", core::toInt(w->grade));
    }
    return;
  }
  const auto* c = dynamic_cast<const core::Card*>(&item);
  // An item that is neither weapon nor card keeps only the frame set above.
  if (!c) return;
  info.level = upgrade::LevelLine(c->level, c->grade, gradeText);
  info.name = text(c->name);
  const bool armour = item.type == ITEM_TYPE::ARMOR;
  if (inv) {
    if (const auto* s = dynamic_cast<const core::Shield*>(c)) info.icon = s->icon(inv->sprites);
    if (const auto* a = dynamic_cast<const core::Armor*>(c)) info.icon = a->icon(inv->sprites);
  }
  const float shown = upgrade::CardDevilPowerShown(item.type, c->devilPower());
  // Armour shows a whole number, its fraction cut off, so 12.7 reads as 12. A shield passes the
  // float on with its fraction.
  info.devilPower = armour ? eng::format(text("DEVIL_POWER"), static_cast<int>(shown))
                           : eng::format(text("DEVIL_POWER"), shown);
  const std::vector<std::string> passives =
      inv ? passiveNames(*inv, item.type, c->num) : std::vector<std::string>{};
  // At most three passives get a line. The line's position, together with the card's number, picks
  // the rate that goes into its text.
  for (std::size_t i = 0; i < passives.size() && i < 3; ++i) {
    const int line = static_cast<int>(i);
    const int value =
        armour ? upgrade::ArmorPassiveRate(c->num, line) : upgrade::ShieldPassiveRate(c->num, line);
    info.passives.push_back(eng::format(text(passives[i]), value));
  }
  // Counts every name found, not just the three that can be shown.
  const int passiveCount = static_cast<int>(passives.size());
  info.skill = upgrade::CardSkillLine(item.type, c->grade, passiveCount, text("SKILL_NONE"),
                                      text(armour ? "ARMOR_SKILL" : "SHIELD_SKILL"));
}

// --- Devil power, pets, trophies
// ------------------------------------------------------------------

float UI_Inventory::GetBonusDevilPower() const {
  eng::PrefStore* store = world().prefs();
  // Without a store there is no bonus.
  return store ? core::GetBonusDevilPower(core::Prefs(*store)) : 0;
}

void UI_Inventory::SetDevilPower() {
  core::InventoryManager* inv = inventory();
  const float d = inv ? inv->devilPower() : 0;
  // The stored power is a fraction and is shown times 100, so 0.25 reads as 25. The suffix gets
  // the unscaled value and the bonus.
  devilPowerText = eng::format(text("DEVIL_POWER_LINESLICE"), d * 100) +
                   upgrade::DevilBonusSuffix(d, GetBonusDevilPower());
}

void UI_Inventory::Click_PetSlot(int slotNum) {
  // Guards the index into petSelected and leaves the current selection alone for an unknown slot.
  if (slotNum < 0 || slotNum >= kPetCount) return;
  currentSelectPetNum = slotNum;
  petSelected.fill(false);
  petSelected[static_cast<std::size_t>(slotNum)] = true;
  info = Info{};
  info.name = text(eng::format("PET_NAME_{0}", slotNum));
  info.level = text(eng::format("PET_SUBTITLE_{0}", slotNum));
  info.skill = text(eng::format("PET_DISCRIPTION_{0}", slotNum));
  eng::PrefStore* store = world().prefs();
  // The name and texts appear for every pet, but the icon is set only for an owned one; without a
  // store none counts as owned.
  const bool owned = store && core::Prefs(*store).get(core::keys::Pet(slotNum));
  info.icon = owned ? eng::format("pet_{0}", slotNum) : std::string();
}

void UI_Inventory::Click_PvPSlot(int slotNum) {
  if (slotNum < 0 || slotNum >= core::kAwardedTrophyCount) return;
  eng::PrefStore* store = world().prefs();
  if (!store) return;
  const core::Prefs prefs(*store);
  // A first press selects a trophy and a second one puts it on or takes it off. With trophy 2
  // selected and worn, pressing 2 stores -1, and pressing it again stores 2.
  if (slotNum == currentSelectPvPNum) {
    // A trophy not yet awarded can be selected and read about, but not worn. The reward's key is
    // built from the slot's score, not from the slot number.
    if (!prefs.get(core::keys::PvP_Reward(core::TrophyScore(slotNum)))) return;
    currentEquipPvPNum = currentEquipPvPNum == slotNum ? -1 : slotNum;
    prefs.set(core::keys::PvP_Equip_Num, currentEquipPvPNum);
    return;
  }
  currentSelectPvPNum = trophySelected = slotNum;
  info = Info{};
  info.name = text(eng::format("PVP_REWARD_NAME_{0}", slotNum));
  info.devilPower = eng::format(text("PVP_REWARD_DEVILPOWER"),
                                core::kTrophyBonusDevil[static_cast<std::size_t>(slotNum)] * 100);
}

// --- Capacity unlocks
// ------------------------------------------------------------------------------

void UI_Inventory::Click_InventoryUnlock(int num) {
  // Uses the state from the last refreshUnlocks, so only the next unlock in order, and an
  // affordable one, opens the popup.
  if (num < 0 || num >= kUnlockButtons || !unlockButtons[static_cast<std::size_t>(num)].pressable)
    return;
  popup(text("POPUP_BUY_INVENTORY"), [this] { Callback_Buy_Inventory(); });
}

void UI_Inventory::Callback_Buy_Inventory() {
  core::GameManager* gm = game();
  eng::PrefStore* store = world().prefs();
  if (!gm || !store) return;
  const core::Prefs prefs(*store);
  // The count and the price are read again because the popup's answer comes later, when the
  // balance may no longer be the one that enabled the button.
  const int n = prefs.get(core::keys::InventoryUnlockCount);
  const int price = upgrade::UnlockPrice(n);
  if (n >= kUnlockButtons || gm->goldSkullCount() < price) return;
  gm->setGoldSkullCount(gm->goldSkullCount() - price);
  prefs.set(core::keys::InventoryUnlockCount, n + 1);
  // Refreshes the unlock buttons for the new count. It also resets the panel to the weapon tab and
  // drops a selection that was not equipped.
  Initialize();
}

// --- Boxes
// -------------------------------------------------------------------------------------------

bool UI_Inventory::AddWeaponBox(int caseNum, bool isBuy) {
  return boxes::AddWeaponBox(caseNum, isBuy);
}

bool UI_Inventory::AddShieldBox() {
  core::GameManager* gm = game();
  core::InventoryManager* inv = inventory();
  // The managers are tested first, so without either of them the call returns false and nothing is
  // paid.
  return gm && inv && boxes::AddShieldBox(*gm, *inv);
}

bool UI_Inventory::AddArmorBox() {
  core::GameManager* gm = game();
  core::InventoryManager* inv = inventory();
  return gm && inv && boxes::AddArmorBox(*gm, *inv);
}

void UI_Inventory::Callback_AddBox() {
  // The open tab decides which box is bought; on the other tabs nothing happens and the button's
  // state is left alone.
  if (state == INVENTORY_STATE::ARMOR)
    AddArmorBox();
  else if (state == INVENTORY_STATE::SHIELD)
    AddShieldBox();
  else
    return;
  core::GameManager* gm = game();
  // Worked out after the payment: from 650 gold skulls one box leaves 350 and the button stays on,
  // and a second leaves 50 and turns it off.
  boxButtonPressable = gm && gm->goldSkullCount() >= boxes::kCardBoxPrice;
}

}  // namespace ui
