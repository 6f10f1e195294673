#pragma once
// An elite enemy (every kind, until the kinds bring their own moves): it marches like a minion,
// takes hits and dies, and its death counts as an elite kill. A priest carries the buff the
// floor set-up rolled for it in `passive`.

#include <vector>

#include "battle/Monster.h"
#include "battle/NamedKind.h"

namespace battle {

class Named : public Monster {
 public:
  hero::FighterKind fighterKind() const override { return hero::FighterKind::ELITE; }
  NAMED namedType = NAMED::NONE;
  std::vector<NAMED_PASSIVE_SKILL> passive;
  float originMoveSpeed = 0;  // the template's move speed, recorded at creation
  bool isSkillCasted = false;

  void RecordOrigins() override;
  void Initialize() override;
  // Monster's upgrade, then health x 1.5 (a GOLAM x 2.25); an ASSASSIN is 1.5 times as fast.
  void Upgrade() override;
  void Death() override;
};

}  // namespace battle
