#pragma once
// The single owner of the player's equipment: the weapon list, the shield and armour
// catalogues with the player's level and duplicates on each card, the art that draws them,
// the skill assets items grant, and the list of unopened chests. Saved in the preference
// store under "WeaponSaveData", "ShieldSaveData" and "ArmorSaveData" (each record followed
// by "|"), the chest list under "Chest".
//
// The lists load once, the first time the inventory is enabled. Every operation that reads or
// changes them loads them first, so an unloaded list is never written over the stored one.

#include <memory>
#include <string>
#include <vector>

#include "core/Draws.h"
#include "core/ManagerInstance.h"
#include "core/ManagerPrefs.h"
#include "core/Prefs.h"
#include "core/items/Armor.h"
#include "core/items/ItemSprites.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "core/items/WeaponData.h"
#include "core/skills/SkillData.h"
#include "engine/core/Component.h"

namespace core {

struct ItemCatalogue;

class InventoryManager : public eng::Component {
 public:
  static InventoryManager* instance() { return instance_.get(); }

  // Takes the catalogues, art and templates; without one, they are read from the game data
  // when the inventory is created.
  InventoryManager();
  explicit InventoryManager(ItemCatalogue catalogue);
  ~InventoryManager() override;

  // --- Equipment ---------------------------------------------------------------------------
  // The entries the stored equip numbers name; entry 0 when a number is out of range (older
  // data, a restore). Null only when the list is empty.
  Weapon* equipedWeapon();
  Shield* equipedShield();
  Armor* equipedArmor();
  // The damage bonus of every owned card together.
  float devilPower();

  void Load();
  void Save();

  void AddItem(Weapon weapon);
  // Out-of-range positions are ignored with a log line.
  void RemoveWeapon(int num);
  void EnchantWeapon(int num, int needSoul);
  bool IsFull();

  // Adds duplicates to a card of the catalogue and saves.
  void AddShieldAndArmorCard(Shield& shield, int count);
  void AddShieldAndArmorCard(Armor& armor, int count);
  // Pieces found of a HELL card ("ShieldPieceCount{0}" / "ArmorPieceCount{0}").
  int GetPieceCount(const Card& card);

  // Raises "SendDevilPower" to the highest multiple of 10 below devil power x 100.
  void SendDevilPowerAnalytics();
  int GetGradeTotalCount(ITEM_TYPE type, ITEM_GRADE grade);

  // A card of the wanted grade, uniformly among the catalogue's cards of that grade; the
  // nearest lower grade when none has it. Null only for an empty catalogue.
  Shield* GetRandomShield(ITEM_GRADE grade);
  Shield* GetRandomShield(ITEM_GRADE grade, Draws& draws);
  Armor* GetRandomArmor(ITEM_GRADE grade);
  Armor* GetRandomArmor(ITEM_GRADE grade, Draws& draws);

  // --- Chest list ----------------------------------------------------------------------------
  // Appends a code; with isRefresh the lobby's chest counter animates.
  void AddChest(int chestNum, bool isRefresh);
  // Removes the first occurrence of the code; false when the list does not hold it.
  bool RemoveChest(int chestNum);
  std::vector<int> GetChestList();
  int GetChestCount();

  // --- Skills ----------------------------------------------------------------------------------
  // Casts the equipped weapon's skill for the hero; returns the seconds the monsters stay
  // paused.
  float CastWeaponSkill(int bubble);
  // The same for the PvP opponent's weapon (no GOD branch: a GOD weapon casts nothing).
  float CastWeaponSkill(const Weapon& weapon, int bubble);

  // --- Data ------------------------------------------------------------------------------------
  std::vector<std::unique_ptr<Weapon>> listItem;  // in acquisition order
  int maxWeaponCount = 20;
  std::vector<WeaponData> arrEpicWeaponDefaultData;  // by tier
  // The catalogues own the cards; once loaded, the lists name the same cards with the
  // player's state written into them.
  std::vector<Shield*> listShield;
  std::vector<std::unique_ptr<Shield>> listShieldDefaultData;
  std::vector<Armor*> listArmor;
  std::vector<std::unique_ptr<Armor>> listArmorDefaultData;
  ItemSprites sprites;

  std::unique_ptr<SkillData> godSkillData;
  std::vector<std::unique_ptr<SkillData>> arrEpicSkillData;  // by tier
  // By skill value - 1 (BUFF_1, ACTIVE_1, ACTIVE_2).
  std::vector<std::unique_ptr<EffectSkillData>> arrSwordSkillData, arrSpearSkillData,
      arrClawSkillData;
  // Passive assets by card number.
  std::vector<std::unique_ptr<SkillData>> arrShieldPassiveSkillData, arrArmorPassiveSkillData;

  bool isLoaded = false;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;
  void onQuit() override;

 private:
  Prefs prefs() const;
  void EnsureCatalogue();
  void EnsureLoaded();
  void LoadWeapons();
  template <typename C>
  void LoadCards(std::vector<C*>& list, const std::vector<std::unique_ptr<C>>& catalogue,
                 const TextKey& key, const TextKey& backupKey);
  void AddCard(Card& card, const IntKey& pieceKey, int count);
  void RefreshChestText();
  float CastSkill(const Weapon& weapon, int bubble, bool byAI);

  bool hasCatalogue_ = false;
  mutable ManagerPrefs store_{"InventoryManager"};  // makes its stand-in on the first miss
  static inline ManagerInstance<InventoryManager> instance_;
};

}  // namespace core
