/*
 * Runs a line enemy as a set of coroutines for walking, knock-back, the hit flash and the break-up
 * at death. RecordOrigins saves the speeds and gravity that Initialize later falls back on, so it
 * has to run first; Initialize then readies the body for each new use. HitDamage leads either to
 * Death or to the flash, and both call the floor's SetMonsterAttack when no push is running.
 * Walking speed derives from the saved originals times a slow factor and a buff factor.
 */
#include "battle/Monster.h"

#include <algorithm>

#include "battle/EliteAttacks.h"
#include "battle/Floor.h"
#include "battle/Looks.h"
#include "battle/Named.h"
#include "battle/Ragdoll.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeScales.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

bool heroLive() {
  const hero::PlayerInterface* player = hero::currentPlayer();
  return player && player->IsLive();
}

void setColliderEnabled(eng::GameObject& object, bool enabled) {
  if (auto* c = object.getComponent<eng::Collider>()) c->setEnabled(enabled);
}

}  // namespace

// Speeds grow up to tower 3 and then stay level: a Monster goes from 1.75 at tower 0 to 2 at tower
// 3. The name is searched for a substring, so Monster2 matches too. On false the outputs are left
// untouched.
bool Monster::SpeedsByName(std::string_view objectName, int towerCount, float& target,
                           float& acceleration) {
  const float a = std::clamp(static_cast<float>(towerCount) / 3.0f, 0.0f, 1.0f);
  if (objectName.find("Monster") != std::string_view::npos) {
    target = 1.75f + 0.25f * a;
    acceleration = 2 + 2 * a;
    return true;
  }
  if (objectName.find("Assassin") != std::string_view::npos) {
    target = 2.5f + 0.5f * a;
    acceleration = 3 + 2 * a;
    return true;
  }
  return false;
}

// Takes the current speeds and gravity as the originals, so it must run before anything has
// changed them.
void Monster::RecordOrigins() {
  arrSR = RenderersUnder(gameObject());
  targetMoveSpeed = originalTargetSpeed = moveSpeed;
  originalAddSpeed = addMoveSpeed;
  if (eng::RigidBody* body = rb.get()) originalGravityScale_ = body->gravityScale();
}

void Monster::Begin() {
  desynchronizeAnimator();
}

bool Monster::HeroLive() {
  return heroLive();
}

void Monster::Trigger(std::string_view name) {
  if (eng::Animator* a = animator.get()) a->setTrigger(name);
}

Floor* Monster::HomeFloor() const {
  return AsFloor(currentFloor.get());
}

// Chosen by the isInAIFloor flag, whereas HomeFloor follows the floor handle stored in the
// fighter.
Floor* Monster::OwnLineFloor() const {
  return isInAIFloor ? OpponentFloor() : CurrentFloor();
}

// Makes a used body fit to fight again. hp and myFloorNum must be set beforehand, since they give
// the current health and the sprites.
void Monster::Initialize() {
  Reskin();
  Resume();
  setColliderEnabled(gameObject(), true);
  if (eng::RigidBody* body = rb.get()) {
    body->setVelocity({0, 0});
    // The death sequence turned gravity off.
    body->setGravityScale(originalGravityScale_);
  }
  isMoving = false;
  _currentHP = hp;
  moveSpeed = 0;
  float target = originalTargetSpeed;
  float acceleration = originalAddSpeed;
  // A name that SpeedsByName does not know keeps the recorded originals.
  SpeedsByName(gameObject().name(), core::GameManager::currentPosition().tower, target,
               acceleration);
  targetMoveSpeed = originalTargetSpeed = target;
  addMoveSpeed = originalAddSpeed = acceleration;
  slowFactor_ = buffFactor_ = 1;
  ResetBody();
  beforeMoveSpeed = moveSpeed;
}

void Monster::Reskin() {
  if (!sr_Body) return;
  const int index = BandIndex(core::GameManager::currentPosition().tower, myFloorNum);
  ShowSprite(sr_Body, arrSprite_Body, index);
  ShowSprite(sr_Head, arrSprite_Head, index);
  for (const auto& leg : sr_Leg)
    ShowSprite(leg, arrSprite_Leg, index);
  ShowSprite(sr_Weapon, arrSprite_Weapon, index);
  ShowSprite(sr_Shield, arrSprite_Shield, index);
}

