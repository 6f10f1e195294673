#pragma once
// The play driver's use of the three skill buttons: it presses one whenever its slot holds a
// bubble and the button is usable. Beside the heads-up display's own buttons (which the driver
// reads when they are there) it keeps the buttons' state from the display calls as they go: a
// cast disables its slot's button; a gauge call with bubbles, or a kept cast's charge, enables
// it again. Pressing is further held back while the battle buttons are locked (`buttonsFree`
// false) or the hero is busy. A player with a charging shield slot guards whenever the line is
// in reach, not only at the wall.

#include <array>
#include <optional>
#include <string>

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
  // The slot whose button to press now, if any.
  std::optional<core::SKILL> Choose(const PlayerController& hero, bool buttonsFree) const;
  // The press reached the button: counted, and the button is spent until it refills.
  void Pressed(core::SKILL skill);
  // What the button does, for a run without the heads-up display.
  static void Cast(PlayerController& hero, core::SKILL skill);
  // The name of the slot's button on the heads-up display.
  static std::string ButtonName(core::SKILL skill);
  const std::array<int, kSlots>& casts() const { return casts_; }

 private:
  std::array<bool, kSlots> usable_{};
  std::array<int, kSlots> casts_{};
};

}  // namespace hero
