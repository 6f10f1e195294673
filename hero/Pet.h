#pragma once
// One companion beside a fighter: the hero's six (owned once "Pet{0}" is set; the sixth
// comes with the key pack) or the PvP opponent's own five (the opponent decides which stay).
// Pets differ only by number: pet 1 floats one step further back, pet 2 adds one hit point to
// its owner, pet 3 shoots the front enemy every few seconds, pet 4 calls down three lightning
// strikes along the line, pets 0 and 5 only animate. A pet whose target's object is named with "AI"
// belongs to the opponent.
//
// A pet subscribes to the game events when it is created while GameManager exists (so the
// opponent's pets, switched on only for a match, still join the match that switched them on),
// else when it starts; once either way.

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "hero/HeroPet.h"

namespace hero {

class BattleFloor;
class SkillCaster;

class Pet : public HeroPet {
 public:
  static constexpr int kPetCount = 5;  // the opponent's pets, and the hero's first five
  static constexpr int kKeyPet = 5;    // the hero's sixth: the key pack's, it only follows
  static constexpr int kHeroPetCount = 6;
  static constexpr int kHealthPet = 2;
  static constexpr int kSinglePet = 3;
  static constexpr int kMultiPet = 4;
  static constexpr float kStrikeStep = 1.2f;    // lightning k lands 1.2 (k + 1) right of the owner
  static constexpr float kStrikeRadius = 0.5f;  // what one lightning reaches

  int num = 0;
  float moveSpeed = 0.5f;
  eng::Handle<eng::Animator> animator;  // trigger "Attack", boolean "Action"
  eng::Handle<eng::GameObject> ts_Target;
  std::array<eng::Handle<eng::GameObject>, 3> arrObj_MultiAttackEffect;
  bool isAttackEnable = false;
  bool isActive = false;
  bool isPlaying = false;
  bool isAI = false;
  eng::Vec3 posInterval{};
  std::array<float, 3> weaponTypeDamageFactor{1, 1.25f, 2.3f};
  eng::SequenceHandle iEnumeratorSingleAttack, iEnumeratorMultiAttack;

  void Initialize();
  // Shows the pet when it is owned (the lobby, at start and after a purchase).
  void Active();
  void ResetPosition() override;
  void ChangeTarget(eng::GameObject& target);
  void StartAttack();
  void StopAttack();

  // --- What the hero asks -----------------------------------------------------------------
  void SetTarget(CharacterController& owner) override;
  float HealthBonus() const override;
  void SetTrigger(std::string_view trigger) override;
  void SetAttackEnable(bool enable) override { isAttackEnable = enable; }

  // --- Rules, for the loops above and their tests -------------------------------------------
  // The owner may strike now: its floor is not frozen, it is not against the wall, it is live,
  // and in a match the other side is live too. An opponent's pet strikes only in a match.
  bool CanStrike() const;
  // max(1, owner's finalDamage x factor x the owner's weapon-type factor).
  float Damage(float factor) const;
  // The fighter it belongs to, the floor it fights on (both may be absent).
  CharacterController* owner() const;
  BattleFloor* ownerFloor() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  void subscribe();
  bool owned() const;
  eng::Vec3 place() const;
  eng::Sequence SingleAttack();
  eng::Sequence MultiAttack();
  eng::Sequence WaitForStrike(bool needEnable);
  void Play(std::string_view clip) const;

  bool subscribed_ = false;
};

}  // namespace hero
