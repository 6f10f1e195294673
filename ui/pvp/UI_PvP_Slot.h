#pragma once
// One trophy of the inventory's PvP tab: its name, the rating that earns it and its devil
// power, shown grey until earned, with the selection frame and the worn mark.

#include "core/TextLabel.h"
#include "engine/core/Component.h"

namespace ui {

class UI_PvP_Slot : public eng::Component {
 public:
  bool isSelected = false;    // obj_SelectFrame
  bool isIconShown = false;   // obj_Icon: earned
  bool isEquipShown = false;  // obj_Equip
  core::TextLabel text_Name, text_Score, text_Devilpower;
  float textGrey = 0.5f;  // the three texts' colour (alpha 1)

  void Select(bool isSelect) { isSelected = isSelect; }
  void SetEquip(bool isEquip) { isEquipShown = isEquip; }
  void SetText(std::string_view name, int score, int devilpower);
  // Trophy petNum (0..4) is earned once "PvP_Reward_{0}" of 600 x (petNum + 1) is set.
  void SetColor(int petNum);
};

}  // namespace ui
