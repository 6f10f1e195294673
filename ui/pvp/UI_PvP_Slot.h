#pragma once
// One trophy of the inventory's PvP tab: its name, the rating that earns it and its devil
// power, shown grey until earned, with the selection frame and the worn mark. The inventory
// makes the tile and hands the slot its widgets; without them the slot only keeps its state.

#include "core/TextLabel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
namespace ui {
class Label;
}  // namespace ui
}  // namespace eng

namespace ui {

class UI_PvP_Slot : public eng::Component {
 public:
  bool isSelected = false;    // obj_SelectFrame
  bool isIconShown = false;   // obj_Icon: earned
  bool isEquipShown = false;  // obj_Equip
  core::TextLabel text_Name, text_Score, text_Devilpower;
  float textGrey = 0.5f;  // the three texts' colour (alpha 1)

  // The widgets the state above is shown on.
  eng::Handle<eng::GameObject> obj_SelectFrame, obj_Icon, obj_Equip;
  eng::Handle<eng::ui::Label> label_Name, label_Score, label_Devilpower;

  void Select(bool isSelect);
  void SetEquip(bool isEquip);
  void SetText(std::string_view name, int score, int devilpower);
  // Trophy petNum (0..4) is earned once "PvP_Reward_{0}" of 600 x (petNum + 1) is set.
  void SetColor(int petNum);

  static constexpr float kEarnedGrey = 0.784f;
  static constexpr float kNotEarnedGrey = 0.5f;
};

}  // namespace ui
