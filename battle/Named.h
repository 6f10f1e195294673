#pragma once
// An elite enemy of the kinds GOLAM, PRIEST and ASSASSIN. A priest walks into range and casts
// its one buff on every minion of its floor, then creeps forward; a slow elite (the
// template's move speed 1) walks to a fixed spot and holds it; any other marches like a
// minion. Its death counts as an elite kill and lifts a priest's buff.

#include <vector>

#include "battle/Monster.h"
#include "battle/NamedKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"

namespace battle {

class Named : public Monster {
 public:
  static constexpr float kCastX = 2.5f;       // a priest casts from here
  static constexpr float kSlowHoldX = -2.5f;  // where a slow elite stands
  static constexpr int kMaxBuffIcons = 3;

  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::NONE;
  std::vector<NAMED_PASSIVE_SKILL> passive;
  eng::Handle<eng::GameObject> obj_SkillEffect;                 // shown during the cast
  std::vector<eng::Handle<eng::GameObject>> obj_SkillBuffIcon;  // up to three
  std::vector<eng::Sprite> arrSprite_BuffIcon;  // 0 speed, 1 health, 2 push distance
  float originMoveSpeed = 0;                    // the template's move speed, recorded at creation
  bool isSkillCasted = false;                   // the buff is on the minions
  // The running fixed-distance walk: a priest's cast walk and its creep share it, the newer
  // replacing the older.
  eng::SequenceHandle iEnumeratorMoveDistanceCoroutine;

  void RecordOrigins() override;
  void Initialize() override;
  // Monster's upgrade, then health x 1.5 (a GOLAM x 2.25); an ASSASSIN is 1.5 times as fast.
  void Upgrade() override;
  void Death() override;
  eng::Sequence AttackCoroutine() override;

  // Starts the cast of the buffs in `passive` unless one runs or the buff is already on.
  void SetSkill();
  // Puts the buffs on the floor's minions (once: nothing while they are on, nor when dead)
  // or takes them off (only when they are on).
  void SetPassiveSkill(bool isEnable);
  // A walk of `distance` to the left at originMoveSpeed; Stop does not end it.
  eng::Sequence MoveDistanceCoroutine(float distance);
  bool IsCasting() const { return isRunning(cast_); }

  // The icons' local x for `count` buffs (1 to 3).
  static std::vector<float> BuffIconXs(int count);

 private:
  eng::Sequence CastPassiveSkillCoroutine();
  void StartMoveDistance(float distance);
  void ShowBuffIcons(bool show);
  eng::SequenceHandle cast_;
};

}  // namespace battle
