/*
 * Drops a row of lightning strikes from one main sequence, Thunder, started by Initialize. For a
 * strike that finds enemies it launches a separate Strike sequence, so the delayed damage does not
 * hold up the next bolt.
 */
#include "hero/skills/EpicSkill3.h"

#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void EpicSkill3::Initialize(bool) {
  // Set bubbleCount before Initialize: Thunder reads it at its start to fix the number of strikes.
  startSequence(Thunder());
}

eng::Sequence EpicSkill3::Thunder() {
  thunderCount = 2 * bubbleCount;
  const eng::Vec3 at = transform().position();
  const eng::Vec3 from{at.x + 1, at.y, at.z};
  const eng::Vec3 to{2.5f, at.y, at.z};
  // Three bubbles give six strikes about 0.108 seconds apart; zero bubbles give none, and the test
  // avoids dividing by zero.
  const float w = thunderCount > 0 ? 0.65f / static_cast<float>(thunderCount) : 0;
  const float m = bubbleCount == 3 ? 1.5f : 1.0f;
  for (int i = 0; i < thunderCount; ++i) {
    // Four strikes fall at 0, 1/3, 2/3 and 1 of the way, both ends included.
    const float f = thunderCount > 1
                        ? eng::clamp01(static_cast<float>(i) / static_cast<float>(thunderCount - 1))
                        : 0;
    const eng::Vec3 point = from + (to - from) * f;
    if (!pref_Thunder.empty()) world().instantiate(pref_Thunder, nullptr, point);
    effects::Play("boss_T3_thunder");
    std::vector<eng::Handle<CharacterController>> targets;
    for (CharacterController* enemy : effects::TargetsInCircle(world(), point.xy(), range))
      targets.emplace_back(enemy);
    if (!targets.empty())
      startSequence(Strike(std::move(targets), m * effects::HeroSkillDamage() * damageFactor));
    co_await eng::wait::seconds(w);
  }
  // Leaves the last Strike time to land before the effect is destroyed.
  co_await eng::wait::seconds(1);
  world().destroy(gameObject());
}

eng::Sequence EpicSkill3::Strike(std::vector<eng::Handle<CharacterController>> targets,
                                 float damage) {
  co_await eng::wait::seconds(0.1f);
  // An enemy may die or be destroyed during the wait, so the handle and its life are checked
  // again.
  for (const eng::Handle<CharacterController>& h : targets)
    if (CharacterController* enemy = h.get(); enemy && enemy->IsLive())
      enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.1f, 0.5f);
}

std::string EpicSkill3::MissingPart() const {
  return effects::MissingTemplate(world(), "pref_Thunder", pref_Thunder);
}

}  // namespace hero
