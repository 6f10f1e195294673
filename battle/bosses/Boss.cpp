/*
 * Plays the fight as sequences: AttackCoroutine loops over a possible dash, then either a swing
 * combo or the cross slash, then a rest, until no live hero is left. Moves are spaced by timed
 * waits, and the pattern calls WhilePaused again after them so that a pause holds back the next
 * move. DashCoroutine is separate and ends in the finishing blow.
 */
#include "battle/bosses/Boss.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "hero/PlayerInterface.h"

namespace battle {

BossPolicy Boss::Policy() {
  BossPolicy p;
  p.hpFactorEntry = 0;
  p.firstWait = 2.5f;
  p.restMin = 1;
  p.restMax = 2;
  return p;
}

void Boss::Initialize() {
  BossFrame::Initialize();
  if (eng::GameObject* slash = obj_Skill2.get()) slash->setActive(false);
}

eng::Sequence Boss::DashPush() {
  co_await WhilePaused();
  Trigger("Dash");
  // The distance is read at the moment of the dash, so a hero at kDashReach or beyond is not
  // pushed.
  if (hero::PlayerInterface* player = OpenHero(); player && DistanceToHero(*player) < kDashReach)
    player->Push(true, false, 1);
  co_await eng::wait::seconds(0.5f);
}

eng::Sequence Boss::CrossSlash() {
  co_await WhilePaused();
  Trigger("Attack2");
  if (ShowsWarnings()) ShowWarning(1);
  co_await eng::wait::seconds(1);
  co_await WhilePaused();
  links_.Play("boss_T1_cross_summon");
  if (eng::GameObject* slash = obj_Skill2.get()) {
    // Re-shown for each slash: its strike and its own hide timer start again.
    slash->setActive(false);
    slash->setActive(true);
  }
  links_.Play("boss_T1_cross_impact");
  co_await eng::wait::seconds(0.45f);
  co_await WhilePaused();
  CameraShake(0.2f, 0.5f);
}

eng::Sequence Boss::AttackCoroutine() {
  co_await Wait(policy().firstWait);
  while (true) {
    co_await WhilePaused();
    if (!LiveHero()) co_return;
    if (U() < 0.5f) co_await DashPush();
    co_await WhilePaused();
    if (U() < 0.5f) {
      int combo = 0;
      while (true) {
        co_await WhilePaused();
        if (ShowsWarnings()) ShowWarning(0);
        Trigger("Attack");
        ++combo;
        co_await eng::wait::seconds(2.5f);
        co_await WhilePaused();
        // After swing 1 or 2 a draw under 0.4 adds another; at combo 3 the first test fails, so
        // three is the limit.
        if (!(combo <= 2 && U() < 0.4f)) break;
      }
    } else {
      co_await CrossSlash();
    }
    co_await Rest();
  }
}

eng::Sequence Boss::DashCoroutine() {
  co_await FinishStart(true);
  FinishOpen(false);
  co_await eng::wait::seconds(0.4f);
  Trigger("Dash");
  links_.Play("boss_T1_finish_dash");
  // Moving at 6 units a second for 0.5 seconds carries the body about 3 units left, unless
  // something stops it.
  if (eng::RigidBody* body = rb.get()) body->setVelocity({-6, 0});
  OpenWall();
  co_await eng::wait::seconds(0.5f);
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  Trigger("Idle");
  FinishingBlow();
}

}  // namespace battle
