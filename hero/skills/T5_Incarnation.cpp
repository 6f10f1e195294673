/*
 * Runs a buffing spirit and turns its caster's attack commands into spear throws. Initialize sets
 * the throw threshold from the bubbles and, only once SetUp succeeds, puts the buff on and starts
 * the sequence that later takes it off. Attack and onUpdate share skillDelay, the time since the
 * last throw, and each throw runs its own delayed SpearHit.
 */
#include "hero/skills/T5_Incarnation.h"

#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/interfaces/TowerInterface.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hero/CharacterController.h"
#include "hero/skills/EffectContext.h"

namespace hero {

void T5_Incarnation::Initialize(bool castedAI) {
  if (eng::Animator* a = animator.get()) a->setTrigger("Skill");
  isCastedAI = castedAI;
  if (bubbleCount == 2) attackCountPerSpawnSpear = 3;
  if (bubbleCount == 3) attackCountPerSpawnSpear = 1;
  if (!SetUp(castedAI)) return;
  Buff(true);
  startSequence(DestroyCoroutine());
}

void T5_Incarnation::onUpdate() {
  Follow();
  skillDelay += time().deltaTime;
}

void T5_Incarnation::Attack() {
  // Every command counts, whatever the state of the floor.
  ++attackCount;
  // A command refused for time keeps its count. With a threshold of 1, a command 0.1 s after a
  // throw does nothing, and the next one past 0.25 s throws.
  if (attackCount < attackCountPerSpawnSpear || skillDelay < 0.25f) return;
  skillDelay = 0;
  attackCount = 0;
  // Thrown from the hero's x also when the opponent owns the spirit.
  const float x = random().range(effects::HeroX() + 0.5f, 2.2f);
  const eng::Vec3 at = transform().position();
  if (!pref_Spear.empty()) world().instantiate(pref_Spear, nullptr, eng::Vec3{x, at.y, at.z});
  startSequence(SpearHit({x, at.y}));
}

eng::Sequence T5_Incarnation::SpearHit(eng::Vec2 at) {
  // The blow lands a second after the throw, so bubbles, damage and targets are read then, not at
  // the throw.
  co_await eng::wait::seconds(1);
  const float factor = bubbleCount == 2 ? 0.3f : bubbleCount == 3 ? 0.4f : 0.2f;
  const float damage = factor * effects::CasterDamage(isCastedAI);
  for (CharacterController* enemy : effects::TargetsInCircle(world(), at, range))
    enemy->HitDamage(HIT::NORMAL, damage);
  effects::Shake(0.1f, 0.5f);
}

eng::Sequence T5_Incarnation::DestroyCoroutine() {
  co_await eng::wait::seconds(0.166f);
  if (core::PoolManager* pools = core::PoolManager::instance())
    (void)pools->ActivateObject("DustExplosion", transform().position(), nullptr);
  effects::Shake(0.5f, 0.5f);
  co_await eng::wait::seconds(0.844f);
  float t = 0;
  while (t < destroyTime && !isDestroyTrigger) {
    t += time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  Release();
  Buff(false);
  if (core::GameManager* gm = core::GameManager::instance())
    if (core::TowerInterface* tower = gm->currentTower.get()) tower->ShowWhiteBlind();
  // The parent goes when there is one, and the spirit with it; the buff must be off by then.
  eng::GameObject* holder = gameObject().parent();
  world().destroy(holder ? *holder : gameObject());
}

std::string T5_Incarnation::MissingPart() const {
  if (!animator.get()) return "animator";
  return effects::MissingTemplate(world(), "pref_Spear", pref_Spear);
}

}  // namespace hero
