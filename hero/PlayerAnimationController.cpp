/*
 * Receives named events from animation clips and passes each to the right place: the fighter's
 * attack, a boss's special moves, the attack effects, a camera, the sound manager or scene
 * loading. A table ties the event names to the methods. Attack effects need the start step first,
 * which records where each effect stands relative to its owner, so that later events can put it
 * back there. Fighters without the matching interface, and scenes without a camera or sound
 * manager, leave the related events without effect.
 */
#include "hero/PlayerAnimationController.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace hero {
namespace {

// The names bound in bindAnimationEvents, in the same order. Add or rename an entry in both
// places: the compiler rejects too many names for the array size, but too few just leave empty
// entries at the end.
constexpr std::array<std::string_view, 33> kEventNames = {
    "Attack",
    "CameraShake",
    "CameraShake2",
    "CameraShake3",
    "CameraShake4",
    "CameraShake5",
    "LongAttack",
    "T4_Boss_LeftDustExplosion",
    "T4_Boss_RightDustExplosion",
    "StabEffect",
    "AttackEffect_Down",
    "AttackEffect_Up",
    "SpearAttack1",
    "SpearAttack2",
    "ClawAttack",
    "SetMoveSpeed",
    "PlaySoundGiantFootSetp",
    "PlaySoundBossSwing",
    "PlaySoundT3BossSwing",
    "PlaySoundT3BossSteb",
    "PlaySoundClawSkill2_Normal",
    "PlaySoundClawSkill2_Scratch",
    "PlaySoundCommonExplosion",
    "PlaySoundT1BossRattling",
    "PlaySoundT2BossRattling",
    "PlaySoundT1BossSteb",
    "PlaySoundT4BossLong",
    "PlaySoundT4BossShort",
    "PlaySoundT1BossRattling1",
    "PlaySoundNamedCommonDead",
    "PlaySound",
    "PlayBGM",
    "LoadScene",
};

// Without a SoundManager the event passes silently, so clips also run in scenes that have no
// sound.
void play(std::string_view clip) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

// Takes the name of a group instead of one clip, so repeated rattles need not sound alike.
void playRandom(std::string_view group) {
  if (core::SoundManager* s = core::SoundManager::instance()) s->PlayRandom(group, false);
}

}  // namespace

const std::array<std::string_view, 33>& PlayerAnimationController::EventNames() {
  return kEventNames;
}

// The strings are keys that must match the clips letter for letter, odd spellings included;
// correcting one here alone would cut the event off. Most events carry no value; SetMoveSpeed
// takes a number, and the last three take a text.
void PlayerAnimationController::bindAnimationEvents(eng::AnimationEventTable& t) {
  t.on("Attack", [this] { Attack(); });
  t.on("CameraShake", [this] { CameraShake(); });
  t.on("CameraShake2", [this] { CameraShake2(); });
  t.on("CameraShake3", [this] { CameraShake3(); });
  t.on("CameraShake4", [this] { CameraShake4(); });
  t.on("CameraShake5", [this] { CameraShake5(); });
  t.on("LongAttack", [this] { LongAttack(); });
  t.on("T4_Boss_LeftDustExplosion", [this] { T4_Boss_LeftDustExplosion(); });
  t.on("T4_Boss_RightDustExplosion", [this] { T4_Boss_RightDustExplosion(); });
  t.on("StabEffect", [this] { StabEffect(); });
  t.on("AttackEffect_Down", [this] { AttackEffect_Down(); });
  t.on("AttackEffect_Up", [this] { AttackEffect_Up(); });
  t.on("SpearAttack1", [this] { SpearAttack1(); });
  t.on("SpearAttack2", [this] { SpearAttack2(); });
  t.on("ClawAttack", [this] { ClawAttack(); });
  t.onFloat("SetMoveSpeed", [this](float speed) { SetMoveSpeed(speed); });
  t.on("PlaySoundGiantFootSetp", [this] { PlaySoundGiantFootSetp(); });
  t.on("PlaySoundBossSwing", [this] { PlaySoundBossSwing(); });
  t.on("PlaySoundT3BossSwing", [this] { PlaySoundT3BossSwing(); });
  t.on("PlaySoundT3BossSteb", [this] { PlaySoundT3BossSteb(); });
  t.on("PlaySoundClawSkill2_Normal", [this] { PlaySoundClawSkill2_Normal(); });
  t.on("PlaySoundClawSkill2_Scratch", [this] { PlaySoundClawSkill2_Scratch(); });
  t.on("PlaySoundCommonExplosion", [this] { PlaySoundCommonExplosion(); });
  t.on("PlaySoundT1BossRattling", [this] { PlaySoundT1BossRattling(); });
  t.on("PlaySoundT2BossRattling", [this] { PlaySoundT2BossRattling(); });
  t.on("PlaySoundT1BossSteb", [this] { PlaySoundT1BossSteb(); });
  t.on("PlaySoundT4BossLong", [this] { PlaySoundT4BossLong(); });
  t.on("PlaySoundT4BossShort", [this] { PlaySoundT4BossShort(); });
  t.on("PlaySoundT1BossRattling1", [this] { PlaySoundT1BossRattling1(); });
  t.on("PlaySoundNamedCommonDead", [this] { PlaySoundNamedCommonDead(); });
  t.onText("PlaySound", [this](std::string_view name) { PlaySound(name); });
  t.onText("PlayBGM", [this](std::string_view name) { PlayBGM(name); });
  t.onText("LoadScene", [this](std::string_view name) { LoadScene(name); });
}

