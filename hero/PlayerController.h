#pragma once
// The hero: the one fighter the player controls. Its set-up for a climb or a match, the entry
// onto each floor (walk-in, boss cut scene or elite preview, the start of the enemies'
// advance), the moves that put it back on its line and its reactions to the walls and the
// barrier are in PlayerController.cpp; the attack, guard, dash and the damage it takes in
// PlayerController_combat.cpp; death, revival, the demon form and the cleared floor in
// PlayerController_death.cpp; the skill slots' gauges and casts in PlayerController_skills.cpp.
//
// The battle line runs along x: the hero enters a floor at x = -4, walks in until x >= -2.4,
// stands on its line at x = -2.3 and leaves a cleared floor by running to x >= 4.5. The hero
// has no state enumeration: its state is the set of flags below.
//
// Fixes over the behaviour as first described: a dead hero never dies again (HitDamage is
// refused while health is 0 or a death or revival runs); a death undoes the running skill
// states (shield, demon form, rush, invincibility, a frozen floor) before a revival; leaving
// the demon form shows exactly the trophy that was worn (none if none was); the maximum health
// is summed here, before health is filled, whatever order the game-start handlers run in.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Skill.h"
#include "core/Talent.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/QuestCounters.h"
#include "core/interfaces/TalentValues.h"
#include "core/interfaces/TowerInterface.h"
#include "core/items/Armor.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/TimeScales.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/AttackEffectOwner.h"
#include "hero/BattleFloor.h"
#include "hero/HeroDisplay.h"
#include "hero/HeroPet.h"
#include "hero/Hit.h"
#include "hero/NullHeroDisplay.h"
#include "hero/PlayerInterface.h"
#include "hero/PostProcessingController.h"
#include "hero/SkillCaster.h"
#include "hero/WeaponBuff.h"

