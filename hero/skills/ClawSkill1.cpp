/*
 * Runs the rake as one timed sequence started on creation: wait, strike five times, push the line,
 * destroy the effect.
 */
#include "hero/skills/ClawSkill1.h"

#include "engine/core/World.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void ClawSkill1::onCreate() {
  startSequence(Rake());
}

eng::Sequence ClawSkill1::Rake() {
  co_await effects::WaitDelay(delay);
  effects::Play("skill_claw_bloodyclaw");
  const float m = bubbleCount == 2 ? 2.0f : bubbleCount == 3 ? 4.0f : 1.0f;
  // A fifth of the full damage per rake: with three bubbles each deals 0.8 of it, 4 times in all.
  const float damage = m * 0.2f * effects::CasterDamage(isCastedAI) * damageFactor;
  // Counted rakes: summing a fifth of destroyTime in single precision can give a sixth.
  for (int i = 0; i < kRakes; ++i) {
    // Searched anew for each rake, so enemies that walk in later are hit too.
    for (CharacterController* enemy :
         effects::TargetsInCircle(world(), transform().position().xy(), range))
      enemy->HitDamage(HIT::NORMAL, damage);
    effects::Shake(0.15f, 0.5f);
    co_await eng::wait::seconds(0.2f * destroyTime);
  }
  if (BattleFloor* floor = effects::CasterFloor(isCastedAI)) floor->PushMonster(true, false, 1);
  world().destroy(gameObject());
}

}  // namespace hero
