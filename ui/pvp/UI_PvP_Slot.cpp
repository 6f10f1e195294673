/*
 * Keeps one trophy tile's state and mirrors it on whatever widgets the slot was given. Each method
 * stores its value first and then updates the widgets, so state set while the handles are empty is
 * kept but not drawn later by itself. SetText draws with the current grey and SetColor redraws the
 * current texts, so the two may be called in either order.
 */
#include "ui/pvp/UI_PvP_Slot.h"

#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/util/Format.h"

namespace ui {
namespace {

void setActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* o = h.get(); o && o->activeSelf() != on) o->setActive(on);
}

// The text is set only when it changed, the colour each time, since SetColor can change the grey
// alone.
void show(const eng::Handle<eng::ui::Label>& h, const core::TextLabel& text, float grey) {
  if (eng::ui::Label* l = h.get()) {
    if (l->text() != text.text()) l->setText(text.text());
    l->setColor({grey, grey, grey, 1});
  }
}

}  // namespace

void UI_PvP_Slot::Select(bool isSelect) {
  isSelected = isSelect;
  setActive(obj_SelectFrame, isSelect);
}

void UI_PvP_Slot::SetEquip(bool isEquip) {
  isEquipShown = isEquip;
  setActive(obj_Equip, isEquip);
}

void UI_PvP_Slot::SetText(std::string_view name, int score, int devilpower) {
  text_Name.setText(name);
  core::JsonManager* texts = core::JsonManager::instance();
  const std::string scoreFormat = texts ? texts->GetLanguageText("PVP_REWARD_SCORE") : "{0}";
  const std::string powerFormat = texts ? texts->GetLanguageText("PVP_REWARD_DEVILPOWER") : "{0}";
  text_Score.setText(eng::format(scoreFormat, score));
  text_Devilpower.setText(eng::format(powerFormat, devilpower));
  show(label_Name, text_Name, textGrey);
  show(label_Score, text_Score, textGrey);
  show(label_Devilpower, text_Devilpower, textGrey);
}

void UI_PvP_Slot::SetColor(int petNum) {
  core::ManagerPrefs access("UI_PvP_Slot");
  // petNum counts from 0, so trophy 0 looks up the reward at 600 and trophy 4 the one at 3000.
  const bool earned = access.prefs(world()).get(core::keys::PvP_Reward(600 * (petNum + 1)));
  isIconShown = earned;
  textGrey = earned ? kEarnedGrey : kNotEarnedGrey;
  setActive(obj_Icon, earned);
  show(label_Name, text_Name, textGrey);
  show(label_Score, text_Score, textGrey);
  show(label_Devilpower, text_Devilpower, textGrey);
}

}  // namespace ui
