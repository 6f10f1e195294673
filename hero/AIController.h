#pragma once
// The PvP opponent: a fighter with the hero's moves (basic attack, dash, held guard, the three
// charged skills, pets, a buffed or epic weapon, a shield and an armour with passives) that
// fights its own floor, GameManager.pvpAIFloor, at the same time as the hero fights its one.
// It has no buttons: a per-frame decision step picks its next move from timers, distances and
// thresholds drawn at random. Its set-up for a match and the decisions are in
// AIController.cpp; the moves, the hits it takes and its death in AIController_moves.cpp.
//
// Fixes over the behaviour as first described: one match-over latch per match (on
// GameManager) is taken by the first death, the hero's or this one's; afterwards both fighters
// ignore hits and a second death does nothing. A dead opponent ignores every hit, the wall's
// included. Its death's slow motion is a scoped request, so a stopped death never leaves the
// game slowed. It subscribes to the match event when it is created while GameManager exists
// (the opponent is switched on only for a match, just before the event is raised), else when
// it starts; once either way.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/interfaces/FindInterface.h"
#include "core/interfaces/PvPDisplay.h"
#include "core/items/Armor.h"
#include "core/items/Shield.h"
#include "core/items/Weapon.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/TimeScales.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/AttackEffectOwner.h"
#include "hero/CharacterController.h"
#include "hero/HeroDisplay.h"
#include "hero/NullHeroDisplay.h"
#include "hero/PvpOpponent.h"
#include "hero/SkillCaster.h"

namespace hero {

class BattleFloor;
class Pet;
class PlayerController;

class AIController : public CharacterController,
                     public PvpOpponent,
                     public AttackEffectOwner,
                     public SkillCaster,
                     public eng::ContactReceiver {
 public:
  static constexpr int kSkillSlots = 3;
  static constexpr int kPetCount = 5;
  static constexpr int kTrophyCount = 5;
  static constexpr int kAuraColours = 13;
  static constexpr float kLineX = -2.3f;
  static constexpr float kEntryX = -4;
  static constexpr float kWalkInStopX = -2.4f;
  static constexpr float kWalkInTargetX = -1.5f;
  static constexpr float kDashRayLength = 10;
  static constexpr float kDashMinDistance = 0.5f;
  static constexpr float kGuardReach = 1.1f;
  static constexpr float kSkillGap = 1;  // skills are used with the front enemy closer than this
  static constexpr float kGuardGap = 1.5f;
  static constexpr float kDeathSlowMotion = 0.3f;
  // The default card lists' indexes the set-up draws from reach this far.
  static constexpr std::size_t kDefaultCardsNeeded = 12;

  FighterKind fighterKind() const override { return FighterKind::OPPONENT; }

  // --- Equipment, built at Initialize --------------------------------------------------------
  core::Weapon weapon;
  core::Shield shield;
  core::Armor armor;

  // --- Scene parts -------------------------------------------------------------------------
  eng::Handle<eng::Collider> col;
  eng::Handle<eng::GameObject> ts_Body;
  std::vector<eng::Handle<Pet>> arrPet;
  std::vector<eng::Handle<eng::GameObject>> arrObj_Trophy;
  eng::Handle<eng::GameObject> hitPoint, ts_Shield, ts_Guard_Effect, obj_Regdoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;
  eng::Handle<eng::Animator> ani_SkillStartEffect, ani_StabEffect, ani_AttackEffectDown,
      ani_AttackEffectUp, ani_SpearAttack1, ani_SpearAttack2, ani_ClawAttack;
  eng::Handle<eng::ParticleSystem> ps_WeaponAura;
  eng::Handle<eng::SpriteRenderer> srWeapon, srShield, srHead, srBody, srLegL, srLegR;
  eng::Handle<eng::Animator> ani_Trophy_T2, ani_Trophy_T3;
  float baseHp = 5;  // the scene's maximum health, before pet 2 and the passives

  // --- Behaviour ranges and the values drawn from them ------------------------------------------
  std::array<float, 2> random_AttackSpeed{0.35f, 0.7f};
  std::array<float, 2> random_DashDistance{1.5f, 3};
  std::array<float, 2> random_DashTime{2, 4};
  std::array<float, 2> random_DeffenseDisatance{-2.1f, -1.2f};
  float attackMaxDelay = 0.5f;
  float dashDistance = 2;
  float dashDelay = 3;
  float deffenseDistance = -1.5f;
  int random_DashSkillStack = 1, random_DeffenseSkillStack = 1, random_AttackSkillStack = 1;

  // --- State -----------------------------------------------------------------------------------
  std::array<int, kSkillSlots> arrBubbleCount{};
  std::array<float, kSkillSlots> arrSkillCurrentGage{}, arrSkillMaxGage{};
  float attaciTime = 0;
  float dashTime = 2;
  float deffenseTime = 0;
  float delay = 0;
  float maxDelay = 1;
  float maxDeffenseDelay = 2;
  bool isStart = false;
  bool isGuard = false;
  bool isDashSkill = false;
  bool isInvincibility = false;
  eng::SequenceHandle iEnumeratorMove, iEnumeratorDash, iEnumeratorDeffense;
  float devilPower = 0;
  int enchant = 0;

  // --- Tables ----------------------------------------------------------------------------------
  std::array<float, 8> minDevilPower{0.07f, 0.5f, 1.4f, 3, 9, 14, 21, 28};
  std::array<float, 8> addDevilPower{0.07f, 0.15f, 0.3f, 0.5f, 0.9f, 1.05f, 1.2f, 1.45f};
  std::array<float, 5> arrWeaponMinCriticalWithGrade{0, 0.01f, 0.03f, 0.05f, 0.05f};
  std::array<float, 5> arrWeaponMaxCriticalWithGrade{0.02f, 0.04f, 0.07f, 0.1f, 0.1f};

  bool isPlaying() const { return _isPlaying; }
  void setPlaying(bool playing) { _isPlaying = playing; }
  // The knock-back handle is "set" from a guard's knock-back until an enemy contact or a push
  // clears it, whether or not the move still runs.
  bool hasMoveHandle() const { return moveHandleSet_; }
  bool isDead() const { return dead_; }

  // d x (1 + devilPower + damageUpPerAttack + damageUpByWeaponType) + buffDamage, with
  // d = weapon.damage x (1 + 0.1 x weapon.enchant).
  float finalDamage() const override;

  // --- Set-up and decisions (AIController.cpp) ------------------------------------------------
  void Begin() override;
  void Initialize() override;
  void SetSkillMaxStack(int skillNum);
  void AddHP(int addHP);
  void SetCharacterParts();
  // One decision step of `dt` seconds (the per-frame step).
  void Decide(float dt);

  // --- Moves, damage, death (AIController_moves.cpp) ---------------------------------------------
  void Attack() override;
  bool HitDamage(HIT hit, float damage) override;
  void Death() override;
  void Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) override;
  void Click_Attack();
  void Click_Dash();
  void Click_Deffense();
  void Click_AttackSkill();
  void Click_DeffenseSkill();
  void Click_DashSkill();
  void SetInvincibility(float time);
  // One gauge step of a slot; bubbles grow up to the slot's item grade.
  void ChargeSkill(int slot);
  void StopForMatchEnd() override;
  void EnablePetAttacks() override;
  // Reacts to a contact with a collider of this tag (the contact callback).
  void OnContactTag(std::string_view tag);

