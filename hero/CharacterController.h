#pragma once
// The base of every fighter on a floor (hero, PvP opponent, minions, elites, chests, bosses):
// health, attack power and count, walking speed, the floor it belongs to, the pause state and
// the floating damage number of a hit. Other code talks to any fighter through the virtual
// operations below, declared in this order: Begin, Initialize, Attack, HitDamage, Death,
// SetAttack, Stop, Push, Pause, Resume.
//
// A fighter is live while its current health is above 0.

#include <string_view>

#include "core/interfaces/FloorInterface.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/FighterKind.h"
#include "hero/Hit.h"

namespace hero {

class CharacterController : public eng::Component {
 public:
  static constexpr int kFirstDamageTextLayer = 500;
  static constexpr int kDamageTextLayerEnd = 600;  // orders 500..599, then 500 again
  static constexpr float kNormalFontSize = 3;
  static constexpr float kCriticalFontSize = 5.5f;

  eng::Handle<eng::Animator> animator;  // may be absent: pause and start skip it
  eng::Handle<eng::RigidBody> rb;
  float hp = 1;  // maximum hit points
  float attackPower = 1;
  int attackCount = 1;
  float moveSpeed = 1;  // units per second
  bool isMoving = false;
  float targetMoveSpeed = 0;  // what moveSpeed ramps up to while walking
  float addMoveSpeed = 0.018f;
  eng::Vec2 beforeVelocity{};  // saved by Pause, restored by Resume
  bool isInAIFloor = false;    // stands on the PvP opponent's floor
  eng::Handle<core::FloorInterface> currentFloor;
  bool isPause = false;
  int damageTextLayer = kFirstDamageTextLayer;

  // Which kind of fighter this is; each fighter class answers for itself.
  virtual FighterKind fighterKind() const { return FighterKind::OTHER; }
  // A minion or an elite: a fighter of the marching line, which walks, halts and is pushed.
  bool isLineFighter() const {
    const FighterKind k = fighterKind();
    return k == FighterKind::MINION || k == FighterKind::ELITE;
  }

  float currentHP() const { return _currentHP; }
  bool IsLive() const { return _currentHP > 0; }

  // Once, when the fighter enters the scene, before its first frame.
  virtual void Begin();
  // The state for a new climb or match.
  virtual void Initialize() = 0;
  // One attack; called by the animation event "Attack".
  virtual void Attack() = 0;
  // Takes one hit; true exactly when this hit killed.
  virtual bool HitDamage(HIT hit, float damage) = 0;
  virtual void Death() = 0;
  // The floor's order to attack.
  virtual void SetAttack() {}
  virtual void Stop(eng::Vec3 pos) { (void)pos; }
  virtual void Push(bool isAttackAgain, bool isHitPvP, float distacneFactor) {
    (void)isAttackAgain;
    (void)isHitPvP;
    (void)distacneFactor;
  }
  // What a player reads of an enemy: it keeps its distance and shoots (so it must be gone
  // after), or it has wound up a charge (time to guard).
  virtual bool HoldsDistance() const { return false; }
  virtual bool IsWindingUp() const { return false; }
  // The renderer of the body sprite, where an arrow that hits this fighter sticks; nullptr
  // when it has none (the arrow then sticks to the fighter's object).
  virtual eng::SpriteRenderer* BodySprite() const { return nullptr; }
  // Freezes the fighter. A second Pause keeps the velocity saved by the first.
  virtual void Pause();
  virtual void Resume();

  // The floating number of a hit this fighter took, from the pool "DamageEffect": the whole
  // damage with thousands separators, orange and larger for a critical hit, each number drawn
  // over the older ones (sorting orders 500..599, then 500 again).
  void ShowDamageText(float damage, bool isCritical);

  // "Initialize", as the floor set-up and the ragdolls send it.
  void onMessage(std::string_view message) override;

 protected:
  void onStart() override { Begin(); }
  // Subscribes Initialize to both game-start events (weakly: the fighter may go first).
  void subscribeToGameStart();
  // Advances the animator by a random time in [0, 1] s, so a line does not animate in step.
  void desynchronizeAnimator();

  float _currentHP = 0;
};

}  // namespace hero