void Monster::SetMoveAnimation(bool moving) {
  if (eng::Animator* a = animator.get()) a->setBool("Move", moving);
}

namespace {
// Goes through the whole subtree, because a ragdoll can turn joints at any depth.
void resetRotations(eng::GameObject& object) {
  object.transform().setLocalRotation(0);
  for (std::size_t i = 0; i < object.childCount(); ++i)
    resetRotations(*object.child(i));
}
}  // namespace

void Monster::ResetBody() {
  if (eng::Animator* a = animator.get()) a->setTrigger("Idle");
  if (eng::GameObject* body = gameObject().child(0)) {
    body->setActive(true);
    body->transform().setLocalScale(eng::Vec3::one());
    // Undoes a ragdoll.
    for (std::size_t i = 0; i < body->childCount(); ++i)
      resetRotations(*body->child(i));
  }
  // Death can cut a hit flash short, so the colour has to be put back here.
  Tint(RenderersUnder(gameObject()), eng::Color::white());
  if (eng::GameObject* ragdoll = obj_RegDoll.get()) {
    // The pieces get their reset before the ragdoll is switched off.
    ragdoll->broadcast("Initialize", true);
    ragdoll->setActive(false);
  }
}

// Does nothing while an attack already runs, so repeated calls from the floor do not stack walks.
void Monster::SetAttack() {
  if (!heroLive() || isRunning(iEnumeratorAttack)) return;
  iEnumeratorAttack = startSequence(AttackCoroutine());
}

void Monster::Stop(eng::Vec3 pos) {
  (void)pos;
  stopSequence(iEnumeratorPushCoroutine);
  stopSequence(iEnumeratorAttack);
  stopSequence(iEnumeratorMove);
  isMoving = false;
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  SetMoveAnimation(false);
  moveSpeed = 0;
}

// Stop ends the walk first, otherwise its velocity would work against the knock-back.
void Monster::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  Stop(transform().position());
  stopSequence(iEnumeratorPushCoroutine);
  iEnumeratorPushCoroutine = startSequence(PushCoroutine(isAttackAgain, isHitPvP, distanceFactor));
}

void Monster::Attack() {
  // A minion of the opponent's floor in a match strikes the opponent, not the hero.
  const core::GameManager* gm = core::GameManager::instance();
  const bool onOpponentFloor =
      gm && gm->isPvPMode && (isInAIFloor || (HomeFloor() && HomeFloor() == OpponentFloor()));
  hero::CharacterController* target = TargetFighter(onOpponentFloor);
  if (target && target->IsLive()) target->HitDamage(hit, attackPower);
}

// Walks left until the hero dies. Pausing only skips the velocity update, leaving the coroutine
// alive.
eng::Sequence Monster::AttackCoroutine() {
  while (isPause)
    co_await eng::wait::nextFrame();
  SetMoveAnimation(true);
  isMoving = true;
  const core::GameManager* gm = core::GameManager::instance();
  const bool pvp = gm && gm->isPvPMode;
  while (heroLive()) {
    if (!isPause) {
      float speed = 0;
      if (pvp) {
        const Floor* floor = HomeFloor();
        // In a match the whole line shares the floor's speed, so a push that zeroes it holds up
        // every minion.
        speed = floor ? floor->monsterMoveSpeed : 0;
      } else {
        // The test comes before the step, so the speed can pass the target by one frame's gain.
        // From rest, 1.75 at an acceleration of 2 takes about 0.9 s.
        if (moveSpeed < targetMoveSpeed) moveSpeed += addMoveSpeed * time().deltaTime;
        speed = moveSpeed;
      }
      if (eng::RigidBody* body = rb.get()) body->setVelocity({-speed, 0});
    }
    co_await eng::wait::nextFrame();
  }
  isMoving = false;
  SetMoveAnimation(false);
}

