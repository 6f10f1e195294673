/*
 * Runs the fight on one floor by passing orders down to the enemies it holds and by keeping the
 * state that its per-frame code reads back. Attack, halt, pause and resume go through one walk
 * over the live enemies, while target queries and pushes compare x positions. The flags
 * isEnemyAttacking and timeFactor, set by those orders, decide whether the enemy speed ramps up
 * and whether the barrier may start or move. A kill advances a counter, then either plays the
 * display icons or, in a match, feeds the exchange that sends elites across and refills the line.
 * Long actions are sequences, whose handles are kept so that a new start can stop the running one.
 */
#include "battle/Floor.h"

#include <algorithm>
#include <limits>

#include "battle/Monster.h"
#include "battle/Tower.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "hero/PlayerInterface.h"
#include "hero/PvpOpponent.h"

namespace battle {
namespace {

// Accepts null, so the result of a handle's get() can be passed directly; an expired handle then
// counts as not live.
bool live(const hero::CharacterController* c) {
  return c && c->IsLive();
}

void setActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (eng::GameObject* o = object.get()) o->setActive(active);
}

void enableCollider(const eng::Handle<eng::Collider>& collider, bool enabled) {
  if (eng::Collider* c = collider.get()) c->setEnabled(enabled);
}

}  // namespace

// Gives nullptr for a null pointer as well as for a floor of another type, since dynamic_cast
// passes null through.
Floor* AsFloor(core::FloorInterface* floor) {
  return dynamic_cast<Floor*>(floor);
}

Floor* CurrentFloor() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? AsFloor(gm->currentFloor.get()) : nullptr;
}

Floor* OpponentFloor() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? AsFloor(gm->pvpAIFloor.get()) : nullptr;
}

// The five lists are copied, so a later change to one of the arrNamedNum members does not reach
// listNamedNum.
void Floor::onCreate() {
  listNamedNum = {arrNamedNum_T1, arrNamedNum_T2, arrNamedNum_T3, arrNamedNum_T4, arrNamedNum_T5};
}

bool Floor::InPvP() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm && gm->isPvPMode;
}

bool Floor::IsOpponentFloor() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm && gm->isPvPMode && gm->pvpAIFloor.get() == this;
}

Tower* Floor::CurrentTower() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<Tower*>(gm->currentTower.get()) : nullptr;
}

// --- Counts and targets ----------------------------------------------------------------------

int Floor::currentMonsterCount() const {
  // An unfilled line counts as zero minions. With 40 entries and 12 kills the result is 28; dead
  // minions keep their entry, so the size alone does not tell how many are left.
  const int total = arrMonster ? static_cast<int>(arrMonster->size()) : 0;
  return total - currentMonsterKillCount;
}

int Floor::currentNamedCount() const {
  return static_cast<int>(listNamed.size()) - currentNamedKillCount;
}

bool Floor::IsClearMonsterLine() const {
  if (!arrMonster) return true;
  // none_of is true for an empty range, and expired handles fail the live test, so neither keeps
  // the floor from being clear.
  return std::none_of(arrMonster->begin(), arrMonster->end(),
                      [](const eng::Handle<Monster>& m) { return live(m.get()); });
}

bool Floor::IsClearNamedLine() const {
  return std::none_of(
      listNamed.begin(), listNamed.end(),
      [](const eng::Handle<hero::CharacterController>& n) { return live(n.get()); });
}

namespace {

// Keeps the first of equal x: a later entry must be strictly nearer.
template <typename List>
void nearest(const List& list, float& best, hero::CharacterController*& result) {
  // best and result are both input and output, so calls can be chained over several lists: the
  // second list must beat the x found in the first.
  for (const auto& h : list) {
    hero::CharacterController* c = h.get();
    if (!c || !c->gameObject().activeInHierarchy() || !c->IsLive()) continue;
    const float x = c->transform().position().x;
    if (x < best) {
      best = x;
      result = c;
    }
  }
}

}  // namespace

