#include "ui/pvp/UI_PvP_Slot.h"

#include "core/JsonManager.h"
#include "core/ManagerPrefs.h"
#include "core/PrefKeys.h"
#include "engine/util/Format.h"

namespace ui {

void UI_PvP_Slot::SetText(std::string_view name, int score, int devilpower) {
  text_Name.setText(name);
  core::JsonManager* texts = core::JsonManager::instance();
  const std::string scoreFormat = texts ? texts->GetLanguageText("PVP_REWARD_SCORE") : "{0}";
  const std::string powerFormat = texts ? texts->GetLanguageText("PVP_REWARD_DEVILPOWER") : "{0}";
  text_Score.setText(eng::format(scoreFormat, score));
  text_Devilpower.setText(eng::format(powerFormat, devilpower));
}

void UI_PvP_Slot::SetColor(int petNum) {
  core::ManagerPrefs access("UI_PvP_Slot");
  const bool earned = access.prefs(world()).get(core::keys::PvP_Reward(600 * (petNum + 1)));
  isIconShown = earned;
  textGrey = earned ? 0.784f : 0.5f;
}

}  // namespace ui
