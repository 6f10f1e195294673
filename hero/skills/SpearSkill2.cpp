/*
 * Times one strike within `destroyTime`: after the delay, 30% passes before the hit and 70% after
 * it, so with 1 s it lands at 0.3 s.
 */
#include "hero/skills/SpearSkill2.h"

#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void SpearSkill2::onCreate() {
  startSequence(Flash());
}

eng::Sequence SpearSkill2::Flash() {
  co_await effects::WaitDelay(delay);
  effects::Play("skill_spear_flashoflight");
  co_await eng::wait::seconds(0.3f * destroyTime);
  // A range of 2 at x 1 covers x -1 to 3.
  const eng::Vec3 at = transform().position();
  const float damage = effects::CasterDamage(isCastedAI) * damageFactor;
  for (CharacterController* enemy :
       effects::TargetsOnRay(world(), {at.x - range, at.y + 0.3f}, 2 * range))
    enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.15f, 0.5f);
  effects::Play("skill_spear_flashoflight_explosion");
  co_await eng::wait::seconds(0.7f * destroyTime);
  world().destroy(gameObject());
}

}  // namespace hero
