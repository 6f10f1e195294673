#pragma once
// The receiver of the named events that fighters' animations carry: the frame where a blade
// lands calls the fighter's Attack, a stamp shakes the camera, a swing plays its sound. It sits
// on the object of the fighter's animator; for the hero and the PvP opponent it also places
// their attack-effect animations beside them, at the offsets they had in the scene.
//
// Each event is one operation named exactly as the event that the animation data calls (the
// spellings are the animation data's: "PlaySoundGiantFootSetp", "PlaySoundT1BossSteb").

#include <array>
#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "hero/AttackEffectOwner.h"
#include "hero/BossAnimationEvents.h"
#include "hero/CameraController.h"
#include "hero/CharacterController.h"

namespace hero {

class PlayerAnimationController : public eng::Component, public eng::AnimationEventReceiver {
 public:
  eng::Handle<CharacterController> controller;  // may be absent
  eng::Handle<CameraController> camController;  // shaken by CameraShake2..5
  eng::Vec3 swordAttack1Pos{};
  eng::Vec3 swordAttack2Pos{};
  eng::Vec3 swordAttack3Pos{};
  eng::Vec3 spearAttack1Pos{};
  eng::Vec3 spearAttack2Pos{};
  eng::Vec3 clawAttackPos{};

  // --- Events ------------------------------------------------------------------------------
  void Attack();
  void CameraShake();
  void CameraShake2();
  void CameraShake3();
  void CameraShake4();
  void CameraShake5();
  void LongAttack();
  void T4_Boss_LeftDustExplosion();
  void T4_Boss_RightDustExplosion();
  void StabEffect();
  void AttackEffect_Down();
  void AttackEffect_Up();
  void SpearAttack1();
  void SpearAttack2();
  void ClawAttack();
  void SetMoveSpeed(float speed);
  void PlaySoundGiantFootSetp();
  void PlaySoundBossSwing();
  void PlaySoundT3BossSwing();
  void PlaySoundT3BossSteb();
  void PlaySoundClawSkill2_Normal();
  void PlaySoundClawSkill2_Scratch();
  void PlaySoundCommonExplosion();
  void PlaySoundT1BossRattling();
  void PlaySoundT2BossRattling();
  void PlaySoundT1BossSteb();
  void PlaySoundT4BossLong();
  void PlaySoundT4BossShort();
  void PlaySoundT1BossRattling1();
  void PlaySoundNamedCommonDead();
  void PlaySound(std::string_view name);
  void PlayBGM(std::string_view name);
  void LoadScene(std::string_view name);

  // Every event name this receiver answers, in the table's order.
  static const std::array<std::string_view, 33>& EventNames();

 protected:
  void onStart() override;
  void bindAnimationEvents(eng::AnimationEventTable& table) override;

 private:
  AttackEffectOwner* effectOwner() const;
  BossAnimationEvents* boss() const;
  eng::Vec3& offsetOf(AttackEffect effect);
  void PlaceEffect(AttackEffect effect);
  void shake(CameraController* camera, float range, float time);
};

}  // namespace hero
