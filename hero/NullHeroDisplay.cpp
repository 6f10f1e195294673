/*
 * Takes the display's calls when a scene has nothing to show them on. The void methods here write
 * their name and arguments to the debug log and change nothing, so they may be called in any order
 * and number. No state is kept between calls. The one method here with a result does not log and
 * answers with a fixed colour.
 */
#include "hero/NullHeroDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hero {

// Arguments are logged in the order of the signature: SetHP(2, 3) gives "hero display: SetHP(2,
// 3): no display".
void NullHeroDisplay::SetHP(int currentHP, int maxHP) {
  eng::log::debug("hero display: SetHP({}, {}): no display", currentHP, maxHP);
}
void NullHeroDisplay::SetSkillButtonsEnable(bool enable, float time, bool resetCooltime,
                                            bool isWallHit) {
  eng::log::debug("hero display: SetSkillButtonsEnable({}, {}, {}, {}): no display", enable, time,
                  resetCooltime, isWallHit);
}
void NullHeroDisplay::SetCooltimeDashButton(float time) {
  eng::log::debug("hero display: SetCooltimeDashButton({}): no display", time);
}
void NullHeroDisplay::SetCooltimeDeffenseButton(float time) {
  eng::log::debug("hero display: SetCooltimeDeffenseButton({}): no display", time);
}
// The skill is cast to its number for the log, so the line shows an integer and not the
// enumerator's name.
void NullHeroDisplay::AddSkillGage(core::SKILL skill, int bubbleCount, float gage, float maxGage) {
  eng::log::debug("hero display: AddSkillGage({}, {}, {}, {}): no display", static_cast<int>(skill),
                  bubbleCount, gage, maxGage);
}
void NullHeroDisplay::DisableSkillButton(core::SKILL skill) {
  eng::log::debug("hero display: DisableSkillButton({}): no display", static_cast<int>(skill));
}
void NullHeroDisplay::ChargeSkillButton(core::SKILL skill) {
  eng::log::debug("hero display: ChargeSkillButton({}): no display", static_cast<int>(skill));
}
void NullHeroDisplay::SetEnemyCount(bool isShow) {
  eng::log::debug("hero display: SetEnemyCount({}): no display", isShow);
}
void NullHeroDisplay::SetFloorCount() {
  eng::log::debug("hero display: SetFloorCount(): no display");
}
void NullHeroDisplay::SetDemonizationGauge(int current, int total) {
  eng::log::debug("hero display: SetDemonizationGauge({}, {}): no display", current, total);
}
void NullHeroDisplay::ShowResult(bool isComplete, int key) {
  eng::log::debug("hero display: ShowResult({}, {}): no display", isComplete, key);
}
void NullHeroDisplay::ShowPvPResult(bool isComplete) {
  eng::log::debug("hero display: ShowPvPResult({}): no display", isComplete);
}
void NullHeroDisplay::ClearResultChests() {
  eng::log::debug("hero display: ClearResultChests(): no display");
}
void NullHeroDisplay::ShowGo(bool isShow) {
  eng::log::debug("hero display: ShowGo({}): no display", isShow);
}
// Both texts are formatted during the call and not stored, so the views need to live no longer
// than that. The quotes make an empty text visible in the log.
void NullHeroDisplay::ShowCutScene(bool isShow, std::string_view title, std::string_view name) {
  eng::log::debug("hero display: ShowCutScene({}, \"{}\", \"{}\"): no display", isShow, title,
                  name);
}
eng::Color NullHeroDisplay::WeaponAuraColor(int index) const {
  // The colour list belongs to the scene's display.
  (void)index;
  // White is the neutral tint, and every index gets it, so no range check is needed.
  return eng::Color::white();
}
void NullHeroDisplay::SetPvPPlayerHP(int currentHP) {
  eng::log::debug("hero display: SetPvPPlayerHP({}): no display", currentHP);
}
void NullHeroDisplay::SetBossRenderTexture(bool isOn) {
  eng::log::debug("hero display: SetBossRenderTexture({}): no display", isOn);
}
// Each preview may be null. The name is read only from a pointer that is set, and "none" is logged
// otherwise: with just a centre object the line shows "none", its name, "none".
void NullHeroDisplay::SetNamedRenderTexture(bool isOn, eng::GameObject* left,
                                            eng::GameObject* center, eng::GameObject* right) {
  eng::log::debug("hero display: SetNamedRenderTexture({}, {}, {}, {}): no display", isOn,
                  left ? left->name() : "none", center ? center->name() : "none",
                  right ? right->name() : "none");
}

}  // namespace hero
