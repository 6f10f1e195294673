#pragma once
// The climbable tower: 111 floors (index 0..110, 110 the top) shown with six floor objects, a
// ring of five ordinary floors and the top floor. At each step of the climb the floor above the
// hero is filled, the floor two levels below is emptied, and the floor three levels below gets
// the health of the floor two levels up and is lifted onto the stack, so the hero always sees
// a continuous stack. The tower also computes the enemy health of every floor and lays the
// floors out when a climb or a PvP match starts.

#include <vector>

#include "core/FloorPosition.h"
#include "core/interfaces/TowerInterface.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace battle {

class Floor;

class Tower : public core::TowerInterface {
 public:
  static constexpr int kTopFloor = core::FloorPosition::kTopFloor;
  static constexpr int kPvPScorePerTower = 600;
  static constexpr int kPvPScorePerStep = 100;
  static constexpr int kLastPvPTableIndex = 5;

  // --- Scene values -------------------------------------------------------------------------
  // Elements 0..4 form the ring, element 5 is the top floor; the ring arithmetic needs six.
  std::vector<eng::Handle<Floor>> arrFloor;
  eng::Handle<eng::GameObject> obj_Blind;       // dark screen blind
  eng::Handle<eng::GameObject> obj_BlindWhite;  // white screen blind
  eng::Handle<eng::GameObject> obj_UnderFloorImage;
  eng::Handle<eng::GameObject> obj_Tower3_Effect;  // shown only in the tower with index 2
  int floorMaxCount = 111;
  eng::Handle<eng::SpriteRenderer> sr_Under;  // the ground below the tower
  std::vector<eng::Handle<eng::SpriteRenderer>> arrSR_Bottom, arrSR_Wall, arrSR_WallTop,
      arrSR_Pillar;
  std::vector<eng::Sprite> arrSprite_Under;  // by tower
  // Three per tower: index tower * 3 + band.
  std::vector<eng::Sprite> arrSprite_Bottom, arrSprite_Wall, arrSprite_WallTop, arrSprite_Pillar;
  float floorHeight = 3.84f;
  float floorStartHeight = -2.5f;

  // --- State --------------------------------------------------------------------------------
  int floorRepeatCount = 0;  // advances since the last Initialize

  // Lays out and fills the floors for the counters GameManager has just set.
  void Initialize();
  // Advances the ring after GameManager.floorCount rose; the floor to fight on, or nullptr when
  // the climb is over.
  Floor* SetNext();
  // After `delay` seconds (none when <= 0) puts every floor's bottom scenery on layer "Floor"
  // (shown) or "Default".
  void SetFloorBottomSpriteLayer(bool isShow, float delay) override;
  void SetParts();

  // Enemy health of climb floor `floor` of tower `tower`.
  static float EnemyHp(int tower, int floor);
  // Enemy health of a PvP floor for a score; the growth factor is read at towerCount. A
  // negative score (only from a corrupted store) reads as 0.
  static float PvPEnemyHp(int pvpScore, int towerCount);

  // --- What the game flow needs -----------------------------------------------------------------
  std::size_t FloorObjectCount() const override { return arrFloor.size(); }
  core::FloorInterface* FloorObject(std::size_t index) const override;
  core::FloorInterface* SetNextFloor() override;
  void ShowWhiteBlind() override;

 protected:
  void onStart() override;

 private:
  Floor* RingFloor(int index) const;  // index taken modulo the ring size
  Floor* TopFloor() const;
  int RingSize() const { return static_cast<int>(arrFloor.size()) - 1; }
  eng::Vec3 StackPosition(int level) const;
  void PlaceFloor(Floor& floor, eng::Vec3 position, float delay);
  eng::Sequence SetObjectPosition(eng::Handle<Floor> floor, eng::Vec3 pos, float delay);
  eng::Sequence FloorBottomSpriteLayer(bool isShow, float delay);
};

}  // namespace battle