eng::Sequence Monster::PushCoroutine(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  // The distance factor is 0.2 when the line does not attack again, 1 when it does, and 3 when it
  // does after a match hit.
  const float c = isAttackAgain ? (isHitPvP ? 3.0f : 1.0f) : 0.2f;
  const eng::Vec3 target =
      transform().position() + eng::Vec3(transform().right() * (pushDistance * c * distanceFactor));
  beforeMoveSpeed = moveSpeed;
  moveSpeed = 0;
  if (Floor* floor = HomeFloor()) floor->monsterMoveSpeed = 0;
  // The knock-back runs even while paused.
  for (float t = 0; t < 0.7f; t += time().deltaTime) {
    const eng::Vec3 at = transform().position();
    // Each frame closes a share of the remaining gap, so after 0.7 s roughly 88% of the way is
    // covered. The min keeps a long frame from overshooting.
    transform().setPosition(at + (target - at) * std::min(1.0f, 3 * time().deltaTime));
    co_await eng::wait::nextFrame();
  }
  co_await eng::wait::seconds(0.075f);
  if (isAttackAgain)
    if (Floor* floor = OwnLineFloor()) floor->SetMonsterAttack(0);
  if (eng::isExactly<Named>(*this)) moveSpeed = beforeMoveSpeed;
}

// Walks a set distance to the left in local x. A pause sets the velocity to zero and the walk goes
// on afterwards.
eng::Sequence Monster::MoveCoroutine(float distance) {
  SetMoveAnimation(true);
  moveSpeed = originalTargetSpeed;
  isMoving = true;
  const float targetX = transform().localPosition().x - distance;
  while (transform().localPosition().x > targetX) {
    if (eng::RigidBody* body = rb.get())
      body->setVelocity(isPause ? eng::Vec2{} : eng::Vec2{-moveSpeed, 0});
    co_await eng::wait::nextFrame();
  }
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  SetMoveAnimation(false);
  isMoving = false;
  iEnumeratorMove.reset();
}

// True only when this blow kills; a fighter already dead returns false and takes nothing.
bool Monster::HitDamage(hero::HIT hitKind, float damage) {
  if (!IsLive()) return false;
  const eng::Vec3 at = transform().position();
  const eng::Vec2 spot = random().insideUnitCircle();
  (void)LendFromPool("Blood", {at.x + 0.25f * spot.x, at.y + 0.5f + 0.25f * spot.y, at.z - 1},
                     nullptr);
  // The hero's talent: on the opponent's floor it would let the opponent's blows kill outright
  // and pause the hero.
  const Floor* home = HomeFloor();
  const bool opponentsFloor = isInAIFloor || (home && home == OpponentFloor());
  const float instantKill =
      opponentsFloor ? 0 : links_.TalentValue(world(), core::TALENT::KILL_IMMEDIATELY);
  const eng::SpriteRenderer* head = sr_Head.get();
  // The instant kill needs full health, so it can only come before any lasting damage, or while
  // SetMultiflyHP holds the health at or above hp.
  if (_currentHP >= hp && random().value() < instantKill && head) {
    (void)LendFromPool("Kill_Effect", head->transform().position(), nullptr);
    _currentHP = 0;
    links_.Play("cha_direct_kill");
    if (hero::PlayerInterface* player = hero::currentPlayer()) player->ActiveAbility();
  } else {
    _currentHP -= damage;
    // A miss shows no number, but the damage passed in has been subtracted all the same.
    if (hitKind != hero::HIT::MISS) ShowDamageText(damage, hitKind == hero::HIT::CRITICAL);
  }
  if (_currentHP <= 0) {
    Death();
    return true;
  }
  stopSequence(iEnumeratorHit);
  iEnumeratorHit = startSequence(HitCoroutine());
  // During a push the restart is left to PushCoroutine, which would otherwise be cut into.
  if (iEnumeratorPushCoroutine.empty())
    if (Floor* floor = OwnLineFloor()) floor->SetMonsterAttack(0);
  return false;
}

eng::Sequence Monster::HitCoroutine() {
  co_await HitFlash(time(), arrSR, colorHit);
}

