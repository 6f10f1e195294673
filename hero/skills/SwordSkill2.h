#pragma once
// A summoned sword: it strikes once when its animation reaches the strike (the animation event
// "Hit"), hitting every minion and elite within `range`; it is gone 2.5 s after it appeared.
// More bubbles summon a second and a third sword beside it, 0.3 s apart: copies of the live
// sword (bubbles, caster flag and range kept) that summon no further swords.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class SwordSkill2 final : public eng::Cloneable<SwordSkill2, SkillEffectPrefab>,
                          public eng::AnimationEventReceiver {
 public:
  void Initialize(bool castedAI) override;
  // One strike of the sword.
  void Hit();
  std::string MissingPart() const override;

 protected:
  void onCreate() override;
  void bindAnimationEvents(eng::AnimationEventTable& table) override;

 private:
  eng::Sequence SummonCopies();
};

}  // namespace hero
