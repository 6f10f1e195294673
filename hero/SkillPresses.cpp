/*
 * Picks a skill button for the play driver from two sources that must agree: the usable flags, set
 * by the display calls, and the hero's own bubble counts. Choose changes nothing, so the caller
 * follows a press with Pressed, which clears the flag and holds that slot back until a gauge or
 * charge call sets it again.
 */
#include "hero/SkillPresses.h"

#include "hero/BattleFloor.h"
#include "hero/PlayerController.h"

namespace hero {
namespace {

std::size_t slot(core::SKILL skill) {
  return static_cast<std::size_t>(skill);
}

}  // namespace

void SkillPresses::AddSkillGage(core::SKILL skill, int bubbleCount) {
  usable_[slot(skill)] = bubbleCount > 0;
}

void SkillPresses::DisableSkillButton(core::SKILL skill) {
  usable_[slot(skill)] = false;
}

void SkillPresses::ChargeSkillButton(core::SKILL skill) {
  usable_[slot(skill)] = true;
}

bool SkillPresses::WantsGuardCharge(const PlayerController& hero) {
  // The grade's number serves as the slot's bubble capacity: at grade value 2, one bubble still
  // wants a charge and two do not.
  const int capacity = static_cast<int>(hero.shield.grade);
  return hero.arrBubbleCount[slot(core::SKILL::DEFFENSE)] < capacity;
}

std::optional<core::SKILL> SkillPresses::Choose(const PlayerController& hero,
                                                bool buttonsFree) const {
  if (!buttonsFree || hero.isDashSkill || hero.isDashing() || hero.isGaurd) return std::nullopt;
  const BattleFloor* f = hero.floor();
  // A skill is for a fight: an enemy must be there, the floor running.
  if (!f || f->IsClear() || !f->GetTarget() || f->TimeFactor() == 0) return std::nullopt;
  // The lowest ready slot wins, so the order of the SKILL values is the order of preference.
  for (std::size_t k = 0; k < kSlots; ++k) {
    if (!usable_[k] || hero.arrBubbleCount[k] <= 0) continue;
    const auto skill = static_cast<core::SKILL>(k);
    // While an incarnation is out, a ready attack slot is passed over and the search goes on to
    // later slots.
    if (skill == core::SKILL::ATTACK && hero.incarnation.get()) continue;
    return skill;
  }
  return std::nullopt;
}

void SkillPresses::Pressed(core::SKILL skill) {
  usable_[slot(skill)] = false;
  ++casts_[slot(skill)];
}

void SkillPresses::Cast(PlayerController& hero, core::SKILL skill) {
  switch (skill) {
    case core::SKILL::DASH:
      hero.Click_DashSkill();
      break;
    case core::SKILL::DEFFENSE:
      hero.Click_DeffenseSkill();
      break;
    case core::SKILL::ATTACK:
      hero.Click_AttackSkill();
      break;
  }
}

std::string SkillPresses::ButtonName(core::SKILL skill) {
  return "arrSkillButton[" + std::to_string(slot(skill)) + "]";
}

}  // namespace hero
