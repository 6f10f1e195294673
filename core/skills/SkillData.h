#pragma once
// Skill assets that items grant, as the inventory holds them and casts them. The hero's skill
// code derives the concrete assets (weapon-skill effects, shield and armour passives).

#include <string>

namespace core {

class SkillData {
 public:
  virtual ~SkillData() = default;
  virtual void Initialize() {}
  // Casts for the hero, with the charge bubbles spent.
  virtual void Cast(int bubbleCount) = 0;
  // Casts for the PvP opponent.
  virtual void CastByAI(int bubbleCount) = 0;

  std::string name;
};

// A weapon-skill asset: creates an effect in the world when cast.
class EffectSkillData : public SkillData {
 public:
  // Seconds the caster's skill sequence waits after the cast before the monsters resume.
  float pauseTime = 1;
};

}  // namespace core
