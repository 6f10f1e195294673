/*
 * Runs the storm as one sequence started on creation, between two animation triggers on the
 * caster.
 */
#include "hero/skills/ClawSkill2.h"

#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/SkillCaster.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void ClawSkill2::onCreate() {
  startSequence(Storm());
}

eng::Sequence ClawSkill2::Storm() {
  co_await effects::WaitDelay(delay);
  const float tick = destroyTime / kTicks;
  // Scaled by the tick's length, so the total grows with destroyTime: at 2 seconds a tick is 0.1,
  // and twenty hits add up to twice the base damage.
  const float damage = effects::CasterDamage(isCastedAI) * damageFactor * tick;
  if (SkillCaster* c = effects::Caster(isCastedAI)) c->SetCasterTrigger("ClawSkill2");
  // Counted ticks: summing destroyTime / 20 in single precision can give a 21st.
  for (int i = 0; i < kTicks; ++i) {
    for (CharacterController* enemy :
         effects::TargetsInCircle(world(), transform().position().xy(), range))
      enemy->HitDamage(HIT::NORMAL, damage);
    effects::Shake(0.15f, 0.5f);
    co_await eng::wait::seconds(tick);
  }
  // Looked up again, since the caster may have gone during the waits.
  if (SkillCaster* c = effects::Caster(isCastedAI)) c->SetCasterTrigger("Idle");
  world().destroy(gameObject());
}

}  // namespace hero
