#pragma once
// One floor of the tower stack and the controller of the battle fought on it. It owns the line
// of minions (arrMonster, index 0 nearest the hero) and the list of the other enemies
// (listNamed: elites, the breakable chest and, on the top floor, the boss), orders, halts,
// pushes, freezes and unfreezes them, answers the target queries of the hero and its helpers,
// counts kills for the display, and tells whether the floor is clear. The hero, the opponent,
// pets and skills reach the enemies only through it.
//
// Filling and emptying the floor (Initialize, DeleteMonster, AddNamed, AddNamedOutScreen,
// AddChest, SetParts) are in FloorSetup.cpp. Minions and elites are children of the floor's
// object. Main thread only.

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleLinks.h"
#include "battle/NamedKind.h"
#include "core/interfaces/FindInterface.h"
#include "core/interfaces/PvPDisplay.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"

namespace battle {

class Monster;
class Chest;
class Tower;

class Floor final : public hero::BattleFloor {
 public:
  static constexpr int kTowerCount = 5;
  static constexpr float kReach = 1.2f;  // PushMonster pushes enemies closer than this

  // --- Scene values -------------------------------------------------------------------------
  bool isTop = false;                        // the tower's top floor, the boss floor
  eng::Handle<eng::Collider> col_Wall;       // stops the hero on the left
  eng::Handle<eng::Collider> col_RightWall;  // ends a dash-skill rush
  eng::Handle<eng::GameObject> ts_Wall, ts_Pillar;
  eng::Handle<eng::GameObject> ts_Barrier;  // the moving barrier
  eng::Handle<eng::SpriteRenderer> sr_Barrier;
  std::vector<eng::Sprite> arrSprite_Barrier;  // by tower
  float monsterInterval = 0.6f;                // spacing of the minions
  float barrierMoveTime = 0;                   // the length of one sweep
  std::string pref_BarrierBreak;               // the pieces of a broken barrier (a template)
  eng::Vec3 minWallTargetPos{}, maxWallTargetPos{}, minPillarTargetPos{}, maxPillarTargetPos{};
  // Scenery renderers, and their sprites: index tower * 3 + band on ring floors, tower on the
  // top floor (clouds: two per tower).
  std::vector<eng::Handle<eng::SpriteRenderer>> arrSR_Bottom, arrSR_Wall, arrSR_WallTop,
      arrSR_Pillar, arrSR_Sky1, arrSR_Sky2, arrSR_Sky3, arrSR_Cloud;
  std::vector<eng::Sprite> arrSprite_Bottom, arrSprite_Wall, arrSprite_WallTop, arrSprite_Pillar,
      arrSprite_Sky1, arrSprite_Sky2, arrSprite_Sky3, arrSprite_Cloud;
  std::array<std::string, kNamedKindCount> arrPref_Named;  // elite templates by NAMED - 1
  std::array<std::string, kTowerCount> arrPref_Boss;       // boss template per tower
  eng::Handle<eng::GameObject> ts_BossParent;
  std::vector<eng::Handle<eng::GameObject>> arrObj_Ext;  // top-floor decoration per tower
  // Elite kinds allowed per tower (NAMED - 1).
  std::vector<int> arrNamedNum_T1{0, 1, 2};
  std::vector<int> arrNamedNum_T2{0, 1, 2, 3};
  std::vector<int> arrNamedNum_T3{0, 1, 2, 4};
  std::vector<int> arrNamedNum_T4{0, 1, 2, 4, 5};
  std::vector<int> arrNamedNum_T5{0, 1, 2, 3, 6};

  // --- State --------------------------------------------------------------------------------
  // The minions of the current filling; none after DeleteMonster.
  std::optional<std::vector<eng::Handle<Monster>>> arrMonster;
  std::vector<eng::Handle<hero::CharacterController>> listNamed;
  float timeFactor = 1;  // 0 while the floor is frozen
  int monsterCount = 40;
  float monsterHP = 1;  // base health of the floor's enemies, written by the tower
  int currentMonsterKillCount = 0;
  int currentNamedKillCount = 0;
  bool isChestFloor = false;
  eng::Handle<Chest> chest;
  std::vector<std::vector<int>> listNamedNum;  // the five lists above, in tower order
  int floorNum = 0;
  bool isMiddleFloor = false;
  bool isSaveFloor = false;
  bool isEnemyAttacking = false;
  float finalHP = 0;  // health of the last minion built
  float monsterMoveSpeed = 0;
  float maxMonsterMoveSpeed = 2;
  float addMonsterMoveSpeed = 1.08f;
  bool isUpgradeNamed = false;
  std::optional<std::vector<NAMED_PASSIVE_SKILL>> listNamedPassive;
  float addNamedCount = 2;  // depth of the next off-screen elite
  eng::SequenceHandle iEnumeratorSetMonsterAttack;
  int monsterKillCount = 0;
  eng::Handle<hero::CharacterController> lastMonster;
  std::deque<eng::Handle<Monster>> queue_DeadMonster;
  bool isBarrierBreaked = false;
  eng::SequenceHandle iEnumeratorBarrierMove, coroutine_Background;

