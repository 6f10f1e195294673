#pragma once
// The minion of the enemy line and the base of the walking elites. A minion marches left
// toward the hero, speeding up to its target speed; the hero's hits and guard knock it back to
// the right; it flashes when hit, may be killed outright by the instant-kill talent, and dies
// as a ragdoll that greys out. Minions are pooled; the floor set-up places them and the floor's
// battle operations drive them.
//
// Its own virtual operations follow the fighter base's, in this order: RecordOrigins,
// PushCoroutine, AttackCoroutine, MoveCoroutine, Upgrade.

#include <string_view>
#include <vector>

#include "battle/BattleLinks.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CharacterController.h"

namespace battle {

class Floor;

class Monster : public hero::CharacterController {
 public:
  hero::FighterKind fighterKind() const override { return hero::FighterKind::MINION; }
  hero::HIT hit = hero::HIT::NORMAL;  // what this enemy deals in Attack
  eng::Handle<eng::GameObject> obj_RegDoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;  // the ragdoll pieces
  float deathEffectPowerFactor = 1;
  float pushDistance = 1;
  int skullCount = 1;
  eng::SequenceHandle iEnumeratorAttack, iEnumeratorMove, iEnumeratorPushCoroutine, iEnumeratorHit;
  eng::Color colorHit{1, 0.5f, 0, 1};
  std::vector<eng::Handle<eng::SpriteRenderer>> arrSR;  // every renderer, recorded at creation
  float originalTargetSpeed = 0;
  float originalAddSpeed = 0;
  // Body parts re-skinned per tower and floor band: index tower * 3 + floor / 40.
  eng::Handle<eng::SpriteRenderer> sr_Body, sr_Weapon, sr_Head, sr_Shield;
  std::vector<eng::Handle<eng::SpriteRenderer>> sr_Leg;
  std::vector<eng::Sprite> arrSprite_Body, arrSprite_Weapon, arrSprite_Head, arrSprite_Shield,
      arrSprite_Leg;
  bool isHighMonster = false;
  int myFloorNum = 0;
  eng::Handle<eng::GameObject> obj_UpgradeParticle;
  float beforeMoveSpeed = 0;

  // --- Fighter operations -------------------------------------------------------------------
  void Begin() override;
  void Initialize() override;
  // Hits the live fighter of its line with attackPower: the hero, or on the opponent's floor of
  // a match the opponent (no code calls it; an animation may).
  void Attack() override;
  bool HitDamage(hero::HIT hit, float damage) override;
  void Death() override;
  // Starts the march unless one runs.
  void SetAttack() override;
  // Stops and forgets the knock-back, attack and walk sequences and stands still.
  void Stop(eng::Vec3 pos) override;
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;

  // --- Monster's own ------------------------------------------------------------------------
  // At creation: the renderers and the reference speeds.
  virtual void RecordOrigins();
  virtual eng::Sequence PushCoroutine(bool isAttackAgain, bool isHitPvP, float distanceFactor);
  // The march toward the hero.
  virtual eng::Sequence AttackCoroutine();
  // A walk of `distance` to the left at originalTargetSpeed (the elite kinds use it).
  virtual eng::Sequence MoveCoroutine(float distance);
  virtual void Upgrade();

  // The slow of the hero's skills: multi < 0 lifts it, otherwise the slow factor is
  // multiplied by multi. Speeds are the reference speeds x slow factor x buff factor, so a
  // slow lifted under a priest's buff keeps the buff.
  void SetMultiflyMoveSpeed(float multi);
  // A priest's speed buff: the buff factor is multiplied by `factor` (its removal passes the
  // inverse). Initialize resets both factors to 1.
  void MultiplyBuffMoveSpeed(float factor);
  float slowFactor() const { return slowFactor_; }
  float buffFactor() const { return buffFactor_; }
  // Only when live: multi > 0 adds hp * multi, otherwise cuts currentHP back to hp.
  void SetMultiflyHP(float multi);

  // The target and acceleration a minion or an assassin takes in a tower; false for the
  // other kinds (their recorded speeds stay).
  static bool SpeedsByName(std::string_view objectName, int towerCount, float& target,
                           float& acceleration);

 protected:
  void onCreate() override { RecordOrigins(); }
  // The floor the game flow fights on for this enemy: the opponent's when it stands there.
  Floor* OwnLineFloor() const;
  Floor* HomeFloor() const;
  // The death of the archer, artillery, charger and bomber (their own clean-up done): the
  // sound, sequences stopped, the line restarted unless a knock-back is recorded (or the
  // battle closed when the floor is clear), the elite counted off, the breaking body, and the
  // elite counters with `kindCounter`.
  void EliteKindDeath(core::QUEST_LIST kindCounter);
  // Waits frame by frame while paused (and, with `orMoving`, while moving).
  eng::Sequence WaitWhilePaused(bool orMoving = false);
  // The hero of the scene is there and live.
  static bool HeroLive();
  void Trigger(std::string_view name);
  eng::Sequence DeathCoroutine();
  eng::Sequence HitCoroutine();
  eng::Sequence SlowMotion();
  void Reskin();
  void ResetBody();
  void SetMoveAnimation(bool moving);

  BattleLinks links_;
  float originalGravityScale_ = 1;

 private:
  void ApplySpeedFactors();
  float slowFactor_ = 1;
  float buffFactor_ = 1;
};

}  // namespace battle
