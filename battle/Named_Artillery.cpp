/*
 * One bomb object and one blast effect are reused for every shot. The attack sequence launches the
 * fuse as a separate sequence and goes on with its recoil and step, so a bomb can be ticking while
 * its owner walks. The bomb leaves the artillery's hierarchy for the flight and comes back before
 * the blast; death, reuse and destruction each have to deal with one that is still out.
 */
#include "battle/Named_Artillery.h"

#include "battle/EliteAttacks.h"
#include "battle/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace battle {

void Named_Artillery::onUpdate() {
  HoldStill(*this);
}

void Named_Artillery::RecordOrigins() {
  Monster::RecordOrigins();
  originMoveSpeed = moveSpeed;
}

void Named_Artillery::Initialize() {
  Monster::Initialize();
  moveSpeed = originMoveSpeed;
  TakeBackBomb();
  if (eng::GameObject* effect = obj_BombEffect.get()) effect->setActive(false);
}

void Named_Artillery::Upgrade() {
  Monster::Upgrade();
  hp *= 1.5f;
}

void Named_Artillery::TakeBackBomb() {
  eng::GameObject* bomb = obj_Bomb.get();
  if (!bomb) return;
  bomb->setParent(&gameObject(), false);
  bomb->setActive(false);
}

void Named_Artillery::onDestroy() {
  // Objects still under the artillery go with it; only those detached into the scene need
  // destroying by hand.
  for (const eng::Handle<eng::GameObject>& h : {obj_Bomb, obj_BombEffect})
    if (eng::GameObject* o = h.get(); o && !o->isDescendantOf(gameObject())) world().destroy(*o);
}

void Named_Artillery::Death() {
  // The bomb is fetched and hidden at once, so one still in flight does not stay behind in the
  // scene.
  TakeBackBomb();
  if (eng::GameObject* effect = obj_BombEffect.get()) effect->setParent(&gameObject(), false);
  stopSequence(coroutineMove);
  EliteKindDeath(core::QUEST_LIST::KILL_ARTILLERY);
}

void Named_Artillery::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  (void)isHitPvP;
  (void)distanceFactor;
  stopSequence(coroutineMove);
  // A walk stopped midway never reaches the line that clears this flag, and the attack cycle,
  // which waits while moving, would hang on it.
  isMoving = false;
  startSequence(PushCoroutine(isAttackAgain, false, 1));
}

void Named_Artillery::StartWalk(float distance) {
  stopSequence(coroutineMove);
  coroutineMove = startSequence(MoveCoroutine(distance));
}

eng::Sequence Named_Artillery::AttackCoroutine() {
  co_await WaitWhilePaused();
  const float x = transform().localPosition().x;
  if (x > kRangeX) iEnumeratorMove = startSequence(MoveCoroutine(x - kRangeX));
  co_await eng::wait::seconds(random().range(1.0f, 3.0f));
  while (HeroLive() && IsLive()) {
    co_await WaitWhilePaused(true);
    Trigger("Shoot");
    co_await eng::wait::seconds(0.58f);
    co_await WaitWhilePaused(true);
    // Not awaited, so the fuse burns alongside the cycle. Without pauses the bomb is back after
    // 2.5 s and the next shot comes no sooner than about 5.5 s, so the single bomb is enough.
    startSequence(ShootCoroutine());
    StartWalk(-0.5f);
    co_await eng::wait::seconds(1);
    co_await WaitWhilePaused(true);
    co_await eng::wait::seconds(0.2f);
    co_await WaitWhilePaused(true);
    // The recoil has ended by now, since the waits above also wait for movement. Each cycle gains
    // half a unit: from 2.5 back to 3, then forward to 2.
    StartWalk(1);
    co_await eng::wait::seconds(random().range(5.0f, 10.0f) * (isHighMonster ? 0.75f : 1.0f));
  }
  SetMoveAnimation(false);
}

eng::Sequence Named_Artillery::MoveCoroutine(float distance) {
  // The sign is flipped again in the velocity, so -2 means twice the speed to the right. A
  // distance of -0.5 from x = 2.5 aims at 3 and is passed from the left; a distance of 0 counts as
  // passed at once.
  const float f = distance > 0 ? 1.0f : -2.0f;
  if (distance > 0) SetMoveAnimation(true);
  isMoving = true;
  const float targetX = transform().localPosition().x - distance;
  auto passed = [&] {
    const float x = transform().localPosition().x;
    return distance > 0 ? x <= targetX : x >= targetX;
  };
  while (!passed()) {
    if (eng::RigidBody* body = rb.get())
      body->setVelocity(isPause ? eng::Vec2{} : eng::Vec2{-f * originMoveSpeed, 0});
    co_await eng::wait::nextFrame();
  }
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  if (distance > 0) SetMoveAnimation(false);
  isMoving = false;
  iEnumeratorMove.reset();
}

eng::Sequence Named_Artillery::ShootCoroutine() {
  eng::GameObject* bomb = obj_Bomb.get();
  if (!bomb) co_return;
  // The fuse spans many frames, so the bomb is looked up again through the handle afterwards; if
  // it is gone, the blast falls back to the artillery's own x.
  const eng::Handle<eng::GameObject> bombHandle = bomb;
  const eng::GameObject* point = ts_ShootPoint.get();
  const eng::Vec3 from = point ? point->transform().position() : transform().position();
  // Detached, the bomb no longer follows the recoil and steps of its owner.
  bomb->setParent(nullptr);
  bomb->transform().setPosition(from);
  bomb->transform().setRotation(0);
  bomb->setActive(true);
  ShowSprite(sr_Bomb, arrSprite_Bomb, 0);
  if (auto* body = bomb->getComponent<eng::RigidBody>()) {
    body->teleport(from.xy());
    // The body is reused, so motion left from the last shot would add to this throw. The equal
    // force components below send it up and left at 45 degrees, whatever the strength.
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    const float force = random().range(100.0f, 200.0f);
    body->addForce({-force, force});
    body->addTorque(20);
  }
  links_.Play("named_artillery_fire");
  float t = 0;
  float flip = 0;
  float interval = 0.5f;
  int next = 1;
  while (t < kFuseSeconds) {
    co_await eng::wait::nextFrame();
    if (isPause) continue;
    const float dt = time().deltaTime;
    flip += dt;
    if (flip >= interval) {
      flip = 0;
      // Ticks come at about 0.5, 0.9 and 1.22 s. The shrinking intervals add up towards 0.5 / 0.2
      // = 2.5 s, the length of the fuse, so they crowd together just before the blast.
      interval *= 0.8f;
      ShowSprite(sr_Bomb, arrSprite_Bomb, next);
      next = 1 - next;
      links_.Play("named_artillery_timer");
    }
    t += dt;
  }
  float blastX = transform().position().x;
  if (eng::GameObject* b = bombHandle.get()) blastX = b->transform().position().x;
  TakeBackBomb();
  eng::Vec2 blastAt{blastX, transform().position().y};
  if (eng::GameObject* effect = obj_BombEffect.get()) {
    const eng::Vec3 own = effect->transform().position();
    effect->setParent(nullptr);
    effect->transform().setPosition({blastX, own.y, own.z});
    effect->setActive(true);
    // The blast takes its x from the bomb but its height from the effect, or from the artillery if
    // there is no effect.
    blastAt = {blastX, own.y};
  }
  links_.Play("named_sturner_elplosion");
  co_await eng::wait::seconds(0.2f);
  Blast(world(), blastAt, kBlastRadius);
}

}  // namespace battle
