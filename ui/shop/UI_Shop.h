#pragma once
// The shop screen on the shelves of the shop view. For the game's own currencies it sells
// skulls for gold skulls, boxes and pets through the confirmation popup; the money products
// (gold-skull packs, pets, the four one-time packs, level-up scrolls, keys) are granted when
// chosen: the product's grant in RestoreManager with success, then this screen's completion
// with success, which plays "ui_inapp_buy", reports the product id to the purchase tracker of
// this object and shows the gain. The shelves' buttons fire on a tap only (UI_Shop_Button).
//
// A one-off product (pack or pet) already owned calls neither its grant nor its completion,
// so a second purchase does nothing and shows no gain for goods not given.

#include <array>
#include <string_view>

#include "engine/core/Handle.h"
#include "ui/Screen.h"
#include "ui/shop/ShopTables.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
}
}  // namespace eng

namespace ui {

class UI_Popup_Shop;
class UI_Shop_Button;

class UI_Shop : public Screen {
 public:
  static constexpr int kSortingOrder = 8;  // over the shelves and the lobby, under the popups

  eng::Handle<eng::Component> popup_Shop;  // the UI_Popup_Shop
  std::array<eng::Handle<eng::ui::Button>, 4> arrButton_Package;
  // arrObj_Package1OnOff .. arrObj_Package4OnOff: [0] while not owned, [1] while owned.
  std::array<std::array<eng::Handle<eng::GameObject>, 2>, 4> arrObj_PackageOnOff;
  std::array<eng::Handle<eng::ui::Button>, 5> arrButton_Pet;
  std::array<std::array<eng::Handle<eng::GameObject>, 2>, 5> arrObj_PetOnOff;
  eng::Handle<eng::GameObject> obj_Popup_KeyPackage;
  std::array<std::string_view, 4> arrPackageNames = shop::kPackageNames;
  int buyWhiteSkullNum = 0, buyGoldSkullNum = 0, buyPetNum = 0, buyPackageNum = 0, buyBoxNum = 0,
      buyWeaponLevelUpNum = 0, buyKeyCount = 0;

  // Wires the shelves' buttons (a world-space layout of its own) to the operations below.
  void BindShelves(const BuiltLayout& shelves);
  UI_Popup_Shop* popup() const;
  bool IsPopupShown() const;

  // Refresh: packs and pets show whether they are owned; owned ones cannot be chosen.
  void Initialize();

  void Click_Buy_White_Skull(int caseNum);
  void Callback_Buy_White_Skull();
  void Click_Buy_Box(int caseNum);
  void Callback_Buy_Box();
  void Click_Buy_Pet(int petNum);
  void Callback_Buy_Pet_Cash();
  void Callback_Buy_Pet_Cash_Feed(bool isComplete);
  void Callback_Buy_Pet_GoldSkull();
  void Click_Buy_Gold_Skull(int packNum);
  void Callback_Buy_Gold_Skull(bool isComplete);
  void Click_Buy_Package(int packNum);
  void Callback_Buy_Package(bool isComplete);
  void Click_Buy_WeaponLevelUp(int caseNum);
  void Callback_Buy_Weapon_LevelUp(bool isComplete);
  void Click_Buy_Key(int count);
  void Callback_Buy_Key(bool isComplete);
  // The key-pack button of the shelves: the offer popup, whose buy button buys pack 3.
  void Click_KeyPackage();
  void Click_CloseKeyPackage();

 protected:
  void onBuilt(const LayoutDef& def) override;

 private:
  void report(std::string_view productId);
  void activatePets();
  void onTap(const BuiltLayout& shelves, std::string_view name, std::function<void()> action);
};

}  // namespace ui
