/*
 * Turns the passives listed on a card into live components. Cast and CastByAI differ only in the
 * fighter they look up; both go through CastUnder to castList, which takes the template at each
 * listed value's index, has attachPassive create it under the fighter, copies the card's numbers
 * in through a lambda and then calls Initialize. A missing fighter ends the cast, while a missing
 * template skips just that entry.
 */
#include "hero/skills/PassiveSkillData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"
#include "hero/SkillCaster.h"
#include "hero/skills/ArmorSkills.h"
#include "hero/skills/ShieldSkills.h"

namespace hero {
namespace {

CharacterController* heroFighter() {
  SkillCaster* c = heroCaster();
  return c ? &c->casterFighter() : nullptr;
}

CharacterController* opponentFighter() {
  SkillCaster* c = opponentCaster();
  return c ? &c->casterFighter() : nullptr;
}

// Gives nullptr for a value outside the list, which castList turns into an empty name so that
// attachPassive logs it.
const std::string* templateOf(const std::vector<std::string>& templates, int p) {
  return p >= 0 && static_cast<std::size_t>(p) < templates.size()
             ? &templates[static_cast<std::size_t>(p)]
             : nullptr;
}

}  // namespace

namespace detail {

ShieldAndArmorSkill* attachPassive(eng::World& world, const std::string& asset,
                                   const std::string& name, CharacterController& fighter) {
  if (name.empty() || !world.templates().has(name)) {
    eng::log::warning("skills: \"{}\" names the missing passive template \"{}\"", asset, name);
    return nullptr;
  }
  // Has to be created as a child of the fighter, because owner() later starts from this object to
  // find the caster.
  eng::GameObject* o = world.instantiate(name, &fighter.gameObject(), eng::Vec3{0, 0, 0});
  auto* passive = o ? o->getComponentInChildren<ShieldAndArmorSkill>(true) : nullptr;
  if (!passive)
    eng::log::warning("skills: the passive template \"{}\" of \"{}\" carries no passive", name,
                      asset);
  return passive;
}

}  // namespace detail

namespace {

// Attaches the passive of every entry of `list` under `fighter`, gives it its value and
// initialises it.
template <typename E, typename Give>
void castList(eng::World& world, const std::string& asset, const std::vector<E>& list,
              const std::vector<std::string>& templates, CharacterController* fighter, Give give) {
  if (!fighter) {
    eng::log::warning("skills: \"{}\" cast without a fighter", asset);
    return;
  }
  // Duplicates are kept: a shield card listing CRITICAL twice at 0.05 attaches two components and
  // adds 0.10 in all.
  for (const E p : list) {
    const std::string* t = templateOf(templates, static_cast<int>(p));
    ShieldAndArmorSkill* passive = detail::attachPassive(world, asset, t ? *t : "", *fighter);
    if (!passive) continue;
    // The value has to go in before Initialize, which may use it at once: ShieldSkill_Critical
    // would otherwise add its own default of 0.1 to the caster.
    give(*passive);
    passive->Initialize();
  }
}

}  // namespace

// --- Armour --------------------------------------------------------------------------------------

void ArmorPassiveSkillData::Cast(int) {
  CastUnder(heroFighter());
}

void ArmorPassiveSkillData::CastByAI(int) {
  CastUnder(opponentFighter());
}

void ArmorPassiveSkillData::CastUnder(CharacterController* fighter) {
  // The component's class, not the listed value, decides which number it gets; a class matched by
  // none of these casts is initialised with its own defaults.
  castList(*world_, name, listPassive, arrPrefSkillEffect, fighter, [this](ShieldAndArmorSkill& p) {
    if (auto* power = dynamic_cast<ArmorSkill_PowerUp*>(&p)) power->powerUpFactor = damageUp;
    if (auto* health = dynamic_cast<ArmorSkill_HealthUp*>(&p)) health->healthUp = healthUp;
    if (auto* crit = dynamic_cast<ShieldSkill_Critical*>(&p)) crit->critical = criticalUp;
  });
}

// --- Shield --------------------------------------------------------------------------------------

void ShieldPassiveSkillData::Cast(int) {
  CastUnder(heroFighter());
}

void ShieldPassiveSkillData::CastByAI(int) {
  CastUnder(opponentFighter());
}

void ShieldPassiveSkillData::CastUnder(CharacterController* fighter) {
  castList(*world_, name, listPassive, arrPrefSkillEffect, fighter, [this](ShieldAndArmorSkill& p) {
    if (auto* per = dynamic_cast<ShieldSkill_AddDamagePerAttack*>(&p)) {
      // Step and ceiling belong together: at 0.002 per attack, a ceiling of 0.1 is reached after
      // about fifty attacks from zero.
      per->addDamageByTick = powerUp;
      per->addMaxDamage = maxPowerUp;
    }
    if (auto* skull = dynamic_cast<ShieldSkill_SkullCollector*>(&p)) skull->skullBonus = skullBonus;
    if (auto* push = dynamic_cast<ShieldSkill_Push*>(&p)) push->pushDamageFactor = shieldPush;
    if (auto* crit = dynamic_cast<ShieldSkill_Critical*>(&p)) crit->critical = critical;
  });
}

}  // namespace hero
