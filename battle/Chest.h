#pragma once
// The breakable chest of a floor. It can be hit only once no other enemy of its floor is live;
// breaking it adds its chest code to the player's chest list and flies a box icon to the
// chest counter. A chest never attacks.

#include <vector>

#include "battle/BattleLinks.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RigidBody.h"
#include "hero/CharacterController.h"

namespace battle {

class Floor;

class Chest : public hero::CharacterController {
 public:
  static constexpr int kHighChestOffset = 10000;
  static constexpr float kHighChance = 0.2f;

  eng::Handle<eng::GameObject> obj_RegDoll;
  std::vector<eng::Handle<eng::RigidBody>> arrRg2D;
  float deathEffectPowerFactor = 1;
  eng::Handle<eng::GameObject> ts_Box;  // the icon that flies to the counter
  eng::Color colorHit{1, 0.5f, 0, 1};
  bool isHigh = false;
  bool isPetActive = false;  // the chest-finding pet is owned: every chest is high
  eng::SequenceHandle iEnumeratorHit;

  void Initialize() override;
  // A chest never attacks: nothing happens.
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float damage) override;
  void Death() override;

  // The code of a chest won at a tower and floor index: tower * 6 + floor / 20, plus 10000
  // for a high chest.
  static int ChestCode(int towerCount, int floorCount, bool isHigh);
  // No other enemy of the chest's own floor is live.
  bool AcceptsHits() const;

 private:
  Floor* OwnFloor() const;
  eng::Sequence DeathCoroutine(float delay, bool refreshText);
  eng::Sequence HitCoroutine();

  BattleLinks links_;
};

}  // namespace battle
