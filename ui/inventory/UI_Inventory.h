#pragma once
// The lobby's equipment panel: five tabs (weapons, shields, armour, pets, PvP trophies), the
// weapon grid with its capacity unlocks, the info panel of the selected item, the four weapon
// upgrades (enchant, dismantle, reroll, level-up) over a blind, the shield and armour card
// tiles with their tier frames, and the total devil power. It rebuilds itself each time it is
// shown (Initialize). Every figure comes from ui::upgrade; every grant and payment is written
// at once (currencies by their setters, weapons and cards by the inventory).
//
// The panel's state is kept in plain fields the widgets copy each frame, so the rules run and
// are tested without a screen. Confirmation popups and rewarded videos go through replaceable
// hooks that default to the UI manager and the ad manager.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Draws.h"
#include "core/interfaces/WeaponBoxes.h"
#include "core/items/ItemKinds.h"
#include "core/items/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "ui/inventory/UpgradeFormulas.h"

namespace core {
class Card;
class GameManager;
class InventoryManager;
class Item;
}  // namespace core

namespace ui {

class BuiltLayout;

enum class INVENTORY_STATE { WEAPON, SHIELD, ARMOR, PET, PVP };

class UI_Inventory : public eng::Component, public core::WeaponBoxes {
 public:
  static constexpr int kUnlockButtons = 6;
  static constexpr int kBaseWeaponTiles = 20 + 5 * kUnlockButtons;  // the largest capacity
  static constexpr int kCardTiles = 12;
  static constexpr int kPetCount = 5;

  enum class SubPanel { None, Enchant, Destroy, Reroll, LevelUp };

  struct WeaponTile {
    bool pressable = false;
    bool iconShown = false;
    int frame = -1;  // grade frame
    std::string icon;
    std::string enchant;
    bool selected = false;
    bool equipped = false;
  };
  struct UnlockButton {
    bool visible = false;
    bool firstChildShown = false;
    bool pressable = false;
  };
  struct CardTile {
    std::string level, stack;
    float fill = 0;
    bool pressable = false;
    bool iconShown = false;
    int piecesShown = 0;   // HELL card: piece marks shown
    bool complete = true;  // HELL card: the full picture
    bool equipped = false;
    bool selected = false;
  };
  struct TierFrame {
    float fill = 0;
    bool iconShown = false;
  };
  // The info panel's lines.
  struct Info {
    std::string name, level, attackType, power, damage, critical, enchant, skill, devilPower;
    std::vector<std::string> passives;
    int frame = -1;
    std::string icon;
    bool iconTurned = false;
  };
  // A sub-panel's texts and buttons.
  struct SubPanelView {
    std::string title, price, preview, enchant, damage, power, secondText;
    std::string getSoul, getSoulWithAD;
    bool buttonEnabled = false, goldButtonEnabled = false;
    float damageFill = 0, criticalFill = 0;
    bool damageEffect = false, criticalEffect = false;
  };
  struct BigHit {
    bool shown = false, isEnchant = true, buttonLocked = true;
    int count = 0;
  };

  UI_Inventory();

  // --- Hooks (defaults: the UI manager's popup, the ad manager's video, the world's draws) -----
  std::function<void(const std::string& text, std::function<void()> yes)> showPopup;
  std::function<void(const std::string& text)> showMessage;
  struct RewardVideo {
    std::function<bool()> canShow;
    std::function<void(std::function<void(bool)> onRewarded)> show;
    std::function<void()> load;
  } video;
  void SetDraws(core::Draws* d) { draws_ = d; }

  // --- Fields ------------------------------------------------------------------------------
  INVENTORY_STATE state = INVENTORY_STATE::WEAPON;
  int selectedWeaponNum = 0, equipedWeaponNum = 0;
  int selectedShieldNum = 0, equipedShieldNum = 0;
  int currentSelectPetNum = 0;
  int currentSelectPvPNum = 0, currentEquipPvPNum = -1;
  int enchantNeedSoul = 0, destroyGetSoul = 0, rerollNeedSkull = 0;
  bool isDestroyCheckboxOn = false, isWithAD = false;
  bool isBeforeAwake = true;

