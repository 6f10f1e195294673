/*
 * Turns the cast of a weapon-skill asset into a live effect object. Cast and CastByAI differ only
 * in the caster they look up and the side flag; both end in CastFor, which triggers the caster,
 * creates the effect from its template, fills in its fields and starts it. FactorFor supplies the
 * damage factor from the tuning tables, with the asset's own value as the fallback.
 */
#include "hero/skills/WeaponSkillData.h"

#include <algorithm>
#include <vector>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/SkillCaster.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {
namespace {

// An index outside the table takes the nearest end: with three entries, -1 reads entry 0 and 5
// reads entry 2. An empty table gives 0, which FactorFor returns in place of the asset's factor.
float at(const std::vector<float>& table, int i) {
  if (table.empty()) return 0;
  return table[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

void WeaponSkillData::Cast(int bubbleCount) {
  CastFor(heroCaster(), bubbleCount, false);
}

void WeaponSkillData::CastByAI(int bubbleCount) {
  CastFor(opponentCaster(), bubbleCount, true);
}

float WeaponSkillData::FactorFor(int bubbleCount) const {
  const core::DataManager* d = core::DataManager::instance();
  if (!d) return damageFactor;
  // The sword skills take their first entry whatever the bubbles: the later entries are for the
  // extra swords and waves that more bubbles add.
  if (name == "SWORD_SKILL_ACTIVE1") return at(d->WEAPON_SKILL_ACTIVE1_SWORD_DAMAGE, 0);
  if (name == "CLAW_SKILL_ACTIVE1") return at(d->WEAPON_SKILL_ACTIVE1_CLAW_DAMAGE, bubbleCount - 1);
  if (name == "SPEAR_SKILL_ACTIVE1")
    return at(d->WEAPON_SKILL_ACTIVE1_SPEAR_DAMAGE, bubbleCount - 1);
  if (name == "SWORD_SKILL_ACTIVE2") return at(d->WEAPON_SKILL_ACTIVE2_SWORD_DAMAGE, 0);
  if (name == "CLAW_SKILL_ACTIVE2") return at(d->WEAPON_SKILL_ACTIVE2_CLAW_DAMAGE, bubbleCount - 1);
  if (name == "SPEAR_SKILL_ACTIVE2")
    return at(d->WEAPON_SKILL_ACTIVE2_SPEAR_DAMAGE, bubbleCount - 1);
  return damageFactor;
}

SkillEffectPrefab* WeaponSkillData::CastFor(SkillCaster* caster, int bubbleCount, bool byAI) {
  if (!caster) {
    eng::log::warning("skills: \"{}\" cast without a caster; nothing happens", name);
    return nullptr;
  }
  // Fired before the template checks, so the caster gets its trigger even when the skill has no
  // effect to create.
  caster->SetCasterTrigger("SwordSkill");
  if (prefSkillEffect.empty()) {
    eng::log::debug("skills: \"{}\" has no effect yet", name);
    return nullptr;
  }
  if (!world_->templates().has(prefSkillEffect)) {
    eng::log::warning("skills: \"{}\" names the missing effect template \"{}\"; nothing is cast",
                      name, prefSkillEffect);
    return nullptr;
  }
  const eng::Vec3 from = caster->casterFighter().transform().position();
  // A distance of 0 counts as no offset: a caster at x -1.5 with distance 2 gives 0.5, but with
  // distance 0 the effect stands at x 0.
  const bool relative = isPlayerPosition && distanceFromPlayer != 0;
  const eng::Vec3 place{relative ? from.x + distanceFromPlayer : 0, from.y, from.z};
  eng::GameObject* object = world_->instantiate(prefSkillEffect, nullptr, place);
  SkillEffectPrefab* effect =
      object ? object->getComponentInChildren<SkillEffectPrefab>(true) : nullptr;
  if (!effect) {
    eng::log::warning("skills: the effect template \"{}\" of \"{}\" carries no skill effect",
                      prefSkillEffect, name);
    return nullptr;
  }
  // These fields are set before Initialize so that it can already rely on them.
  effect->bubbleCount = bubbleCount;
  effect->damageFactor = FactorFor(bubbleCount);
  effect->destroyTime = destroyTime;
  effect->range = range;
  effect->Initialize(byAI);
  return effect;
}

}  // namespace hero
