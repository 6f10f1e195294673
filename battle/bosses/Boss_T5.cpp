/*
 * Runs the boss's fight as coroutines. AttackCoroutine loops through a drawn attack, a stun check
 * and a rest, and one of its branches awaits the whole Thunder volley. AfterFrameStep communicates
 * with that loop through isSturn, which is acted on between attacks. DashCoroutine is a separate
 * sequence that delivers the finishing blow.
 */
#include "battle/bosses/Boss_T5.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hero/PlayerInterface.h"

namespace battle {

BossPolicy Boss_T5::Policy() {
  BossPolicy p;
  p.hpFactorEntry = BossPolicy::kByBossNum;
  p.limitAtInitialize = true;
  p.renderersAtInitialize = true;
  p.fixedChestCode = BossChestCode(4);
  p.restartOnSetAttack = true;
  p.stopsOnStop = false;
  p.fixedFirstPiece = true;
  p.keepsPatternHandle = true;
  p.firstWait = 2.5f;
  p.restMin = 0.5f;
  p.restMax = 1.5f;
  return p;
}

void Boss_T5::AfterFrameStep() {
  // Latches: healing or added time does not clear it. With hp 1000, the health condition holds
  // from 100 down.
  if (!isSturn && (_currentHP <= 0.1f * hp || currentTime <= 10)) isSturn = true;
}

bool Boss_T5::StrikeHit(bool far) {
  hero::PlayerInterface* player = OpenHero();
  if (!player) return false;
  const float dx = DistanceToHero(*player);
  // At exactly kNearReach the near strike hits and the far one misses, so no distance counts for
  // both.
  if (far ? dx <= kNearReach : dx > kNearReach) return false;
  player->HitDamage(hero::HIT::NORMAL, attackPower);
  return true;
}

eng::Sequence Boss_T5::Thunder() {
  const int n = DrawVolleySize();
  lastVolley_ = n;
  for (int i = 0; i < n; ++i) {
    co_await WhilePaused();
    const bool far = U() < 0.5f;
    const eng::Vec3 at = WarningPosition(far ? 1 : 0);
    MarkNextStrike(at);
    co_await eng::wait::seconds(0.4f);
    co_await WhilePaused();
    (void)world().instantiate(pref_Skill_Effect, nullptr, at);
    co_await eng::wait::seconds(1);
    co_await WhilePaused();
    links_.Play("boss_T3_thunder");
    // Distance is measured now, at least 1.4 s after the warning, so a hero who changed range
    // meanwhile is missed.
    StrikeHit(far);
  }
  co_await Wait(0.5f);
  // When stunned, Idle is skipped because AttackCoroutine triggers Sturn next.
  if (!isSturn) Trigger("Idle");
}

eng::Sequence Boss_T5::AttackCoroutine() {
  co_await Wait(policy().firstWait);
  while (true) {
    co_await WhilePaused();
    if (!LiveHero() || _currentHP <= 0) co_return;
    // One draw picks the branch: 0.3 gives the plain Attack2, 0.6 the thunder volley, 0.75 the
    // stab.
    const float u = U();
    if (u < 0.25f) {
      Trigger("Attack1");
      co_await eng::wait::seconds(3);
    } else if (u < 0.5f) {
      if (eng::Animator* a = animator.get()) a->setBool("IsRandom", false);
      Trigger("Attack2");
      co_await eng::wait::seconds(3);
    } else if (u < 0.75f) {
      if (eng::Animator* a = animator.get()) a->setBool("IsRandom", true);
      Trigger("Attack2");
      co_await eng::wait::seconds(1);
      co_await Thunder();
    } else {
      Trigger("Steb");
      co_await eng::wait::seconds(1.6f);
      co_await WhilePaused();
      // The stab reaches the hero wherever it stands, summoned shield or not; never a dead one.
      if (hero::PlayerInterface* player = LiveHero())
        player->HitDamage(hero::HIT::NORMAL, attackPower);
      co_await eng::wait::seconds(1.4f);
    }
    co_await WhilePaused();
    if (isSturn) {
      Trigger("Sturn");
      co_return;
    }
    co_await Rest();
  }
}

eng::Sequence Boss_T5::DashCoroutine() {
  co_await FinishStart(false);
  FinishOpen();
  Trigger("Finish");
  co_await eng::wait::seconds(2);
  co_await eng::wait::seconds(0.1166f);
  FinishingBlow();
  co_await eng::wait::seconds(0.4f);
}

}  // namespace battle
