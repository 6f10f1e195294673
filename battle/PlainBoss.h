#pragma once
// The boss of a top floor as a plain fighter: it stands, takes hits, shows the numbers and
// dies, and its death clears the floor. The bosses' own patterns replace it.

#include "battle/BattleLinks.h"
#include "hero/CharacterController.h"

namespace battle {

class PlainBoss : public hero::CharacterController {
 public:
  hero::FighterKind fighterKind() const override { return hero::FighterKind::BOSS; }
  void Initialize() override;
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float damage) override;
  void Death() override;

 private:
  BattleLinks links_;
};

}  // namespace battle
