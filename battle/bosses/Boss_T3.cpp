/*
 * Plays a mount and its rider from one attack sequence, which draws one of four patterns, plays it
 * and rests. In those patterns lightning is split in two: CreateStrike only spawns it, and
 * StrikeHit applies the damage about 0.1 seconds later by the hero's distance at that time. The
 * rider has its own animator, so triggers, pause and resume are sent to it separately.
 */
#include "battle/bosses/Boss_T3.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "hero/PlayerInterface.h"

namespace battle {

BossPolicy Boss_T3::Policy() {
  BossPolicy p;
  p.hpFactorEntry = 2;
  p.stopsOnStop = false;
  p.fixedFirstPiece = true;
  p.firstWait = 3;
  p.restMin = 0.5f;
  p.restMax = 1;
  return p;
}

void Boss_T3::Pause() {
  BossFrame::Pause();
  if (eng::Animator* rider = ani_Dwarf.get()) rider->setSpeed(0);
}

void Boss_T3::Resume() {
  BossFrame::Resume();
  // Sets the rider's speed to 1, not to whatever it was before the pause.
  if (eng::Animator* rider = ani_Dwarf.get()) rider->setSpeed(1);
}

bool Boss_T3::StrikeHit(bool far) {
  hero::PlayerInterface* player = OpenHero();
  if (!player) return false;
  const float dx = DistanceToHero(*player);
  // The two tests are complements, so at a given distance either the near or the far strike hits,
  // not both; a hero exactly at kNearReach belongs to near.
  if (far ? dx <= kNearReach : dx > kNearReach) return false;
  player->HitDamage(hero::HIT::NORMAL, attackPower);
  return true;
}

void Boss_T3::CreateStrike(eng::Vec3 at) {
  (void)world().instantiate(obj_Skill2, nullptr, at);
}

void Boss_T3::TriggerRider(std::string_view name) {
  if (eng::Animator* rider = ani_Dwarf.get()) rider->setTrigger(name);
}

eng::Sequence Boss_T3::Breath() {
  bool far = U() < 0.5f;
  MarkNextStrike(WarningPosition(far ? 1 : 0));
  co_await eng::wait::seconds(0.4f);
  co_await WhilePaused();
  Trigger("Breath");
  co_await eng::wait::seconds(0.87f);
  co_await WhilePaused();
  links_.Play("boss_T3_lightning_roar");
  for (int strike = 0; strike < 3; ++strike) {
    // The first spot was drawn and marked before the roar, so only strikes two and three draw
    // here. far then steers the mark, the strike and the hit test alike.
    if (strike > 0) {
      co_await WhilePaused();
      far = U() < 0.5f;
      MarkNextStrike(WarningPosition(far ? 1 : 0));
      co_await eng::wait::seconds(0.87f);
    }
    co_await WhilePaused();
    CreateStrike(WarningPosition(far ? 1 : 0));
    links_.Play("boss_T3_thunder");
    co_await eng::wait::seconds(0.1f);
    co_await WhilePaused();
    StrikeHit(far);
  }
  co_await eng::wait::seconds(0.5f);
}

eng::Sequence Boss_T3::AttackCoroutine() {
  co_await Wait(policy().firstWait);
  while (true) {
    co_await WhilePaused();
    if (!LiveHero()) co_return;
    // Four equal quarters: 0.1 gives the thunder sword, 0.3 the rider's Attack, 0.6 the breath,
    // 0.8 the rider's Attack2.
    const float u = U();
    if (u < 0.25f) {
      // The thunder sword: the swing's Attack() near, then a strike 3 units left.
      if (ShowsWarnings()) ShowWarning(0);
      co_await Wait(0.5f);
      if (ShowsWarnings()) ShowWarning(1);
      co_await Wait(0.5f);
      Trigger("Attack");
      co_await Wait(1);
      links_.Play("boss_T3_dragonswing");
      co_await Wait(0.53f);
      MarkNextStrike(WarningPosition(1));
      co_await Wait(0.87f);
      CreateStrike(transform().position() - eng::Vec3{3, 0, 0});
      links_.Play("boss_T3_thunder");
      co_await Wait(0.1f);
      co_await WhilePaused();
      StrikeHit(true);
      co_await eng::wait::seconds(1);
    } else if (u < 0.5f || u >= 0.75f) {
      // The rider's swing or thrust: its animation events carry the hit.
      if (ShowsWarnings()) ShowWarning(0);
      co_await Wait(0.5f);
      co_await WhilePaused();
      TriggerRider(u < 0.5f ? "Attack" : "Attack2");
      co_await eng::wait::seconds(1.8f);
    } else {
      co_await Breath();
    }
    co_await Rest();
  }
}

eng::Sequence Boss_T3::DashCoroutine() {
  co_await FinishStart(false);
  FinishOpen();
  Trigger("Finish");
  TriggerRider("Finish");
  co_await eng::wait::seconds(1);
  links_.Play("boss_T3_breath-finish");
  for (int i = 0; i < 10; ++i) {
    // Steps left from the boss: 0, 0.35, up to 3.15 units for i = 9, taking about one second in
    // all before the blow.
    CreateStrike(transform().position() - eng::Vec3{0.35f * static_cast<float>(i), 0, 0});
    co_await eng::wait::seconds(0.1f);
  }
  FinishingBlow();
  co_await eng::wait::seconds(0.4f);
  Trigger("Idle");
}

}  // namespace battle