hero::CharacterController* Floor::GetTarget() const {
  float best = std::numeric_limits<float>::max();
  hero::CharacterController* result = nullptr;
  // Scanning listNamed first lets an elite win a tie in x against a minion.
  nearest(listNamed, best, result);
  if (arrMonster) nearest(*arrMonster, best, result);
  return result;
}

hero::CharacterController* Floor::GetTargetMonster() const {
  float best = std::numeric_limits<float>::max();
  hero::CharacterController* result = nullptr;
  if (arrMonster) nearest(*arrMonster, best, result);
  return result;
}

// --- Orders ----------------------------------------------------------------------------------

void Floor::SetMonsterAttack(float delayTime) {
  // In a match the order depends on the opponent being alive, not on enemies being present, so it
  // goes through even while the line is clear.
  if (InPvP()) {
    if (!live(hero::currentOpponent())) return;
  } else if (IsClear()) {
    return;
  }
  hero::PlayerInterface* player = hero::currentPlayer();
  if (!live(player)) return;
  isEnemyAttacking = true;
  enableCollider(col_RightWall, true);
  enableCollider(col_Wall, true);
  // Drops an order still waiting out its delay, so that two calls in quick succession do not both
  // reach the enemies.
  stopSequence(iEnumeratorSetMonsterAttack);
  iEnumeratorSetMonsterAttack = startSequence(AttackOrder(delayTime));
  player->EnablePetAttacks();
  if (auto* opponent = dynamic_cast<hero::PvpOpponent*>(hero::currentOpponent()))
    opponent->EnablePetAttacks();
}

// Liveness is tested right before each call, so an enemy that dies through an earlier callback of
// the same walk is skipped.
template <typename MinionFn, typename NamedFn>
void Floor::ForEachLive(MinionFn onMinion, NamedFn onNamed) {
  if (arrMonster)
    for (std::size_t i = 0; i < arrMonster->size(); ++i)
      if (Monster* m = (*arrMonster)[i].get(); live(m)) onMinion(*m);
  // By index: an entry may be added while the list is walked.
  for (std::size_t i = 0; i < listNamed.size(); ++i)
    if (hero::CharacterController* n = listNamed[i].get(); live(n)) onNamed(*n);
}

eng::Sequence Floor::AttackOrder(float delayTime) {
  // The wait comes before the walk, so enemies that die during the delay get no order and those
  // added meanwhile do. A delay of zero or less skips the wait.
  if (delayTime > 0) co_await eng::wait::seconds(delayTime);
  const auto attack = [](hero::CharacterController& c) { c.SetAttack(); };
  ForEachLive(attack, attack);
}

void Floor::StopMonsterAttack() {
  isEnemyAttacking = false;
  // Speed restarts from zero, so the next attack order has to ramp it up again in onUpdate.
  monsterMoveSpeed = 0;
  const hero::CharacterController* reference =
      IsOpponentFloor() ? hero::currentOpponent() : hero::currentPlayer();
  const eng::Vec3 front = reference ? reference->transform().position() : eng::Vec3{};
  ForEachLive(
      [&](Monster& m) {
        // All minions get the same point, one unit to the right of the fighter this floor is
        // fought by; without a fighter it is measured from the origin.
        m.Stop(front + eng::Vec3{1, 0, 0});
      },
      [&](hero::CharacterController& n) {
        eng::Vec3 at = n.transform().position();
        // Elites keep their own place unless they are closer than 0.5 to the fighter's front. With
        // the fighter at x = 2, an elite at 2.2 is given 2.5 and one at 4 stays at 4.
        at.x = std::max(at.x, front.x + 0.5f);
        n.Stop(at);
      });
}

hero::CharacterController* Floor::PushReference() const {
  if (IsOpponentFloor()) return hero::currentOpponent();
  return hero::currentPlayer();
}

