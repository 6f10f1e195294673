#pragma once
// The procedural templates of the weapon-skill effects, by the names data/skills/weapon.json
// gives them: the spirits, the sword waves and summoned swords, thorns, flash, rake and storm,
// and the epic and god skills' beam, thunder, fist, spear spirit and strikes.

namespace eng {
class World;
}

namespace hero {

inline constexpr const char* kIncarnationTemplate = "Skill_Incarnation";
inline constexpr const char* kSwordWaveTemplate = "Skill_SwordWave";
inline constexpr const char* kSummonSwordTemplate = "Skill_SummonSword";
inline constexpr const char* kThornsTemplate = "Skill_Thorns";
inline constexpr const char* kFlashTemplate = "Skill_Flash";
inline constexpr const char* kRakeTemplate = "Skill_Rake";
inline constexpr const char* kStormTemplate = "Skill_Storm";
inline constexpr const char* kGiantSwordTemplate = "Skill_GiantSword";
inline constexpr const char* kBeamTemplate = "Skill_Beam";
inline constexpr const char* kThunderLineTemplate = "Skill_ThunderLine";
inline constexpr const char* kGiantFistTemplate = "Skill_GiantFist";
inline constexpr const char* kSpearSpiritTemplate = "Skill_SpearSpirit";
inline constexpr const char* kGodSkillTemplate = "Skill_God";

void RegisterWeaponSkillTemplates(eng::World& world);

}  // namespace hero
