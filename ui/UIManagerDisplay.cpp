/*
 * Passes the hero's display calls on to the current UIManager, looked up again on each call
 * instead of stored. Without one, forwarded commands are dropped and queries return a fallback: no
 * result panel shown, white as the aura colour. The result screen and the world map are reached
 * through the manager, while the PvP health display is searched for in the world directly. The two
 * render-texture calls leave a debug line when there is no map to take them.
 */
#include "ui/UIManagerDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"
#include "ui/ingame/UI_InGame.h"
#include "ui/pvp/UI_InGame_PvP.h"
#include "ui/worldmap/UI_WorldMap.h"

namespace ui {
namespace {

// Null before a manager is created and after it is destroyed, so callers check the result each
// time.
UIManager* manager() {
  return UIManager::instance();
}

}  // namespace

void UIManagerDisplay::SetHP(int currentHP, int maxHP) {
  if (UIManager* u = manager()) u->SetHP(currentHP, maxHP);
}
void UIManagerDisplay::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                             bool isWallHit) {
  if (UIManager* u = manager()) u->SetSkillButtonsEnable(enable, time, resetCooltime, isWallHit);
}
void UIManagerDisplay::SetCooltimeDashButton(float time) {
  if (UIManager* u = manager()) u->SetCooltimeDashButton(time);
}
void UIManagerDisplay::SetCooltimeDeffenseButton(float time) {
  if (UIManager* u = manager()) u->SetCooltimeDeffenseButton(time);
}
void UIManagerDisplay::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  if (UIManager* u = manager()) u->AddSkillGage(skill, bubbleCount, gage, maxGage);
}
void UIManagerDisplay::DisableSkillButton(core::SKILL skill) {
  if (UIManager* u = manager()) u->DisableSkillButton(skill);
}
void UIManagerDisplay::ChargeSkillButton(core::SKILL skill) {
  if (UIManager* u = manager()) u->ChargeSkillButton(skill);
}
void UIManagerDisplay::SetEnemyCount(bool isShow) {
  if (UIManager* u = manager()) u->SetEnemyCount(isShow);
}
void UIManagerDisplay::SetFloorCount() {
  if (UIManager* u = manager()) u->SetFloorCount();
}
void UIManagerDisplay::SetDemonizationGauge(int current, int total) {
  if (UIManager* u = manager()) u->SetDemonizationGauge(current, total);
}
void UIManagerDisplay::ShowResult(bool isComplete, int key) {
  if (UIManager* u = manager()) u->ShowResult(isComplete, key);
}
void UIManagerDisplay::ShowPvPResult(bool isComplete) {
  if (UIManager* u = manager()) u->ShowPvPResult(isComplete);
}
void UIManagerDisplay::ClearResultChests() {
  // The hero climbs on from a save floor (by the continue button or otherwise): the result
  // closes and its icons go.
  if (UIManager* u = manager())
    if (UI_InGame* screen = u->inGame()) screen->CloseForContinue();
}
void UIManagerDisplay::ShowGo(bool isShow) {
  if (UIManager* u = manager()) u->ShowGo(isShow);
}
void UIManagerDisplay::ShowCutScene(bool isShow, std::string_view title, std::string_view name) {
  if (UIManager* u = manager()) u->ShowCutScene(isShow, title, name);
}
bool UIManagerDisplay::IsResultPanelShown() const {
  const UIManager* u = manager();
  // No manager and an empty handle both give null, which reads as not shown. A panel under a
  // hidden parent also counts as not shown, because activeInHierarchy takes the parents into
  // account.
  const eng::GameObject* panel = u ? u->ingame.obj_Result.get() : nullptr;
  return panel && panel->activeInHierarchy();
}
eng::Color UIManagerDisplay::WeaponAuraColor(int index) const {
  const UIManager* u = manager();
  if (!u) return eng::Color::white();
  // The index is clamped to the 13 entries: -2 gives entry 0, 20 gives entry 12. Negatives are
  // raised to 0 before the cast, as a negative turned into std::size_t would become huge and pick
  // the last colour.
  const std::size_t last = u->arrWeaponAuraColor.size() - 1;
  return u->arrWeaponAuraColor[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
}
void UIManagerDisplay::SetPvPPlayerHP(int currentHP) {
  // Does not need a UIManager; with no UI_InGame_PvP found in the world the value is dropped.
  if (auto* pvp = world().findComponent<UI_InGame_PvP>(true)) pvp->SetPlayerHP(currentHP);
}
void UIManagerDisplay::SetBossRenderTexture(bool isOn) {
  UIManager* u = manager();
  if (UI_WorldMap* map = u ? u->worldMap() : nullptr)
    map->SetBossRenderTexture(isOn);
  else
    eng::log::debug("UI_WorldMap.SetBossRenderTexture({}): no world map", isOn);
}
void UIManagerDisplay::SetNamedRenderTexture(bool isOn, eng::GameObject* left,
                                             eng::GameObject* center, eng::GameObject* right) {
  UIManager* u = manager();
  // The three objects go to the map unchanged; without a map only isOn is logged.
  if (UI_WorldMap* map = u ? u->worldMap() : nullptr)
    map->SetNamedRenderTexture(isOn, left, center, right);
  else
    eng::log::debug("UI_WorldMap.SetNamedRenderTexture({}): no world map", isOn);
}

}  // namespace ui
