/*
 * Runs a boss that can shelter behind a breakable wall and drop stones at places it has shown
 * beforehand. RaiseWall sets wallHitCount, AbsorbHit counts it down, and FlashTargets and the
 * pattern choice read it, so the count decides whether the wall stands. StoneVolley fills
 * queue_Drop while the throws play and then empties it stone by stone. The falling stone is a
 * component with its own life: its first floor contact breaks it, hurts fighters nearby, and
 * starts the fade that destroys it.
 */
#include "battle/bosses/Boss_T4.h"

#include "core/Layers.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

void setActive(const eng::Handle<eng::GameObject>& h, bool active) {
  if (eng::GameObject* o = h.get()) o->setActive(active);
}

}  // namespace

BossPolicy Boss_T4::Policy() {
  BossPolicy p;
  p.hpFactorEntry = BossPolicy::kByBossNum;
  p.limitAtInitialize = true;
  p.renderersAtInitialize = true;
  p.fixedChestCode = BossChestCode(3);
  p.restartOnSetAttack = true;
  p.stopsOnStop = false;
  p.fixedFirstPiece = true;
  p.keepsPatternHandle = true;
  p.firstWait = 2.5f;
  p.restMin = 1.5f;
  p.restMax = 3;
  return p;
}

void Boss_T4::Initialize() {
  BossFrame::Initialize();
  // The queue and the count are members and outlive a sequence cut short, so a new start has to
  // clear them.
  queue_Drop.clear();
  wallHitCount = 0;
  setActive(obj_Wall, false);
}

void Boss_T4::LongAttack() {
  FarHit();
}

void Boss_T4::DustAt(const eng::Handle<eng::GameObject>& point) {
  const eng::GameObject* p = point.get();
  // Takes x and z from the point but y from the boss, so the dust stays at the boss's height.
  const eng::Vec3 at = p ? p->transform().position() : transform().position();
  (void)LendFromPool("DustExplosion", {at.x, transform().position().y, at.z}, nullptr);
}

void Boss_T4::LeftDustExplosion() {
  DustAt(ts_LeftExplosionPoint);
}

void Boss_T4::RightDustExplosion() {
  DustAt(ts_RightExplosionPoint);
}

// Returns true when the wall took the hit. The blow that breaks it is absorbed too: a count of 1
// drops to 0, the wall shatters and the result is still true; the next call returns false.
bool Boss_T4::AbsorbHit() {
  if (wallHitCount <= 0) return false;
  --wallHitCount;
  if (wallHitCount == 0) {
    if (eng::SpriteRenderer* wall = sr_Wall.get()) wall->gameObject().setActive(false);
    setActive(obj_WallRegdoll, true);
    links_.Play("named_common_dead");
    links_.Play("boss_T4_crystal_shatter");
    for (const auto& piece : arrRB2D_Wall)
      if (eng::RigidBody* body = piece.get()) {
        // An earlier break can leave the pieces scattered and moving, so they go back to their
        // local origin at rest before being thrown.
        body->transform().setLocalPosition({0, 0, 0});
        body->setVelocity({0, 0});
      }
    ThrowBossPieces(random(), arrRB2D_Wall, true);
  }
  return true;
}

Renderers Boss_T4::FlashTargets() const {
  const eng::SpriteRenderer* wall = sr_Wall.get();
  if (wallHitCount > 0 && wall) return {sr_Wall};
  return arrSR;
}

eng::Sequence Boss_T4::RaiseWall() {
  Trigger("Attack3");
  co_await Wait(1.2f);
  if (eng::SpriteRenderer* wall = sr_Wall.get()) wall->gameObject().setActive(true);
  setActive(obj_WallRegdoll, false);
  setActive(obj_Wall, true);
  links_.Play("named_common_dead");
  // Set only after the wall is shown, so AbsorbHit does not take hits during the wait above.
  wallHitCount = kWallHits;
  co_await Wait(1.2f);
}

eng::Sequence Boss_T4::StoneVolley() {
  Trigger("Attack4_Ready");
  co_await Wait(1);
  const int n = random().rangeInt(3, 4);
  for (int i = 0; i < n; ++i) {
    co_await WhilePaused();
    Trigger("Attack4_Hit");
    const bool far = U() < 0.5f;
    // Remembers the order of the throws: far, near, far makes the stones below fall far, near,
    // far.
    queue_Drop.push_back(far);
    if (eng::ParticleSystem* ps = (far ? ps_LongDrop : ps_ShortDrop).get()) ps->play();
    co_await eng::wait::seconds(0.5f);
  }
  co_await WhilePaused();
  Trigger("Attack4_Exit");
  co_await eng::wait::seconds(1);
  while (!queue_Drop.empty()) {
    co_await WhilePaused();
    const bool far = queue_Drop.front();
    queue_Drop.pop_front();
    const eng::ParticleSystem* spot = (far ? ps_LongDrop : ps_ShortDrop).get();
    const eng::Vec3 at = spot ? spot->transform().position() : transform().position();
    (void)world().instantiate(pref_DropStone, nullptr, at);
    co_await eng::wait::seconds(0.5f);
  }
  co_await Wait(1.5f);
}