// Elites are pushed one by one, each by its own distance, but the minions move as a whole line:
// with the reference at 0, a front minion at 1.0 is within 1.2, and even a minion at x = 5 is
// pushed. The distance is signed, so an enemy to the left of the reference also counts as in
// reach.
void Floor::PushMonster(bool isAttackAgain, bool isHitPvP, float pushDistanceFactor) {
  const hero::CharacterController* reference = PushReference();
  const float referenceX = reference ? reference->transform().position().x : 0;
  bool eliteInReach = false;
  for (std::size_t i = 0; i < listNamed.size(); ++i) {
    hero::CharacterController* n = listNamed[i].get();
    if (!n) {
      eliteInReach = false;
      continue;
    }
    // The flag keeps the test of the last entry, whatever its health.
    eliteInReach = n->transform().position().x - referenceX < kReach;
    if (eliteInReach && n->IsLive()) n->Push(isAttackAgain, isHitPvP, pushDistanceFactor);
  }
  // The elites have already had their push at this point; only the minion part is skipped.
  if (IsClearMonsterLine()) return;
  const hero::CharacterController* front = GetTargetMonster();
  const bool frontInReach = front && front->transform().position().x - referenceX < kReach;
  if (!frontInReach && !eliteInReach) return;
  ForEachLive([&](Monster& m) { m.Push(isAttackAgain, isHitPvP, pushDistanceFactor); },
              [](hero::CharacterController&) {});
}

void Floor::PauseMonster(bool isWhite, bool isShowBlind) {
  // Besides the enemies' own pause, zero holds a running barrier sweep in place and keeps a new
  // one from starting.
  timeFactor = 0;
  if (isShowBlind)
    if (Tower* tower = CurrentTower())
      setActive(isWhite ? tower->obj_BlindWhite : tower->obj_Blind, true);
  const auto pause = [](hero::CharacterController& c) { c.Pause(); };
  ForEachLive(pause, pause);
}

void Floor::ResumeMonster() {
  timeFactor = 1;
  if (Tower* tower = CurrentTower()) {
    // Which blind was shown is not recorded, so both are hidden.
    setActive(tower->obj_BlindWhite, false);
    setActive(tower->obj_Blind, false);
  }
  const auto resume = [](hero::CharacterController& c) { c.Resume(); };
  ForEachLive(resume, resume);
}

void Floor::SetMonsterMoveSpeedFactor(float factor) {
  // The opponent's floor scales its shared speed ramp instead of the single minions. Factors
  // multiply across calls: 0.5 turns a limit of 2 into 1 and a gain of 1.08 into 0.54, and a
  // second 0.5 halves them again. A negative factor restores the starting values.
  if (IsOpponentFloor()) {
    if (factor < 0) {
      maxMonsterMoveSpeed = 2;
      addMonsterMoveSpeed = 1.08f;
    } else {
      maxMonsterMoveSpeed *= factor;
      addMonsterMoveSpeed *= factor;
    }
    // The ramp only adds speed, so a speed above a lowered limit has to be cut here: 1.6 becomes 1
    // when the limit drops to 1.
    if (monsterMoveSpeed > maxMonsterMoveSpeed) monsterMoveSpeed = maxMonsterMoveSpeed;
    if (monsterMoveSpeed < 0) monsterMoveSpeed = 0;
    return;
  }
  if (arrMonster)
    for (const eng::Handle<Monster>& h : *arrMonster)
      if (Monster* m = h.get()) m->SetMultiflyMoveSpeed(factor);
  for (std::size_t i = 0; i < listNamed.size(); ++i) {
    hero::CharacterController* n = listNamed[i].get();
    // Only plain monsters in the list: elite kinds, chests and bosses keep their speed.
    if (n && eng::isExactly<Monster>(*n)) static_cast<Monster*>(n)->SetMultiflyMoveSpeed(factor);
  }
}

// --- Kill counts -------------------------------------------------------------------------------

void Floor::RemoveMonsterCount(bool isNamed) {
  int& counter = isNamed ? currentNamedKillCount : currentMonsterKillCount;
  // The count before this kill is the index of its icon: the first kill uses icon 0. It is passed
  // on by value, so later kills do not change which icon the sequence works on.
  const int k = counter;
  if (!InPvP()) {
    startSequence(KillIcon(isNamed, k));
    if (core::BattleHud* hud = links_.Hud(world()))
      if (static_cast<std::size_t>(k) < hud->EnemyIconCount(isNamed))
        hud->TriggerEnemyIcon(isNamed, static_cast<std::size_t>(k), "Kill");
  }
  counter = k + 1;
  if (InPvP()) PvPKill();
}