  // --- Operations ----------------------------------------------------------------------------
  void Bind(const BuiltLayout& layout);
  void Initialize();
  // Lifts every weapon tile's icon, equipped marker and enchant text above all the tile
  // frames (done when the panel is shown outside a tutorial).
  void SetWeaponSlotParent();
  void Click_Tab(INVENTORY_STATE s);
  void Click_WeaponSlot(int num);
  void Click_EquipButton();
  void Click_PetSlot(int slotNum);
  void Click_PvPSlot(int slotNum);
  void Click_InventoryUnlock(int num);
  void Callback_Buy_Inventory();
  void SetInfo(const core::Item& item);
  void SetDevilPower();
  float GetBonusDevilPower() const;
  void DisableBlind();
  core::Weapon* equipedWeapon();

  // Upgrades.
  void Click_Enchant();
  void Callback_Enchant();
  void Click_Destroy();
  void Click_DestroyCheckBox();
  void ShowDestroyPopup(bool withAD);
  void Callback_Destroy();
  void Callback_AD_Destroy();
  void Click_Reroll();
  void Callback_Reroll(int type);
  void Click_LevelUp();
  void Callback_LevelUp();
  void BoxOpen();
  void Click_BigHit();
  void SetEnchantNeedSoul();
  void SetDestroyGetSoul();
  void SetRerollNeedSkull();

  // Cards and boxes.
  void Click_CardSlot(core::ITEM_TYPE type, int slotNum);
  void ShieldFrameFill();
  void ArmorFrameFill();
  void RefreshShieldAndArmorTab();
  bool AddWeaponBox(int caseNum, bool isBuy) override;
  bool AddShieldBox();
  bool AddArmorBox();
  void Callback_AddBox();
  eng::Event<> event_InitializeShieldButtons, event_NonSelectShieldButtons;
  eng::Event<> event_InitializeArmorButtons, event_NonSelectArmorButtons;

  // --- What the panel shows ------------------------------------------------------------------
  std::vector<WeaponTile> weaponTiles;
  std::array<UnlockButton, kUnlockButtons> unlockButtons{};
  std::array<CardTile, kCardTiles> shieldTiles{}, armorTiles{};
  std::array<TierFrame, core::kCardGradeCount> shieldFrames{}, armorFrames{};
  Info info;
  SubPanel subPanel = SubPanel::None;
  SubPanelView sub;
  BigHit bigHit;
  bool blindShown = false, characterShown = true;
  bool destroyButtonPressable = false;
  bool boxButtonPressable = false;
  std::string devilPowerText;
  std::array<bool, kPetCount> petSelected{};
  int trophySelected = 0;
  // The hero figure's parts (sprite names).
  std::string figureWeapon, figureShield, figureHead, figureBody, figureLeg;

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  core::InventoryManager* inventory() const;
  core::GameManager* game() const;
  core::Draws& draws();
  std::string text(const std::string& key) const;
  void sound(const char* name) const;
  void quest(int deed);
  float talentSoulUp() const;
  int reachedLevel() const;
  core::Weapon* weaponAt(int num);
  std::vector<const core::Weapon*> weaponList();
  void SelectSlot(int num);
  void EquipedSlot(INVENTORY_STATE type, int num);
  void SetInventoryCharacterParts();
  void refreshWeaponTiles();
  void refreshUnlocks();
  void refreshCardTiles(core::ITEM_TYPE type);
  void frameFill(core::ITEM_TYPE type);
  void openSub(SubPanel p, const char* titleKey);
  void refreshEnchantPanel(bool afterEnchant);
  void refreshRerollButtons();
  void refreshLevelUpPanel();
  void removeWeapons(const std::vector<int>& removed);
  void popup(const std::string& text, std::function<void()> yes);
  eng::Sequence ShowBigHitCoroutine(bool isEnchant, int count, bool withButton);
  eng::Sequence RerollGuageCoroutine(float damageFill, float criticalFill);
  void applyWidgets();

  core::Draws* draws_ = nullptr;
  std::unique_ptr<core::Draws> worldDraws_;
  std::array<int, core::kCardGradeCount> unusedGrades_{};
  eng::SequenceHandle bigHit_, reroll_;

  struct Widgets;
  std::shared_ptr<Widgets> widgets_;
};

}  // namespace ui
