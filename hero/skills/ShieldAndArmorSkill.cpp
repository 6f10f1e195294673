/*
 * Looks the caster up afresh from the passive's own object, so it must already hang under its
 * fighter.
 */
#include "hero/skills/ShieldAndArmorSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/SkillCaster.h"

namespace hero {

SkillCaster* ShieldAndArmorSkill::owner() {
  SkillCaster* c = ownerCaster(gameObject());
  if (!c) eng::log::warning("skills: the passive \"{}\" hangs under no fighter", name());
  return c;
}

}  // namespace hero