// Elite kills count here as well as minion kills. The gauge shows the remainder: kill 13 gives 3
// of 10, and kill 20 gives 0 and sends an elite.
void Floor::PvPKill() {
  const int n = ++monsterKillCount;
  const bool isAI = IsOpponentFloor();
  const int g = n % kPvPKillsPerElite;
  core::PvPDisplay* display = pvpDisplay_.get(world());
  if (display) display->SetGuage(isAI, static_cast<float>(g), kPvPKillsPerElite);
  if (g == 0) {
    if (display) display->ShowNamedSent(!isAI);
    core::GameManager* gm = core::GameManager::instance();
    // The elite goes to the opposite side: a kill on the opponent's floor sends it to the player's
    // floor, and the other way round.
    Floor* other = gm ? AsFloor(isAI ? gm->pvpPlayerFloor.get() : gm->pvpAIFloor.get()) : nullptr;
    if (other && other != this)
      other->AddNamedOutScreen(0);
    else
      eng::log::debug("Floor {}: no other PvP floor to send an elite to", floorNum);
    links_.Play("ui_pvp_fullguage");
  }
  // Queues at most one minion per kill, the first dead one in the line that is not queued yet. The
  // search in the queue keeps a minion from being entered twice and so reused twice.
  if (arrMonster) {
    for (const eng::Handle<Monster>& h : *arrMonster) {
      Monster* m = h.get();
      if (!m || m->IsLive()) continue;
      if (std::find(queue_DeadMonster.begin(), queue_DeadMonster.end(), h) !=
          queue_DeadMonster.end())
        continue;
      queue_DeadMonster.push_back(h);
      break;
    }
  }
  if (n >= kPvPReuseFromKill) ReuseDeadMinion();
}

void Floor::ReuseDeadMinion() {
  // Handles whose minion no longer exists are dropped first, so that they do not use up this
  // kill's turn.
  while (!queue_DeadMonster.empty() && !queue_DeadMonster.front().get())
    queue_DeadMonster.pop_front();
  if (queue_DeadMonster.empty() || !arrMonster) return;
  const eng::Handle<Monster> dead = queue_DeadMonster.front();
  queue_DeadMonster.pop_front();
  const auto slot = std::find(arrMonster->begin(), arrMonster->end(), dead);
  if (slot == arrMonster->end()) return;
  const auto i = static_cast<std::size_t>(slot - arrMonster->begin());
  // Position and velocity of the rearmost are read before the dead minion goes back to the pool,
  // because the two can be the same object.
  const hero::CharacterController* rear = lastMonster.get();
  const float rearX = rear ? rear->transform().localPosition().x : 3.5f;
  const eng::Vec2 rearVelocity = rear && rear->rb.get() ? rear->rb.get()->velocity() : eng::Vec2{};
  if (Monster* old = dead.get()) ReturnToPool(old->gameObject());

  const bool high = random().value() < kHighMinionChance;
  eng::Transform* lent = LendFromPool(high ? "Monster2" : "Monster", &transform());
  Monster* m = lent ? lent->gameObject().getComponent<Monster>() : nullptr;
  if (!m) {
    if (lent) ReturnToPool(lent->gameObject());
    (*arrMonster)[i].reset();
    eng::log::debug("Floor {}: no minion to reuse", floorNum);
    return;
  }
  // Placed one interval behind the rearmost; with no rearmost and the default interval this is 3.5
  // + 0.6 = 4.1.
  lent->setLocalPosition({rearX + monsterInterval, 0, 0});
  // Health grows by 2 percent with each reuse and compounds: 100, 102, 104.04. The doubling for a
  // high minion goes into its own hp only and leaves finalHP unchanged.
  finalHP = finalHP + finalHP * 0.02f;
  m->hp = high ? finalHP * 2 : finalHP;
  m->isHighMonster = high;
  m->myFloorNum = floorNum;
  (*arrMonster)[i] = m;
  m->isInAIFloor = floorNum == 1;
  m->currentFloor = this;
  m->Initialize();
  // Taking over the rearmost's velocity lets the newcomer start at the same pace as the minion
  // ahead of it.
  if (eng::RigidBody* body = m->rb.get()) body->setVelocity(rearVelocity);
  m->SetAttack();
  // The next reuse lines up behind this one. It sits in the dead minion's slot, so from here on
  // the order of arrMonster need not follow x.
  lastMonster = m;
}

