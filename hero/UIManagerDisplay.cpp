/*
 * Passes the hero's display calls on to the core::UIManager singleton with their arguments
 * unchanged. The manager is looked up again at each call and no pointer is kept, so a call made
 * while there is none is dropped without an error. Calls for screens that do not exist yet write a
 * debug line and change no state. Two methods answer questions instead: whether the result panel
 * is showing, and which aura colour belongs to an enchant band.
 */
#include "hero/UIManagerDisplay.h"

#include <algorithm>

#include "core/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hero {
namespace {

// May be null, so callers test the result before using it.
core::UIManager* ui() {
  return core::UIManager::instance();
}

}  // namespace

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<eng::Color, 13>& UIManagerDisplay::DefaultAuraColors() {
  // From a pale blue through green, gold and red to the violet of the highest enchants.
  static const std::array<eng::Color, 13> colors = {{
      {0.55f, 0.85f, 1.0f, 1},
      {0.35f, 0.7f, 1.0f, 1},
      {0.3f, 1.0f, 0.6f, 1},
      {0.55f, 1.0f, 0.25f, 1},
      {1.0f, 0.95f, 0.3f, 1},
      {1.0f, 0.75f, 0.2f, 1},
      {1.0f, 0.55f, 0.15f, 1},
      {1.0f, 0.3f, 0.2f, 1},
      {1.0f, 0.2f, 0.45f, 1},
      {1.0f, 0.3f, 0.8f, 1},
      {0.8f, 0.35f, 1.0f, 1},
      {0.6f, 0.3f, 1.0f, 1},
      {1.0f, 1.0f, 1.0f, 1},
  }};
  return colors;
}

void UIManagerDisplay::SetHP(int currentHP, int maxHP) {
  if (core::UIManager* u = ui()) u->SetHP(currentHP, maxHP);
}
void UIManagerDisplay::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                             bool isWallHit) {
  if (core::UIManager* u = ui()) u->SetSkillButtonsEnable(enable, time, resetCooltime, isWallHit);
}
void UIManagerDisplay::SetCooltimeDashButton(float time) {
  if (core::UIManager* u = ui()) u->SetCooltimeDashButton(time);
}
void UIManagerDisplay::SetCooltimeDeffenseButton(float time) {
  if (core::UIManager* u = ui()) u->SetCooltimeDeffenseButton(time);
}
void UIManagerDisplay::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  if (core::UIManager* u = ui()) u->AddSkillGage(skill, bubbleCount, gage, maxGage);
}
void UIManagerDisplay::DisableSkillButton(core::SKILL skill) {
  if (core::UIManager* u = ui()) u->DisableSkillButton(skill);
}
void UIManagerDisplay::SetEnemyCount(bool isShow) {
  if (core::UIManager* u = ui()) u->SetEnemyCount(isShow);
}
void UIManagerDisplay::SetFloorCount() {
  if (core::UIManager* u = ui()) u->SetFloorCount();
}
void UIManagerDisplay::SetDemonizationGauge(int current, int total) {
  if (core::UIManager* u = ui()) u->SetDemonizationGauge(current, total);
}
void UIManagerDisplay::ShowResult(bool isComplete, int key) {
  if (core::UIManager* u = ui()) u->ShowResult(isComplete, key);
}
void UIManagerDisplay::ShowPvPResult(bool isComplete) {
  if (core::UIManager* u = ui()) u->ShowPvPResult(isComplete);
}
// Empties the manager's list of chest numbers and leaves the result panel itself as it is, shown
// or hidden.
void UIManagerDisplay::ClearResultChests() {
  if (core::UIManager* u = ui()) u->listResultChestNum.clear();
}
void UIManagerDisplay::ShowGo(bool isShow) {
  eng::log::debug("UIManager.obj_GO {}: no screen yet", isShow ? "shown" : "hidden");
}
void UIManagerDisplay::ShowCutScene(bool isShow, std::string_view title, std::string_view name) {
  eng::log::debug("UIManager.obj_BossCutScene {} (\"{}\", \"{}\"): no screen yet",
                  isShow ? "shown" : "hidden", title, name);
}
// A missing manager or panel counts as not shown. The test covers the panel's parents too: a panel
// that is itself active under an inactive parent gives false.
bool UIManagerDisplay::IsResultPanelShown() const {
  const core::UIManager* u = ui();
  const eng::GameObject* panel = u ? u->ingame.obj_Result.get() : nullptr;
  return panel && panel->activeInHierarchy();
}
eng::Color UIManagerDisplay::WeaponAuraColor(int index) const {
  const auto& colors = DefaultAuraColors();
  // The index is clamped while still signed: -1 gives entry 0 and 20 gives entry 12. Cast first,
  // -1 would become a huge index past the table's end.
  return colors[static_cast<std::size_t>(std::clamp(index, 0, 12))];
}
void UIManagerDisplay::SetPvPPlayerHP(int currentHP) {
  eng::log::debug("UI_InGame_PvP.SetPlayerHP({}): no screen yet", currentHP);
}
void UIManagerDisplay::SetBossRenderTexture(bool isOn) {
  eng::log::debug("UI_WorldMap.SetBossRenderTexture({}): no screen yet", isOn);
}
void UIManagerDisplay::SetNamedRenderTexture(bool isOn, eng::GameObject* left,
                                             eng::GameObject* center, eng::GameObject* right) {
  // Any of the three objects may be null and is then logged as "none"; name() is reached just for
  // those present.
  eng::log::debug("UI_WorldMap.SetNamedRenderTexture({}, {}, {}, {}): no screen yet", isOn,
                  left ? left->name() : "none", center ? center->name() : "none",
                  right ? right->name() : "none");
}

}  // namespace hero
