#pragma once
// The hero's skill templates: one passive template per shield and armour passive, the summoned
// demon and the flashes of the hero's skills, revival and demon form. The names below are what
// the skill data and the hero's pref_ fields name.

#include <string>

namespace eng {
class World;
}

namespace hero {

inline constexpr const char* kSummonDemonTemplate = "Summon_Demon";
inline constexpr const char* kRedBombTemplate = "Effect_RedBomb";
inline constexpr const char* kAbilityCommonTemplate = "Effect_Ability_Common";
inline constexpr const char* kRebirthTemplate = "Effect_Rebirth";
inline constexpr const char* kDemonizationExplosionTemplate = "Effect_DemonizationExplosion";
inline constexpr const char* kUndemonizationTemplate = "Effect_Undemonization";

// "Passive_" + the passive's name ("Passive_SWORD_POWER_UP", "Passive_SHIELD_PUSH", ...); the
// critical passive of both card kinds is "Passive_CRITICAL".
std::string passiveTemplateName(const std::string& passive);

void RegisterSkillTemplates(eng::World& world);

}  // namespace hero