eng::Sequence Boss_T4::AttackCoroutine() {
  co_await Wait(policy().firstWait);
  while (true) {
    co_await WhilePaused();
    if (!LiveHero()) co_return;
    const float u = U();
    if (u < 0.25f) {
      Trigger("Attack1");
      co_await eng::wait::seconds(3);
    } else if (u < 0.5f) {
      Trigger("Attack2");
      co_await eng::wait::seconds(3);
    } else if (u < 0.75f && wallHitCount <= 0) {
      // Reached only without a standing wall; with one, a draw of 0.6 goes to the volley, whose
      // share grows from a quarter to a half.
      co_await RaiseWall();
    } else {
      co_await StoneVolley();
    }
    co_await Rest();
  }
}

eng::Sequence Boss_T4::DashCoroutine() {
  co_await FinishStart(false);
  FinishOpen();
  Trigger("Finish");
  co_await eng::wait::seconds(3);
  co_await eng::wait::seconds(0.9f);
  FinishingBlow();
  co_await eng::wait::seconds(0.4f);
}

// --- Falling stone ---------------------------------------------------------------------------

void T4_Boss_Skill_Drop_Stone::DestroyObject() {
  world().destroy(gameObject(), 3);
}

void T4_Boss_Skill_Drop_Stone::onContactBegin(eng::Collider& other) {
  // Only the first landing counts: a stone that bounces does not strike twice.
  if (landed_ || !other.gameObject().compareTag("Floor")) return;
  landed_ = true;
  // Switches off this object's colliders before the break, so the spent stone stops taking part in
  // contacts.
  for (eng::Collider* c : gameObject().getComponents<eng::Collider>())
    c->setEnabled(false);
  Land();
}

void T4_Boss_Skill_Drop_Stone::Land() {
  if (core::SoundManager* sound = core::SoundManager::instance()) {
    sound->Play("named_common_dead");
    sound->Play("boss_T4_crystal_shatter");
  }
  if (eng::GameObject* whole = obj_FullSprite.get()) whole->setActive(false);
  if (eng::GameObject* pieces = obj_Regdoll.get()) pieces->setActive(true);
  for (const auto& h : arrRB_Regdoll)
    if (eng::RigidBody* piece = h.get()) {
      // a sets the sideways lean, while the lift is 1.5 * m whatever a is: a = 0.5 and m = 200
      // give a force of (100, 300).
      const float a = random().range(-0.5f, 1);
      const float m = random().range(100, 250);
      piece->addForce({a * m, 1.5f * m});
      piece->addTorque(random().range(10, 50));
    }
  const eng::Vec3 at = transform().position();
  if (eng::PhysicsWorld* physics = world().physics()) {
    hero::PlayerInterface* player = hero::currentPlayer();
    hero::CharacterController* opponent = hero::currentOpponent();
    // A fighter with several colliders in the circle can turn up several times; the flags let it
    // be hit once.
    bool heroHit = false, opponentHit = false;
    for (eng::Collider* c :
         physics->overlapCircle({at.x, at.y}, kReach, eng::layers::mask(core::layers::player()))) {
      auto* fighter = c->gameObject().getComponentInParent<hero::CharacterController>();
      if (!fighter || !fighter->IsLive()) continue;
      // A dead fighter takes neither the hit nor the push.
      if (fighter == player && !heroHit) {
        heroHit = true;
        player->HitDamage(hero::HIT::NORMAL, 1);
        if (player->IsLive()) player->Push(true, false, 1);
      } else if (fighter == opponent && !opponentHit) {
        opponentHit = true;
        opponent->HitDamage(hero::HIT::NORMAL, 1);
        if (opponent->IsLive()) opponent->Push(true, false, 1);
      }
    }
  }
  (void)LendFromPool("DustExplosion", at, nullptr);
  startSequence(FadeOut());
}

eng::Sequence T4_Boss_Skill_Drop_Stone::FadeOut() {
  co_await eng::wait::seconds(2);
  Renderers pieces;
  if (const eng::GameObject* ragdoll = obj_Regdoll.get()) pieces = RenderersUnder(*ragdoll);
  // Alpha is 1 - t, so 0.25 seconds in the pieces are at 0.75; the object is destroyed once t
  // reaches 1.
  for (float t = 0; t < 1; t += time().deltaTime) {
    Tint(pieces, eng::Color{1, 1, 1, 1 - t});
    co_await eng::wait::nextFrame();
  }
  world().destroy(gameObject());
}

}  // namespace battle