// Follows the "Kill" trigger: "Reverse" after 0.3 seconds, hidden at 0.55.
eng::Sequence Floor::KillIcon(bool isNamed, int index) {
  const auto icon = static_cast<std::size_t>(index);
  co_await eng::wait::seconds(0.3f);
  core::BattleHud* hud = links_.Hud(world());
  if (hud && icon < hud->EnemyIconCount(isNamed)) hud->TriggerEnemyIcon(isNamed, icon, "Reverse");
  co_await eng::wait::seconds(0.25f);
  // The display is looked up and the index tested again after each wait, as either may have
  // changed while the sequence slept.
  hud = links_.Hud(world());
  if (hud && icon < hud->EnemyIconCount(isNamed)) hud->HideEnemyIcon(isNamed, icon);
}

// --- Scenery and walls ------------------------------------------------------------------------

void Floor::SetFloorBottomLayer(bool isShow) {
  const int layer = isShow ? core::layers::floor() : eng::layers::kDefault;
  for (const eng::Handle<eng::SpriteRenderer>& h : arrSR_Bottom)
    if (eng::SpriteRenderer* r = h.get()) r->gameObject().setLayer(layer);
}

void Floor::SetWallCollidersEnabled(bool enabled) {
  enableCollider(col_Wall, enabled);
  enableCollider(col_RightWall, enabled);
}

void Floor::SetBackground() {
  // Stopped even when the floor is inactive, so an old loop does not go on moving the scenery or
  // run beside a new one.
  stopSequence(coroutine_Background);
  if (gameObject().activeInHierarchy()) coroutine_Background = startSequence(Background());
}

eng::Vec3 Floor::ParallaxPosition(eng::Vec3 maxPos, eng::Vec3 minPos, float referenceX) {
  // At x = -4 the scenery is at the max point, at 0 halfway, at 4 at the min point; the clamp
  // holds it there beyond both ends.
  const float f = eng::clamp01((referenceX + 4) * 0.125f);
  return maxPos + (minPos - maxPos) * f;
}

bool Floor::IsFought() const {
  const core::GameManager* gm = core::GameManager::instance();
  return gm && (gm->currentFloor.get() == this || gm->pvpAIFloor.get() == this);
}

// Ends by itself once the floor is neither the current one nor the opponent's, so SetBackground
// has to be called again when the floor comes back into play.
eng::Sequence Floor::Background() {
  if (eng::GameObject* w = ts_Wall.get()) w->transform().setLocalPosition(maxWallTargetPos);
  if (eng::GameObject* p = ts_Pillar.get()) p->transform().setLocalPosition(maxPillarTargetPos);
  float wait = random().range(8.0f, 15.0f);
  float t = 0;
  while (IsFought()) {
    const hero::CharacterController* reference =
        IsOpponentFloor() ? hero::currentOpponent() : hero::currentPlayer();
    if (reference) {
      const float x = reference->transform().position().x;
      if (eng::GameObject* w = ts_Wall.get())
        w->transform().setLocalPosition(ParallaxPosition(maxWallTargetPos, minWallTargetPos, x));
      if (eng::GameObject* p = ts_Pillar.get())
        p->transform().setLocalPosition(
            ParallaxPosition(maxPillarTargetPos, minPillarTargetPos, x));
    }
    t += time().deltaTime;
    // While the floor is clear the timer keeps running without being reset, so a barrier can be
    // due at once when enemies appear. The reset happens even if MoveBarrier refuses, which puts
    // the next try 8 to 15 seconds later.
    if (t >= wait && !IsClear()) {
      t = 0;
      wait = random().range(8.0f, 15.0f);
      MoveBarrier();
    }
    co_await eng::wait::nextFrame();
  }
}

