#pragma once
// A weapon-skill asset as the hero's side casts it: the trigger "SwordSkill" on the caster, the
// effect object created at its place (the caster's x plus distanceFromPlayer, or the floor's
// middle), its strength and factors, then its Initialize.

#include "core/skills/SkillData.h"

namespace eng {
class World;
}

namespace hero {

class SkillCaster;
class SkillEffectPrefab;

class WeaponSkillData final : public core::EffectSkillData {
 public:
  explicit WeaponSkillData(eng::World& world) : world_(&world) {}

  void Cast(int bubbleCount) override;
  void CastByAI(int bubbleCount) override;
  // The cast for a given caster; the effect, or nullptr when nothing was created.
  SkillEffectPrefab* CastFor(SkillCaster* caster, int bubbleCount, bool byAI);
  // The damage factor a cast with `bubbleCount` hands its effect (the tuning tables replace the
  // asset's own for the active skills named in them).
  float FactorFor(int bubbleCount) const;

 private:
  eng::World* world_;
};

}  // namespace hero