  // --- Battle -------------------------------------------------------------------------------
  int currentMonsterCount() const;
  int currentNamedCount() const;
  // No minion and no listNamed entry is live (empty collections count as clear).
  bool IsClear() const override { return IsClearMonsterLine() && IsClearNamedLine(); }
  bool IsClearMonsterLine() const;
  bool IsClearNamedLine() const;
  // The active, live enemy with the smallest x; on equal x the first scanned (listNamed
  // before the minions). nullptr when there is none.
  hero::CharacterController* GetTarget() const override;
  hero::CharacterController* GetSecondTarget() const { return GetTarget(); }
  hero::CharacterController* GetTargetMonster() const;
  void SetMonsterAttack(float delayTime) override;
  void StopMonsterAttack() override;
  void PushMonster(bool isAttackAgain, bool isHitPvP, float pushDistanceFactor) override;
  void PauseMonster(bool isWhite, bool isShowBlind) override;
  void ResumeMonster() override;
  void SetMonsterMoveSpeedFactor(float factor) override;
  // A kill on this floor; in a PvP match it also feeds the exchange (PvPKill).
  void RemoveMonsterCount(bool isNamed);
  // Kills per elite sent to the other floor, and the kill from which dead minions come back
  // at the rear of the line.
  static constexpr int kPvPKillsPerElite = 10;
  static constexpr int kPvPReuseFromKill = 30;
  static constexpr float kHighMinionChance = 0.1f;  // a minion is a high one
  void SetFloorBottomLayer(bool isShow);

  // --- Set-up (FloorSetup.cpp) ----------------------------------------------------------------
  void Initialize(bool isPossibleChest, int floorNum);
  void DeleteMonster();
  void AddNamed();
  // Places one elite off screen at x = 4 + 0.3 * delayTime.
  void AddNamedOutScreen(float delayTime);
  void AddChest();
  void SetParts();
  // Elite health factor of a kind (NAMED - 1); 0 for any other value.
  static float NamedHpFactor(int kind);

  // --- What the game flow needs -----------------------------------------------------------------
  void SetBackground() override;
  void SetWallCollidersEnabled(bool enabled) override;
  bool IsTopFloor() const override { return isTop; }

  // --- What the hero needs --------------------------------------------------------------------
  float TimeFactor() const override { return timeFactor; }
  bool IsSaveFloor() const override { return isSaveFloor; }
  std::size_t NamedCount() const override { return listNamed.size(); }
  hero::CharacterController* NamedAt(std::size_t index) const override {
    return index < listNamed.size() ? listNamed[index].get() : nullptr;
  }
  eng::GameObject* Barrier() const override { return ts_Barrier.get(); }
  // The hero's barrier-skip: the next frame of the sweep shows the barrier broken.
  void SetBarrierBreaked() override { BarrierBreak(); }
  void BarrierBreak() { isBarrierBreaked = true; }
  // Sends the barrier sweeping across the floor when the second tutorial is done, outside
  // matches, while the line attacks and the floor is not frozen; a running sweep restarts.
  void MoveBarrier();
  // The scenery's parallax for a fighter at world x: f = clamp01((x + 4) / 8) of the way from
  // the max to the min points.
  static eng::Vec3 ParallaxPosition(eng::Vec3 maxPos, eng::Vec3 minPos, float referenceX);

  const BattleLinks& links() const { return links_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // Calls onMinion on every live minion in line order, then onNamed on every live listNamed
  // entry in list order.
  template <typename MinionFn, typename NamedFn>
  void ForEachLive(MinionFn onMinion, NamedFn onNamed);
  eng::Sequence AttackOrder(float delayTime);
  eng::Sequence Background();
  eng::Sequence BarrierSweep();
  bool IsFought() const;
  eng::Sequence KillIcon(bool isNamed, int index);
  // The PvP exchange of one kill: the gauge, an elite to the other floor every tenth kill, the
  // queue of dead minions and, from the 30th kill, one of them reused behind the rearmost.
  void PvPKill();
  void ReuseDeadMinion();
  hero::CharacterController* PushReference() const;
  bool InPvP() const;
  bool IsOpponentFloor() const;
  Tower* CurrentTower() const;
  // Set-up helpers.
  void ClearNamedList();
  void ReturnMinions();
  void PlaceMinions(int floorNumber);
  // Creates an elite of a kind under the floor and lists it; nullptr when it cannot.
  hero::CharacterController* CreateNamed(int kind, eng::Vec3 localPosition);
  // A kind drawn uniformly from this tower's list, leaving out the kinds `skip` rejects; -1
  // when none is left.
  template <typename Skip>
  int DrawNamedKind(Skip skip);

  BattleLinks links_;
  core::CachedInterface<core::PvPDisplay> pvpDisplay_;
};

// The battle floor behind a floor handle of the game flow, or nullptr.
Floor* AsFloor(core::FloorInterface* floor);
// GameManager.currentFloor and pvpAIFloor as battle floors.
Floor* CurrentFloor();
Floor* OpponentFloor();

}  // namespace battle