void Floor::MoveBarrier() {
  eng::PrefStore* store = world().prefs();
  if (!store || !core::Prefs(*store).get(core::keys::Tutorial2)) return;
  if (InPvP() || IsClearMonsterLine() || timeFactor <= 0 || !isEnemyAttacking) return;
  stopSequence(iEnumeratorBarrierMove);
  iEnumeratorBarrierMove = startSequence(BarrierSweep());
}

namespace {

// Hiding comes before the move and showing after it, so the barrier is not seen jumping to its new
// place.
void placeBarrier(eng::GameObject& barrier, eng::Vec3 at, bool shown) {
  if (!shown) barrier.setActive(false);
  barrier.transform().setLocalPosition(at);
  if (auto* c = barrier.getComponent<eng::Collider>()) c->setEnabled(shown);
  if (shown) barrier.setActive(true);
}

}  // namespace

eng::Sequence Floor::BarrierSweep() {
  eng::GameObject* barrier = ts_Barrier.get();
  if (!barrier) co_return;
  const eng::Vec3 at = barrier->transform().localPosition();
  const eng::Vec3 start{4, at.y, at.z};
  const eng::Vec3 end{-5, at.y, at.z};
  placeBarrier(*barrier, start, true);
  // The object being moved: first the barrier, later its pieces. A handle is used because the
  // object can be destroyed between frames.
  eng::Handle<eng::GameObject> moving = barrier;
  float t = 0;
  links_.Play("tower_barrier");
  const auto heroLive = [] {
    const hero::PlayerInterface* player = hero::currentPlayer();
    return player && player->IsLive();
  };
  // Asks the game's current floor, which need not be the floor this sequence runs on.
  const auto floorClear = [] {
    const Floor* f = CurrentFloor();
    return f && f->IsClear();
  };
  while (t < barrierMoveTime && !floorClear() && heroLive()) {
    // A frozen frame skips the movement, the clock and the break test, so a break set during the
    // freeze shows on the first frame after it.
    if (timeFactor == 0) {
      co_await eng::wait::nextFrame();
      continue;
    }
    if (isBarrierBreaked) {
      // Cleared at once, so one break creates one set of pieces.
      isBarrierBreaked = false;
      if (eng::GameObject* b = ts_Barrier.get()) {
        eng::GameObject* pieces = pref_BarrierBreak.empty()
                                      ? nullptr
                                      : world().instantiate(pref_BarrierBreak, b->parent());
        if (pieces) {
          pieces->transform().setPosition(b->transform().position());
          pieces->transform().setRotation(b->transform().rotation());
          pieces->transform().setLocalPosition(b->transform().localPosition());
          world().destroy(*pieces, 3);
        }
        // The pieces carry on the sweep from where the barrier broke. Without a template this
        // becomes empty, and the test below ends the sweep.
        moving = pieces;
        placeBarrier(*b, start, false);
      }
    }
    eng::GameObject* m = moving.get();
    if (!m || m->destroyed()) break;
    const eng::Vec3 p = m->transform().localPosition();
    // Covers a share of the remaining way, so the motion slows towards the end: from 4 with a
    // frame of 0.1 seconds it goes to 3.1, then 2.29. The min prevents overshooting on a very long
    // frame. As the end is only approached, it is the clock that finishes the sweep.
    m->transform().setLocalPosition(p + (end - p) * std::min(1.0f, time().deltaTime));
    t += time().deltaTime * timeFactor;
    co_await eng::wait::nextFrame();
  }
  // Reached however the loop ended, which leaves the barrier hidden, without collision and back at
  // its start.
  if (eng::GameObject* b = ts_Barrier.get()) placeBarrier(*b, start, false);
}

void Floor::onUpdate() {
  // At the default gain of 1.08 per second the limit of 2 is reached after about 1.85 seconds.
  if (isEnemyAttacking && monsterMoveSpeed < maxMonsterMoveSpeed)
    monsterMoveSpeed += addMonsterMoveSpeed * time().deltaTime;
}

}  // namespace battle