// Running sequences are stopped first, because DeathCoroutine and SlowMotion are started on the
// same object further down.
void Monster::Death() {
  stopAllSequences();
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  iEnumeratorAttack.reset();
  Floor* home = HomeFloor();
  const bool clear = home && home->IsClear();
  if (clear) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  } else if (iEnumeratorPushCoroutine.empty()) {
    if (Floor* floor = OwnLineFloor()) floor->SetMonsterAttack(0);
  }
  startSequence(DeathCoroutine());
  if (home && gameObject().activeInHierarchy()) home->RemoveMonsterCount(false);
  links_.Play("minion_common_dead");
  // IsClear() is asked again instead of using clear, as RemoveMonsterCount has run in between.
  if (home && home->isUpgradeNamed && home->IsClear()) startSequence(SlowMotion());
  links_.AddQuestCount(world(), core::QUEST_LIST::KILL_MINION, 1);
}

// The death path for elites: it counts towards the general elite quest and the quest of the kind
// passed in.
void Monster::EliteKindDeath(core::QUEST_LIST kindCounter) {
  links_.Play("named_common_dead");
  stopAllSequences();
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
  iEnumeratorMove.reset();
  iEnumeratorAttack.reset();
  Floor* home = HomeFloor();
  if (home && home->IsClear()) {
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  } else if (iEnumeratorPushCoroutine.empty()) {
    if (Floor* floor = OwnLineFloor()) floor->SetMonsterAttack(0);
  }
  if (home) home->RemoveMonsterCount(true);
  startSequence(DeathCoroutine());
  links_.AddQuestCount(world(), core::QUEST_LIST::KILL_NAMED, 1);
  links_.AddQuestCount(world(), kindCounter, 1);
}

eng::Sequence Monster::WaitWhilePaused(bool orMoving) {
  while (isPause || (orMoving && isMoving))
    co_await eng::wait::nextFrame();
}

eng::Sequence Monster::SlowMotion() {
  // The request needs a named local to last through the wait; a discarded temporary would be gone
  // before it began.
  const eng::TimeScaleRequest slow = world().timeScales().request(0.5f);
  co_await eng::wait::seconds(1);
}

// The pieces lie for one second and then grey over another. Without a ragdoll the list is empty
// and the second wait tints nothing.
eng::Sequence Monster::DeathCoroutine() {
  BreakApart(gameObject(), rb.get(), obj_RegDoll.get(), arrRg2D, deathEffectPowerFactor, random());
  co_await eng::wait::seconds(1);
  const eng::GameObject* ragdoll = obj_RegDoll.get();
  // Kept in a local: a temporary in the awaited expression is not safe with this compiler.
  Renderers pieces;
  if (ragdoll) pieces = RenderersUnder(*ragdoll);
  co_await GreyOut(time(), pieces);
}

void Monster::Upgrade() {
  // The scale multiplies on every call, so two calls give 1.5625.
  transform().setLocalScale(transform().localScale() * 1.25f);
  if (eng::GameObject* particle = obj_UpgradeParticle.get()) particle->setActive(true);
  isHighMonster = true;
}

// Slows stack by multiplication, so 0.5 twice gives 0.25. A negative value clears them all at once
// and leaves the buff factor alone.
void Monster::SetMultiflyMoveSpeed(float multi) {
  slowFactor_ = multi < 0 ? 1 : slowFactor_ * multi;
  ApplySpeedFactors();
}

void Monster::MultiplyBuffMoveSpeed(float factor) {
  buffFactor_ *= factor;
  ApplySpeedFactors();
}

void Monster::ApplySpeedFactors() {
  const float f = slowFactor_ * buffFactor_;
  targetMoveSpeed = originalTargetSpeed * f;
  addMoveSpeed = originalAddSpeed * f;
  if (moveSpeed > targetMoveSpeed) moveSpeed = targetMoveSpeed;
  if (moveSpeed < 0) moveSpeed = 0;
}

// A positive value adds that share of hp and may exceed it: 0.5 on a full 100 gives 150. Zero or
// less trims the surplus back to hp, while health already below hp stays as it is.
void Monster::SetMultiflyHP(float multi) {
  if (!IsLive()) return;
  if (multi > 0)
    _currentHP += hp * multi;
  else if (_currentHP > hp)
    _currentHP = hp;
}

}  // namespace battle
