#pragma once
// The archer elite: walks into range and holds its distance, shooting arrows that knock the
// hero (or, on the opponent's floor of a match, the opponent) back; now and then it steps
// one unit closer.

#include <string>

#include "battle/Monster.h"
#include "battle/NamedKind.h"

namespace battle {

class Named_Archer : public Monster {
 public:
  static constexpr float kRangeX = 2.5f;
  static constexpr float kArrowLife = 5;

  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::ARCHER;
  float originMoveSpeed = 0;
  std::string pref_Arrow;  // the arrow template

  bool HoldsDistance() const override { return true; }
  // Between its walks it stands: see HoldStill.
  void onUpdate() override;
  void RecordOrigins() override;
  void Initialize() override;
  void Upgrade() override;
  void Death() override;
  eng::Sequence AttackCoroutine() override;

  // The cycle's last wait: 5 s, 3.75 s when upgraded.
  float CycleWait() const { return isHighMonster ? 3.75f : 5.0f; }

 private:
  void Shoot();
};

}  // namespace battle