  // --- As a skill caster --------------------------------------------------------------------
  CharacterController& casterFighter() override { return *this; }
  void SetCasterTrigger(std::string_view trigger) override { SetTrigger(trigger); }
  const core::Weapon& casterWeapon() const override { return weapon; }
  BattleFloor* casterFloor() const override;
  float casterSkillDamage() const override { return finalDamage(); }
  bool isHeroCaster() const override { return false; }
  eng::Animator* AttackEffectAnimator(AttackEffect effect) const override;

  // The display the opponent reaches the match through (the hero's), and the match display.
  HeroDisplay& display() const;
  core::PvPDisplay* pvpDisplay() const { return pvpDisplay_.get(world()); }
  BattleFloor* floor() const { return casterFloor(); }

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onContactBegin(eng::Collider& other) override;

 private:
  void subscribe();
  void BuildWeapon(int score, int level);
  void KeepPets(int level);
  void SetWeaponAura();
  void ShowHealth();
  void SetTrigger(std::string_view trigger);
  void SetBool(std::string_view name, bool value);
  bool InState(std::string_view state) const;
  eng::Vec2 velocity() const;
  void SetVelocity(eng::Vec2 v);
  void PlaceBody(eng::Vec2 at);
  void MoveBody(eng::Vec2 to);
  void Play(std::string_view clip) const;
  void PlayRandom(std::string_view group) const;
  float heroDashMoveTime() const;
  float heroDashDistance() const;
  int SlotGrade(int slot) const;
  float ChargeSteps(int slot, int bubbles) const;
  void StopDash();
  void StopMove();
  void ShowGuardEffect();
  void RestartGuard();
  // The skill opening: bubbles spent, floor frozen, the flash; returns the bubbles b.
  int OpenSkill(int slot);
  eng::Sequence WalkIn();
  eng::Sequence DashCoroutine();
  eng::Sequence DeffenseCoroutine();
  eng::Sequence MoveCoroutine(eng::Vec3 target, float time);
  eng::Sequence PushCoroutine();
  eng::Sequence InvincibilityCoroutine(float time);
  eng::Sequence AttackSkillCoroutine();
  eng::Sequence DeffenseSkillCoroutine();
  eng::Sequence DashSkillCoroutine();
  eng::Sequence DeathCoroutine();

  bool _isPlaying = false;
  bool moveHandleSet_ = false;
  bool dead_ = false;
  bool subscribed_ = false;
  eng::SequenceHandle walkIn_, push_, weaponSkill_, shieldSkill_, dashSkill_, death_;
  core::CachedInterface<HeroDisplay> display_;
  core::CachedInterface<FrontHeroDisplay> frontDisplay_;
  core::CachedInterface<core::PvPDisplay> pvpDisplay_;
  mutable NullHeroDisplay nullDisplay_;
};

// The weapon's damage bounds and damage rounded to one decimal, ties to even.
float roundDamage(float v);

}  // namespace hero
