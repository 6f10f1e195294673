/*
 * Several sequences steer one body, and flags decide which of them may write its velocity. A
 * background sequence marches left whenever no charge or bounce is on; the attack sequence times
 * the wind-up and runs the dash; a bounce takes over from either. Clearing isChargeAttack is how a
 * bounce, a stop or a death calls off a charge, during the wind-up as well as the dash.
 */
#include "battle/Named_Charger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

// Either fighter being alive keeps the charges going, so the loop can outlast the hero in a match.
bool fighterLive() {
  const hero::PlayerInterface* player = hero::currentPlayer();
  const hero::CharacterController* opponent = hero::currentOpponent();
  return (player && player->IsLive()) || (opponent && opponent->IsLive());
}

}  // namespace

void Named_Charger::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
}

void Named_Charger::Initialize() {
  Monster::Initialize();
  moveSpeed = originMoveSpeed;
  isChargeAttack = false;
  everBounced_ = false;
  dashing_ = false;
}

void Named_Charger::Upgrade() {
  Monster::Upgrade();
  hp *= 1.5f;
}

void Named_Charger::Death() {
  isChargeAttack = false;
  EliteKindDeath(core::QUEST_LIST::KILL_CHARGER);
}

void Named_Charger::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  (void)isHitPvP;
  (void)distanceFactor;
  const hero::PlayerInterface* player = hero::currentPlayer();
  // A missing player counts as standing at the wall, which leads to the ordinary knock-back.
  const bool atWall = !player || player->IsWallCollision();
  if (isChargeAttack && !atWall) {
    Back();
    return;
  }
  Trigger("Idle");
  startSequence(PushCoroutine(isAttackAgain, false, 1));
}

void Named_Charger::Stop(eng::Vec3 pos) {
  Monster::Stop(pos);
  isChargeAttack = false;
  // A dash cut short never reaches its own last lines, so its flags are cleared here; a leftover
  // dashing_ would keep AlwaysMoveCoroutine from halting the body.
  dashing_ = false;
}

void Named_Charger::Back() {
  // An older bounce left running would set isMoving again in the middle of the new one and start
  // the march too early.
  stopSequence(coroutineBack);
  everBounced_ = true;
  coroutineBack = startSequence(BackCoroutine());
}

void Named_Charger::onContactBegin(eng::Collider& other) {
  if (other.tag() == "Shield" && IsLive()) Back();
}

void Named_Charger::onTriggerEnter(eng::Collider& other) {
  onContactBegin(other);
}

float Named_Charger::NextDashSpeed(float speed, float elapsed) {
  if (elapsed <= 0.05f) return speed;
  // Speeds are negative, so min keeps the dash at 5 or faster to the left. At 0.1 s, -25 becomes
  // -23.2; at 0.2 s, -6 would become -2.4 and is held at -5.
  return std::min(kDashSlowest, speed + 18 * elapsed);
}

eng::Sequence Named_Charger::AttackCoroutine() {
  co_await WaitWhilePaused();
  const float x = transform().localPosition().x;
  if (x > kRangeX) iEnumeratorMove = startSequence(MoveCoroutine(x - kRangeX));
  // The march has no end of its own, so a restarted attack must stop the previous one first.
  stopSequence(alwaysMove_);
  alwaysMove_ = startSequence(AlwaysMoveCoroutine());
  co_await eng::wait::seconds(random().range(1.0f, 3.0f));
  while (fighterLive() && IsLive()) {
    while (transform().localPosition().x > kRangeX)
      co_await eng::wait::nextFrame();
    co_await WaitWhilePaused();
    // Too far left, it is bounced to the right before it winds up.
    if (transform().position().x < 1) Back();
    co_await eng::wait::seconds(1);
    co_await WaitWhilePaused();
    isChargeAttack = true;
    Trigger("Charge");
    co_await eng::wait::seconds(3);
    co_await WaitWhilePaused();
    // A bounce during the 3 s wind-up has cleared the flag, and the dash is then skipped.
    if (isChargeAttack) co_await Dash();
    co_await eng::wait::seconds(random().range(5.0f, 10.0f) * (isHighMonster ? 0.75f : 1.0f));
  }
  SetMoveAnimation(false);
}

eng::Sequence Named_Charger::Dash() {
  float speed = kDashStart;
  float elapsed = 0;
  dashing_ = true;
  while (isChargeAttack && transform().position().x > -2.5f) {
    if (eng::RigidBody* body = rb.get())
      body->setVelocity(isPause ? eng::Vec2{} : eng::Vec2{speed, 0});
    co_await eng::wait::nextFrame();
    elapsed += time().deltaTime;
    speed = NextDashSpeed(speed, elapsed);
  }
  dashing_ = false;
  isChargeAttack = false;
}

eng::Sequence Named_Charger::AlwaysMoveCoroutine() {
  isMoving = true;
  while (true) {
    if (eng::RigidBody* body = rb.get()) {
      const eng::Vec2 v = body->velocity();
      if (isMoving && !isChargeAttack && isRunning(iEnumeratorAttack))
        body->setVelocity(isPause ? eng::Vec2{} : eng::Vec2{-originMoveSpeed, v.y});
      else if (!everBounced_ && !dashing_)
        body->setVelocity({0, v.y});
    }
    co_await eng::wait::nextFrame();
  }
}

eng::Sequence Named_Charger::BackCoroutine() {
  Trigger("Back");
  isMoving = false;
  isChargeAttack = false;
  for (float t = 0; t < kBounceSeconds; t += time().deltaTime) {
    if (eng::RigidBody* body = rb.get()) {
      // The push stops at world x 2.5, but the bounce still lasts its full time, with no sideways
      // speed for the rest.
      const bool push = !isPause && transform().position().x < 2.5f;
      body->setVelocity({push ? kBounceSpeed : 0, body->velocity().y});
    }
    co_await eng::wait::nextFrame();
  }
  // Hands the body back to the march in AlwaysMoveCoroutine.
  isMoving = true;
}

}  // namespace battle
