#pragma once
// The shop's confirmation popup: one frame with a pet, a box and a skull section. Each Show
// shows its section only, the picture of its case only, fills the texts, switches the buy
// buttons on or off by what the player can pay, and replaces the buy buttons' listeners by the
// handlers given. A case outside its table closes the popup and changes nothing else.

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

namespace ui {

class BuiltLayout;

class UI_Popup_Shop : public eng::Component {
 public:
  eng::Handle<eng::Component> shop;  // the UI_Shop
  eng::Handle<eng::GameObject> obj_Pet;
  std::array<eng::Handle<eng::GameObject>, 5> arrObj_PetIcon;
  eng::Handle<eng::ui::Label> text_Name, text_Description;
  eng::Handle<eng::ui::Button> button_BuyCash, button_BuyGoldSkull;
  eng::Handle<eng::GameObject> obj_Weapon;
  std::array<eng::Handle<eng::GameObject>, 5> arrObj_WeaponIcon;
  std::array<eng::Handle<eng::GameObject>, 2> arrObj_WeaponPriceIcon;  // [0] skull, [1] gold
  eng::Handle<eng::ui::Label> text_Weapon_Name, text_Weapon_Description, text_Weapon_Price;
  eng::Handle<eng::ui::Button> button_Weapon_Buy;
  eng::Handle<eng::GameObject> obj_Skull;
  std::array<eng::Handle<eng::GameObject>, 3> arrObj_SkullIcon;
  eng::Handle<eng::ui::Label> text_Skull_Name, text_Skull_Price;
  eng::Handle<eng::ui::Button> button_Skull_Buy;

  // Takes its parts from the shop screen's layout.
  void Bind(const BuiltLayout& layout);
  void ShowSkullPopup(int caseNum, std::function<void()> callback);
  void ShowWeaponPopup(int caseNum, std::function<void()> callback);
  void ShowPetPopup(int caseNum, std::function<void()> callback_cash,
                    std::function<void()> callback_goldskull);
  void Close();
  bool IsShown() const;

 private:
  void showSection(const eng::Handle<eng::GameObject>& section);
  void setListener(eng::ui::Button* button, std::function<void()> handler);
};

}  // namespace ui
