/*
 * Keeps a small set of floor objects in step with GameManager's floorCount. Initialize lays them
 * out and resets floorRepeatCount; SetNext then uses that counter to choose the objects around the
 * hero, so it must follow Initialize and run once for each rise of floorCount. A floor's monsterHP
 * is set before the floor is filled, in the ring one advance earlier. Delayed moves run as
 * sequences of the tower.
 */
#include "battle/Tower.h"

#include <algorithm>

#include "battle/Floor.h"
#include "battle/Looks.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace battle {
namespace {

// The non-negative remainder: -1 gives m - 1.
int wrap(int x, int m) {
  // In C++ the remainder keeps the sign of x: -1 % 5 is -1, and adding 5 gives 4.
  const int r = x % m;
  return r < 0 ? r + m : r;
}

void setActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (eng::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void Tower::onStart() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) {
    eng::log::debug("Tower: no GameManager to follow");
    return;
  }
  // The first tower to start becomes the current one; a later one leaves it in place.
  if (!gm->currentTower) gm->currentTower = this;
  gm->event_GameStart.add(*this, [this] { Initialize(); });
  gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
}

float Tower::EnemyHp(int tower, int floor) {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) {
    eng::log::debug("Tower: no DataManager; enemies get 1 hit point");
    return 1;
  }
  // The integer division makes health jump every 20 floors: with a growth factor of 0.5, floors 20
  // to 39 use 1.5 and floors 40 to 59 use 2.
  const float stepFactor =
      static_cast<float>(floor / 20) * data->enemyGrowHpByFloorFactor(tower) + 1.0f;
  return data->enemyBaseHp(tower) +
         data->enemyGrowHpByFloor(tower) * static_cast<float>(floor) * stepFactor;
}

float Tower::PvPEnemyHp(int pvpScore, int towerCount) {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) {
    eng::log::debug("Tower: no DataManager; enemies get 1 hit point");
    return 1;
  }
  const int s = std::max(0, pvpScore);
  // A score of 1350 gives k = 2 and d = 150 / 100 + 1 = 2. From 3000 up k stays at 5 while d still
  // cycles from 1 to 6.
  const int k = std::min(s / kPvPScorePerTower, kLastPvPTableIndex);
  const float d = static_cast<float>(s % kPvPScorePerTower / kPvPScorePerStep + 1);
  return data->enemyBaseHp(k) + d * 20.0f * data->enemyGrowHpByFloor(k) *
                                    (data->enemyGrowHpByFloorFactor(towerCount) * d + 1.0f);
}

Floor* Tower::RingFloor(int index) const {
  const int m = RingSize();
  // An empty arrFloor gives a size of -1 and a lone top floor gives 0; both must stop here, before
  // the modulo.
  if (m <= 0) return nullptr;
  return arrFloor[static_cast<std::size_t>(wrap(index, m))].get();
}

Floor* Tower::TopFloor() const {
  return arrFloor.empty() ? nullptr : arrFloor.back().get();
}

core::FloorInterface* Tower::FloorObject(std::size_t index) const {
  return index < arrFloor.size() ? arrFloor[index].get() : nullptr;
}

eng::Vec3 Tower::StackPosition(int level) const {
  return {0, floorStartHeight + floorHeight * static_cast<float>(level), 0};
}

void Tower::Initialize() {
  floorRepeatCount = 0;
  SetParts();
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) return;
  const bool pvp = gm->isPvPMode;
  const int pvpScore = pvp && world().prefs()
                           ? core::Prefs(*world().prefs()).get(core::keys::PvPScore)
                           : core::keys::PvPScore.def;
  int level = 0;
  bool topNext = false;
  for (; level < RingSize(); ++level) {
    const int f = gm->floorCount + level;
    // A climb starting at 108 puts floors 108 and 109 at levels 0 and 1, then stops with level at
    // 2, which is where the top floor object goes.
    if (f == kTopFloor) {
      topNext = true;
      break;
    }
    Floor* floor = RingFloor(level);
    if (!floor) continue;
    floor->monsterHP = pvp ? PvPEnemyHp(pvpScore, gm->towerCount) : EnemyHp(gm->towerCount, f);
    floor->transform().setPosition(StackPosition(level));
    // Two floors are filled at the start; the climb fills the rest one advance ahead.
    if (level < 2) floor->Initialize(false, pvp ? level : f);
  }
  if (topNext) {
    if (Floor* top = TopFloor()) {
      top->monsterHP = EnemyHp(gm->towerCount, kTopFloor);
      top->transform().setPosition(StackPosition(level));
      top->Initialize(false, kTopFloor);
    }
  }
  setActive(obj_UnderFloorImage, gm->floorCount > 1);
  // Shown once; the scene is reloaded after every climb.
  if (gm->towerCount == 2) setActive(obj_Tower3_Effect, true);
}