void PlayerAnimationController::onStart() {
  const CharacterController* owner = controller.get();
  const AttackEffectOwner* effects = effectOwner();
  // Leaves the offsets at their initial values when there is no controller or when it has no
  // attack effects.
  if (!owner || !effects) return;
  // Measured once in world space, before the first event moves an effect. An effect at (3.55,
  // 1.84) with its owner at (3, 1.34) gives the offset (0.55, 0.5).
  const eng::Vec3 at = owner->transform().position();
  for (int i = 0; i < kAttackEffectCount; ++i) {
    // The cast relies on the effects being numbered from 0 without gaps.
    const auto which = static_cast<AttackEffect>(i);
    // A fighter may lack some of the effects; their offsets stay as they were.
    if (const eng::Animator* a = effects->AttackEffectAnimator(which))
      offsetOf(which) = a->transform().position() - at;
  }
}

// Asks the fighter for a second interface rather than a concrete class, so the hero and the
// opponent can share this code. The answer is null for a missing fighter and for one without the
// interface.
AttackEffectOwner* PlayerAnimationController::effectOwner() const {
  return dynamic_cast<AttackEffectOwner*>(controller.get());
}

// Null for a fighter that is no boss, which makes the three boss events below do nothing on it.
BossAnimationEvents* PlayerAnimationController::boss() const {
  return dynamic_cast<BossAnimationEvents*>(controller.get());
}

// Returns a reference because onStart writes through it and PlaceEffect reads through it; both
// must use the same mapping.
eng::Vec3& PlayerAnimationController::offsetOf(AttackEffect effect) {
  switch (effect) {
    case AttackEffect::Stab:
      return swordAttack1Pos;
    case AttackEffect::SlashUp:
      return swordAttack2Pos;
    case AttackEffect::SlashDown:
      return swordAttack3Pos;
    case AttackEffect::Spear1:
      return spearAttack1Pos;
    case AttackEffect::Spear2:
      return spearAttack2Pos;
    case AttackEffect::Claw:
      // Leaves the switch for the shared return, which also gives a value outside the enumeration
      // a valid reference.
      break;
  }
  return clawAttackPos;
}

void PlayerAnimationController::PlaceEffect(AttackEffect effect) {
  const CharacterController* owner = controller.get();
  const AttackEffectOwner* effects = effectOwner();
  if (!owner || !effects) return;
  eng::Animator* a = effects->AttackEffectAnimator(effect);
  // An effect the fighter lacks is skipped without disturbing the others.
  if (!a) return;
  a->setTrigger("Attack");
  // Adds the recorded offset to the owner's present position: offset (0.55, 0.5) with the owner at
  // (5, 1.34) gives (5.55, 1.84). The offset keeps to world axes, so turning or scaling the owner
  // doesn't change it.
  a->transform().setPosition(owner->transform().position() + offsetOf(effect));
}

// Takes the camera as a pointer so that callers can pass on a missing one; the shake is then
// dropped.
void PlayerAnimationController::shake(CameraController* camera, float range, float time) {
  if (camera) camera->Shake(range, time);
}

void PlayerAnimationController::Attack() {
  if (CharacterController* c = controller.get()) c->Attack();
}

void PlayerAnimationController::CameraShake() {
  const core::GameManager* gm = core::GameManager::instance();
  // The one shake that goes through GameManager's camera; the others use the camera linked to this
  // component. The cast also yields null when the manager holds no camera of this type.
  shake(gm ? dynamic_cast<CameraController*>(gm->cameraController.get()) : nullptr, 0.3f, 0.5f);
}
void PlayerAnimationController::CameraShake2() {
  // Same range and time as CameraShake, but on the linked camera.
  shake(camController.get(), 0.3f, 0.5f);
}
void PlayerAnimationController::CameraShake3() {
  // Weaker than the first two shakes, 0.2 against 0.3, but three times as long.
  shake(camController.get(), 0.2f, 1.5f);
}
void PlayerAnimationController::CameraShake4() {
  // A faint, long tremble: about a hundredth of the range of CameraShake2 for eight times as long.
  shake(camController.get(), 0.003f, 4);
}
void PlayerAnimationController::CameraShake5() {
  // The same faint range as CameraShake4, held for 7 instead of 4.
  shake(camController.get(), 0.003f, 7);
}