namespace hero {

class CameraController;

class PlayerController : public PlayerInterface,
                         public eng::ContactReceiver,
                         public AttackEffectOwner,
                         public SkillCaster {
 public:
  // --- The battle line ------------------------------------------------------------------------
  static constexpr float kEntryX = -4;
  static constexpr float kLineX = -2.3f;
  static constexpr float kWalkInStopX = -2.4f;
  static constexpr float kWalkInDistance = 2.5f;
  static constexpr float kLeaveX = 4.5f;
  static constexpr float kLeaveTargetX = 6;
  // A guard reaches an enemy closer than this; a dash needs one farther than kDashMinDistance.
  static constexpr float kGuardReach = 1.1f;
  static constexpr float kDashRayLength = 10;
  static constexpr float kDashMinDistance = 0.6f;
  static constexpr float kClawStep = 0.25f;
  static constexpr int kSkillSlots = 3;

  // --- Equipment, taken at Initialize ----------------------------------------------------------
  core::Weapon weapon;
  core::Shield shield;
  core::Armor armor;

  // --- Scene parts ---------------------------------------------------------------------------
  eng::Handle<eng::Animator> animator;  // the hero's body animation
  eng::Handle<eng::Collider> col;       // the hero's own collider
  eng::Handle<eng::GameObject> ts_Body;
  std::vector<eng::Handle<eng::Animator>> arrAnimator_StateHit;  // hit verdict; [0] is used
  eng::Handle<eng::Animator> ani_StabEffect, ani_AttackEffectDown, ani_AttackEffectUp,
      ani_SkillStartEffect, ani_SpearAttack1, ani_SpearAttack2, ani_ClawAttack;
  eng::Handle<eng::GameObject> ts_Shield;  // the summoned shield of the shield skill
  eng::Handle<eng::GameObject> ts_Guard_Effect;
  eng::Handle<eng::GameObject> obj_Regdoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;  // the ragdoll's pieces
  eng::Handle<eng::GameObject> hitPoint;             // centre of the attack circle
  eng::Handle<eng::ParticleSystem> ps_WeaponAura;
  eng::Handle<eng::Animator> ani_Trophy_T2, ani_Trophy_T3;
  eng::Handle<eng::SpriteRenderer> srWeapon, srShield, srHead, srBody, srLegL, srLegR;
  std::string pref_SummonDemon;  // template names
  std::string pref_DemonizationExplosion, pref_Undemonization, pref_Rebirth, pref_RedBomb,
      pref_Ability_Common;
  eng::Sprite sprite_DemonHead, sprite_DemonBody, sprite_DemonLeg, sprite_DemonShield,
      sprite_DemonSword, sprite_DemonSpear, sprite_DemonClaw;
  eng::Handle<PostProcessingController> PPController;
  std::vector<eng::Handle<eng::GameObject>> arrObj_Trophy;  // PvP trophies the hero can wear
  std::vector<eng::Handle<HeroPet>> arrPet;
  std::vector<eng::Handle<eng::GameObject>> arrBodyT;  // bones whose rotation Initialize resets
  float baseHp = 3;  // the hero's own maximum health, before the bonuses of passives and pets

  // --- Tuning --------------------------------------------------------------------------------
  float minAttackDelay = 0.1f;
  float dashMoveTime = 3;
  float dashDistance = 4.6f;  // from the wall position to the far end; scales return times
  std::array<float, kSkillSlots> arrSkillMaxGage{5, 5, 20};
  int demonizationMaxCount = 700;

  // --- State ---------------------------------------------------------------------------------
  bool isGaurd = false;
  bool isWallCollision = true;
  bool IsWallCollision() const override { return isWallCollision; }
  eng::SpriteRenderer* BodySprite() const override { return srBody.get(); }
  std::array<float, kSkillSlots> arrSkillCurrentGage{};
  std::array<int, kSkillSlots> arrBubbleCount{};
  bool isMove = false;
  bool isFloorClear = false;
  int enchant = 0;
  eng::Vec3 originPos{};
  eng::SequenceHandle iEnumeratorMove, iEnumeratorDash, iEnumeratorDeffense;
  float passiveDamageUp = 0;
  bool isRevibed = false;
  float attackedTime = 0;
  bool isDemonization = false;
  int demonizationCount = 0;
  int beforeTrophyNum = -1;  // the trophy worn before the demon form hid it; -1: none
  eng::SequenceHandle crtDemonization;
  bool isContinue = false;
  bool isDashSkill = false;
  bool isInvincibility = false;

  // --- Set-up, entry and movement (PlayerController.cpp) ---------------------------------------
  void Begin() override;
  void GameStart() { Initialize(); }
  void Initialize() override;
  void SetCharacterParts();
  eng::Sequence SetFloorStartPosition(bool isGameStart);
  void StartTurn();
  // The sameSpeed move walks a straight line in `time`; the other closes in by moveSpeed.
  eng::Sequence MoveCoroutine(eng::Vec3 targetPos, float time, bool startTurn, bool sameSpeed);
  void StartMove(eng::Vec3 targetPos, float time, bool startTurn);
  eng::Sequence ColliderEnable(float delay);
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;
  void Pause() override;
  void Resume() override;
  void ActiveAbility() override;
  eng::Sequence SummonDemonCoroutine();
  void SetPetTrigger(int index, std::string_view trigger) override;
  void EnablePetAttacks() override;
  bool IsSummonedShieldShown() const override {
    const eng::GameObject* summoned = ts_Shield.get();
    return summoned && summoned->activeInHierarchy();
  }

  // --- Attack, guard, dash and damage (PlayerController_combat.cpp) ----------------------------
  // (buffDamage + a(1 + D + DB + damageUpPerAttack + damageUpByWeaponType)) x talents x M.
  float finalDamage() const override;
  float skillDamage() const;
  float weaponDamage() const;
  void Click_Attack();
  void Attack() override;
  void Click_Dash();
  void Click_Deffense();
  bool HitDamage(HIT hit, float damage) override;
  void SetInvincibility(float time);
  void SetHitMessage(HIT hit);

  // --- Death, revival, demon form, floor clear (PlayerController_death.cpp) --------------------
  void Death() override;
  void SetEndBattle();
  void Continue() { isContinue = true; }
  void Demonization();
  void SetEnableTrophys(bool isShow);

  // --- Skill slots (PlayerController_skills.cpp) -------------------------------------------------
  void Click_DashSkill();
  void Click_DeffenseSkill();
  void Click_AttackSkill();
  // One gauge step of a slot (a dash, a guard push, a landed basic attack).
  void ChargeSkill(core::SKILL slot);

  // --- The hero as a skill caster ---------------------------------------------------------------
  CharacterController& casterFighter() override { return *this; }
  void SetCasterTrigger(std::string_view trigger) override { SetTrigger(trigger); }
  const core::Weapon& casterWeapon() const override { return weapon; }
  BattleFloor* casterFloor() const override { return floor(); }
  float casterSkillDamage() const override { return skillDamage(); }
  bool isHeroCaster() const override { return true; }

  // --- Reading the state -------------------------------------------------------------------------
  // A death (collapse or revival) is running.
  bool isDying() const { return isRunning(death_) || isRunning(revival_); }
  bool isEnteringFloor() const { return isRunning(floorEntry_); }
  bool isClearingFloor() const { return isRunning(endBattle_); }
  bool isDashing() const { return isRunning(iEnumeratorDash); }
  eng::Animator* AttackEffectAnimator(AttackEffect effect) const override;
  // The floor the hero fights on.
  BattleFloor* floor() const;
  // The display in effect: the scene's front display, else its own, else the null display.
  HeroDisplay& display() const;

 protected:
  void onUpdate() override;
  void onContactBegin(eng::Collider& other) override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  // Set-up and movement.
  void SetWeaponAura();
  void ResetBody();
  void ShowHealth();
  void MoveBody(eng::Vec2 to);
  void PlaceBody(eng::Vec2 at);
  eng::Sequence PushCoroutine();
  eng::Sequence DisableBossCutSceneCoroutine();
  eng::Sequence WalkIn();
  void ElitePreview();
  void OnRightWall();
  void OnWall();
  void OnEnemyContact(eng::Collider& other);
  void OnBarrier(eng::Collider& barrier);
  void StopDash();
  void StopMove();
  void SpawnEffect(const std::string& templateName, eng::Vec3 at, float lifetime);
  void SetTrigger(std::string_view trigger);
  void SetBool(std::string_view name, bool value);
  bool InState(std::string_view state) const;
  eng::Vec2 velocity() const;
  void SetVelocity(eng::Vec2 v);

  // Combat.
  eng::Sequence DashCoroutine();
  eng::Sequence DeffenseCoroutine();
  eng::Sequence InvincibilityCoroutine(float time);
  void RestartGuard();
  void ShowGuardEffect(bool isSuperGuard);
  // One target of a blow: the hit, the claw step and the claw buff's second hit.
  void StrikeTarget(CharacterController& target, HIT kind, float factor, bool clawRules);
  void DashBlow(CharacterController& target);
  float Talent(core::TALENT talent) const;
  int TalentLevel(core::TALENT talent) const;

  // Death and the rest.
  eng::Sequence DeathCoroutine();
  eng::Sequence RevibeCoroutine();
  eng::Sequence EndBattleCoroutine();
  eng::Sequence DemonizationCoroutine();
  void UndoSkillStates();
  void EndDemonForm();
  // The ragdoll flies; the slow motion lasts while the returned request is held.
  eng::TimeScaleRequest ShowRagdoll(bool record);
  void PlayBgm(std::string_view clip);
  void Play(std::string_view clip);
  void PlayRandom(std::string_view group);
  void AddQuestCount(core::QUEST_LIST deed, int amount);
  CameraController* camera() const;
  core::TowerInterface* tower() const;

  // Skill slots.
  struct SkillOpening {
    int bubbles = 0;    // the cast's strength b
    bool kept = false;  // the talent kept bubbles and gauge
  };
  int SkillCapacity(core::SKILL slot) const;
  // Gauge steps per bubble with `bubbles` charged.
  float ChargeSteps(core::SKILL slot, int bubbles) const;
  void PressSkill(core::SKILL slot);
  SkillOpening OpenSkill(core::SKILL slot);
  eng::Sequence KeptSkillFlash(core::SKILL slot);
  void FreezeForSkill(core::SKILL slot, const SkillOpening& o);
  float RushDamage(int bubbles) const;
  float ShieldSeconds(int bubbles) const;
  void EndRush(bool clear);
  eng::Sequence DashSkillCoroutine();
  eng::Sequence DeffenseSkillCoroutine();
  eng::Sequence AttackSkillCoroutine();

  eng::SequenceHandle floorEntry_, endBattle_, death_, revival_;
  core::CachedInterface<core::TalentValues> talents_;
  core::CachedInterface<core::QuestCounters> quests_;
  core::CachedInterface<HeroDisplay> display_;
  core::CachedInterface<FrontHeroDisplay> frontDisplay_;
  mutable NullHeroDisplay nullDisplay_;  // the display when the scene has none
  // The looks the demon form replaced.
  struct Look {
    eng::Sprite body, head, weapon, shield, leg;
  };
  std::optional<Look> beforeDemon_;
};

}  // namespace hero
