#pragma once
// What the hero, its helpers and the play driver need of the floor they fight on: the enemy in
// front, the elites waiting there, the orders to the line (attack, halt, push, freeze) and what
// kind of floor it is. The battle's floor implements it; the game flow holds it as a
// core::FloorInterface.

#include <cstddef>

#include "core/interfaces/FloorInterface.h"

namespace eng {
class GameObject;
}

namespace hero {

class CharacterController;

class BattleFloor : public core::FloorInterface {
 public:
  // No live enemy is left on the floor.
  virtual bool IsClear() const = 0;
  // The live enemy nearest the hero (smallest x), or nullptr.
  virtual CharacterController* GetTarget() const = 0;
  // The enemies start their attack turns after `delayTime` seconds.
  virtual void SetMonsterAttack(float delayTime) = 0;
  virtual void StopMonsterAttack() = 0;
  virtual void PushMonster(bool isAttackAgain, bool isHitPvP, float pushDistanceFactor) = 0;
  // Freezes the floor's enemies (white flash or dark blind); ResumeMonster thaws them.
  virtual void PauseMonster(bool isWhite, bool isShowBlind) = 0;
  virtual void ResumeMonster() = 0;
  // Scales the march speed of the floor's line by `factor`; a negative factor restores it.
  virtual void SetMonsterMoveSpeedFactor(float factor) = 0;
  // The floor's clock factor: 0 while the floor is frozen, else 1.
  virtual float TimeFactor() const = 0;
  // A floor whose clearing is kept as the furthest floor reached (a 20-floor mark).
  virtual bool IsSaveFloor() const = 0;
  // The elites listed on the floor (listNamed), in list order; an entry may be gone.
  virtual std::size_t NamedCount() const = 0;
  virtual CharacterController* NamedAt(std::size_t index) const = 0;
  // The moving barrier (ts_Barrier), or nullptr.
  virtual eng::GameObject* Barrier() const = 0;
  // The hero broke through the barrier (isBarrierBreaked).
  virtual void SetBarrierBreaked() = 0;
};

// The fighting floor behind a floor handle of the game flow, or nullptr.
BattleFloor* AsBattleFloor(core::FloorInterface* floor);
// GameManager.currentFloor and pvpAIFloor as fighting floors, or nullptr.
BattleFloor* CurrentBattleFloor();
BattleFloor* OpponentBattleFloor();

}  // namespace hero
