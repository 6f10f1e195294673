#pragma once
// The play driver's use of the three skill buttons: it presses one whenever its slot holds a
// bubble and the button is usable. Until the heads-up display's own buttons exist, it keeps the
// buttons' state from the display calls as they would: a cast disables its slot's button; a
// gauge call with bubbles, or a kept cast's charge, enables it again. Pressing is further held
// back while the battle buttons are locked (`buttonsFree` false) or the hero is busy. A player
// with a charging shield slot guards whenever the line is in reach, not only at the wall.

#include <array>

#include "core/Skill.h"

namespace hero {

class PlayerController;

class SkillPresses {
 public:
  static constexpr int kSlots = 3;

  // --- What the display is told ----------------------------------------------------------------
  void AddSkillGage(core::SKILL skill, int bubbleCount);
  void DisableSkillButton(core::SKILL skill);
  void ChargeSkillButton(core::SKILL skill);

  // The shield slot still charges (a guard push fills it): worth guarding away from the wall.
  static bool WantsGuardCharge(const PlayerController& hero);
  // Presses at most one usable skill button; true when it pressed one.
  bool PressUsable(PlayerController& hero, bool buttonsFree);
  const std::array<int, kSlots>& casts() const { return casts_; }

 private:
  std::array<bool, kSlots> usable_{};
  std::array<int, kSlots> casts_{};
};

}  // namespace hero
