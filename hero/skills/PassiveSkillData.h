#pragma once
// The passive assets of the shield and armour cards: each attaches one passive component per
// passive it lists under its fighter (the hero for Cast, the opponent for CastByAI), gives it
// the asset's value and initialises it. The passive casts pass 0 bubbles, which they ignore.

#include <string>
#include <vector>

#include "core/skills/SkillData.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace hero {

class CharacterController;
class ShieldAndArmorSkill;

class ArmorPassiveSkillData final : public core::SkillData {
 public:
  enum class ARMOR_PASSIVE_SKILL {
    SWORD_POWER_UP,
    CLAW_POWER_UP,
    SPEAR_POWER_UP,
    ALL_POWER_UP,
    HEALTH_UP,
    CRITICAL
  };
  static constexpr int kPassiveCount = 6;

  explicit ArmorPassiveSkillData(eng::World& world) : world_(&world) {}

  std::vector<ARMOR_PASSIVE_SKILL> listPassive;
  float damageUp = 0.1f;
  int healthUp = 1;
  float criticalUp = 0.1f;
  // Template names by passive value; each carries a passive component.
  std::vector<std::string> arrPrefSkillEffect;

  void Cast(int bubbleCount) override;
  void CastByAI(int bubbleCount) override;
  void CastUnder(CharacterController* fighter);

 private:
  eng::World* world_;
};

class ShieldPassiveSkillData final : public core::SkillData {
 public:
  enum class SHIELD_PASSIVE_SKILL { POWER_UP_PER_ATTACK, SKULL_COLLECTOR, SHIELD_PUSH, CRITICAL };
  static constexpr int kPassiveCount = 4;

  explicit ShieldPassiveSkillData(eng::World& world) : world_(&world) {}

  int shieldLevel = 1;  // carried, read by nothing
  std::vector<SHIELD_PASSIVE_SKILL> listPassive;
  float powerUp = 0.002f;
  float maxPowerUp = 0.1f;
  float skullBonus = 0.05f;
  float shieldPush = 0.5f;
  float critical = 0.05f;
  std::vector<std::string> arrPrefSkillEffect;

  void Cast(int bubbleCount) override;
  void CastByAI(int bubbleCount) override;
  void CastUnder(CharacterController* fighter);

 private:
  eng::World* world_;
};

namespace detail {
// Creates template `name` under `fighter` at the world origin and returns its passive, or
// nullptr (logged with the asset's name) when there is none.
ShieldAndArmorSkill* attachPassive(eng::World& world, const std::string& asset,
                                   const std::string& name, CharacterController& fighter);
}  // namespace detail

}  // namespace hero