Floor* Tower::SetNext() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm || RingSize() <= 0) return nullptr;
  const int f = gm->floorCount;
  if (f >= floorMaxCount) return nullptr;
  if (f >= kTopFloor) return TopFloor();
  // r is the count before this advance, and the hero moves to ring floor r + 1. With r = 2 he goes
  // to 3, 4 is filled, 1 is emptied and 0 is lifted.
  const int r = floorRepeatCount++;
  // The floor above the hero. From floor 109 on the next one is the top floor, a floor object
  // of its own: no ring floor may be filled as floor 110.
  if (f + 1 < kTopFloor)
    if (Floor* above = RingFloor(r + 2)) above->Initialize(true, f + 1);
  if (Floor* below = RingFloor(r - 1)) below->DeleteMonster();
  // On the first two advances r - 2 would wrap to ring floors 3 and 4, which still lie above the
  // hero, so nothing is lifted.
  if (r + 1 < 3) return RingFloor(r + 1);

  Floor* stackTop = RingFloor(r + 2);
  const eng::Vec3 onTop =
      (stackTop ? stackTop->transform().position() : eng::Vec3{}) + eng::Vec3{0, floorHeight, 0};
  if (f < kTopFloor - 2) {
    // Three levels below: lifted onto the stack, filled at the next advance.
    if (Floor* lifted = RingFloor(r - 2)) {
      // Health is set now because the next advance fills this floor without setting it: at f = 10
      // it gets the health of floor 12, and at f = 11 it is filled as floor 12.
      lifted->monsterHP = EnemyHp(gm->towerCount, f + 2);
      PlaceFloor(*lifted, onTop, 3);
    }
  } else if (f == kTopFloor - 2) {
    // At 108 the level to add is 110, so the top floor is placed instead of a ring floor. At 109
    // neither branch runs, since it is already there.
    if (Floor* top = TopFloor()) {
      top->monsterHP = EnemyHp(gm->towerCount, kTopFloor);
      top->Initialize(false, kTopFloor);
      top->transform().setPosition(onTop);
      PlaceFloor(*top, onTop, 3);
    }
  }
  return RingFloor(r + 1);
}

core::FloorInterface* Tower::SetNextFloor() {
  return SetNext();
}

void Tower::PlaceFloor(Floor& floor, eng::Vec3 position, float delay) {
  startSequence(SetObjectPosition(&floor, position, delay));
}

// The floor is held by handle because it may be gone when the delay ends.
eng::Sequence Tower::SetObjectPosition(eng::Handle<Floor> floor, eng::Vec3 pos, float delay) {
  co_await eng::wait::seconds(delay);
  if (Floor* f = floor.get()) f->transform().setPosition(pos);
}

void Tower::ShowWhiteBlind() {
  if (eng::GameObject* flash = obj_BlindWhite.get()) flash->setActive(true);
}

void Tower::SetFloorBottomSpriteLayer(bool isShow, float delay) {
  startSequence(FloorBottomSpriteLayer(isShow, delay));
}

eng::Sequence Tower::FloorBottomSpriteLayer(bool isShow, float delay) {
  if (delay > 0) co_await eng::wait::seconds(delay);
  for (const eng::Handle<Floor>& h : arrFloor)
    if (Floor* f = h.get()) f->SetFloorBottomLayer(isShow);
}

void Tower::SetParts() {
  const core::FloorPosition at = core::GameManager::currentPosition();
  ShowSprite(sr_Under, arrSprite_Under, at.tower);
  // Start floors 0..40 show band 0, 41..80 band 1, 81..110 band 2.
  const int index = at.tower * 3 + (at.floor - 1) / 40;
  // All four groups share one index: tower 1 at floor 50 gives 1 * 3 + 49 / 40 = 4, the second
  // band of the second tower.
  const std::pair<const Renderers*, const std::vector<eng::Sprite>*> groups[] = {
      {&arrSR_Bottom, &arrSprite_Bottom},
      {&arrSR_Pillar, &arrSprite_Pillar},
      {&arrSR_Wall, &arrSprite_Wall},
      {&arrSR_WallTop, &arrSprite_WallTop}};
  for (const auto& [renderers, sprites] : groups)
    for (const auto& r : *renderers)
      ShowSprite(r, *sprites, index);
}

}  // namespace battle
