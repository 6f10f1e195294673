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
  std::string icon;  // sprite name of the skill's icon on the screens
  // Seconds the caster's skill sequence waits after the cast before the monsters resume.
  float pauseTime = 1;
  // Place the effect relative to the caster, shifted by distanceFromPlayer (0: the floor's middle).
  bool isPlayerPosition = true;
  float distanceFromPlayer = 0;
  float damageFactor = 5;  // multiplier of the caster's damage, unless a tuning table replaces it
  float destroyTime = 2;   // lifetime or active time handed to the effect
  float range = 1;         // radius or reach handed to the effect
  std::string prefSkillEffect;  // template of the effect object
};

}  // namespace core