void PlayerAnimationController::LongAttack() {
  // What the event does is up to the boss class; this component only forwards it.
  if (BossAnimationEvents* b = boss()) b->LongAttack();
}
void PlayerAnimationController::T4_Boss_LeftDustExplosion() {
  if (BossAnimationEvents* b = boss()) b->LeftDustExplosion();
}
void PlayerAnimationController::T4_Boss_RightDustExplosion() {
  if (BossAnimationEvents* b = boss()) b->RightDustExplosion();
}

void PlayerAnimationController::StabEffect() {
  PlaceEffect(AttackEffect::Stab);
}
void PlayerAnimationController::AttackEffect_Down() {
  // The event names and the effect names differ: Down and Up here are SlashDown and SlashUp there,
  // stored as the third and second sword positions.
  PlaceEffect(AttackEffect::SlashDown);
}
void PlayerAnimationController::AttackEffect_Up() {
  PlaceEffect(AttackEffect::SlashUp);
}
void PlayerAnimationController::SpearAttack1() {
  PlaceEffect(AttackEffect::Spear1);
}
void PlayerAnimationController::SpearAttack2() {
  PlaceEffect(AttackEffect::Spear2);
}
void PlayerAnimationController::ClawAttack() {
  PlaceEffect(AttackEffect::Claw);
}

void PlayerAnimationController::SetMoveSpeed(float speed) {
  CharacterController* c = controller.get();
  // The animator is looked up on this component's own object, not on the fighter's, so the
  // component has to sit beside the animator that holds "Move".
  const eng::Animator* own = gameObject().getComponent<eng::Animator>();
  // A speed event that arrives while "Move" is off is ignored, so a clip that is still running out
  // can't change the speed of a fighter that has stopped.
  if (c && own && own->getBool("Move")) c->moveSpeed = speed;
}

void PlayerAnimationController::PlaySoundGiantFootSetp() {
  // This and the following sound events have their clip name fixed in code, so the animation needs
  // to know only the event.
  play("named_giant_footstep");
}
void PlayerAnimationController::PlaySoundBossSwing() {
  play("boss_common_swing");
}
void PlayerAnimationController::PlaySoundT3BossSwing() {
  play("boss_T3_swing");
}
void PlayerAnimationController::PlaySoundT3BossSteb() {
  play("boss_T3_steb");
}
void PlayerAnimationController::PlaySoundClawSkill2_Normal() {
  play("skill_claw_wildbeating");
}
void PlayerAnimationController::PlaySoundClawSkill2_Scratch() {
  play("skill_claw_wildbeating_l");
}
void PlayerAnimationController::PlaySoundCommonExplosion() {
  play("boss_common_explosion");
}
void PlayerAnimationController::PlaySoundT1BossRattling() {
  // The two rattling events without a number at the end draw from a group;
  // PlaySoundT1BossRattling1 plays one fixed clip.
  playRandom("boss_T1_rattling");
}
void PlayerAnimationController::PlaySoundT2BossRattling() {
  playRandom("boss_T2_rattling");
}
void PlayerAnimationController::PlaySoundT1BossSteb() {
  play("boss_T2_swing");
}
void PlayerAnimationController::PlaySoundT4BossLong() {
  play("boss_T4_rattling_long");
}
void PlayerAnimationController::PlaySoundT4BossShort() {
  play("boss_T4_rattling_short");
}
void PlayerAnimationController::PlaySoundT1BossRattling1() {
  play("boss_T1_rattling_1");
}
void PlayerAnimationController::PlaySoundNamedCommonDead() {
  play("named_common_dead");
}
void PlayerAnimationController::PlaySound(std::string_view name) {
  // The clip name comes from the animation event itself, so a new sound needs no new method here.
  play(name);
}

void PlayerAnimationController::PlayBGM(std::string_view name) {
  // Goes through PlayBGM rather than Play, which keeps music apart from the one-off sounds; it is
  // skipped in the same way without a SoundManager.
  if (core::SoundManager* s = core::SoundManager::instance()) s->PlayBGM(name);
}

void PlayerAnimationController::LoadScene(std::string_view name) {
  // Uses the world this object lives in, so the animation event alone decides when the scene
  // changes; no fighter has to be linked.
  world().loadScene(name);
}

}  // namespace hero
