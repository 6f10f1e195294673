#pragma once
// A scriptable stand-in for the hero: the fighter base and the hero members the battle touches,
// recording what reaches it. With `autoplay` it plays a floor the simple way: walks in from
// x -4 to the line, orders the line to attack, strikes the nearest target within reach, calls the
// line again when it stands off, walks up to a chest, and after a clear collects the skulls,
// runs off to the right and climbs on through GameManager.NextFloor.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/Chest.h"
#include "battle/Floor.h"
#include "battle/Monster.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReceiver.h"
#include "hero/PlayerInterface.h"

namespace testutil {

class StandInHero : public hero::PlayerInterface, public eng::ContactReceiver {
 public:
  static constexpr float kLine = -2.3f;
  static constexpr float kEntry = -4.0f;

  // --- What reached it ---------------------------------------------------------------------
  std::vector<std::pair<hero::HIT, float>> hits;
  int deaths = 0;
  int abilities = 0;
  int petAttackOrders = 0;
  int wallContacts = 0;
  std::vector<std::pair<int, std::string>> petTriggers;
  std::vector<int> floorsEntered;  // GameManager.floorCount at each floor entry
  int strikes = 0;
  int pushes = 0;  // knock-backs: boss dashes, arrows and blasts
  int pauses = 0;

  // --- Script ------------------------------------------------------------------------------
  bool autoplay = false;
  bool reactToWall = true;  // the hero's wall rule: one hit point, stop and push the line
  float strikeDamage = 1;
  float strikeReach = 0.9f;
  float strikeInterval = 0.2f;
  bool isWallCollision = true;
  bool shieldShown = false;  // the summoned shield stands in front
  bool guard = false;        // an armed guard: hits are taken without damage
  int revivals = 0;          // deaths undone at full health
  bool IsWallCollision() const override { return isWallCollision; }
  eng::Handle<eng::SpriteRenderer> bodySprite;  // where arrows stick, when set
  eng::SpriteRenderer* BodySprite() const override { return bodySprite.get(); }

  void SetHealth(float value) { _currentHP = value; }
  battle::Floor* Floor() const { return battle::CurrentFloor(); }

  void Begin() override {
    CharacterController::Begin();
    if (core::GameManager* gm = core::GameManager::instance())
      gm->event_EndBattle.add(*this, [this] {
        if (autoplay) {
          stopSequence(fight_);
          startSequence(ClearFloor());
        }
      });
  }

  void Initialize() override {
    _currentHP = hp;
    if (autoplay) startSequence(EnterFloor());
  }
  void Attack() override {}
  bool HitDamage(hero::HIT hit, float damage) override {
    hits.emplace_back(hit, damage);
    if (hit == hero::HIT::CRITICAL || guard) return false;
    _currentHP = std::max(0.0f, _currentHP - damage);
    if (_currentHP > 0) return false;
    if (revivals > 0) {
      --revivals;
      _currentHP = hp;
      return false;
    }
    Death();
    return true;
  }
  void Death() override { ++deaths; }
  void ActiveAbility() override { ++abilities; }
  void SetPetTrigger(int index, std::string_view trigger) override {
    petTriggers.emplace_back(index, std::string(trigger));
  }
  void EnablePetAttacks() override { ++petAttackOrders; }
  bool IsSummonedShieldShown() const override { return shieldShown; }
  void Push(bool, bool, float) override { ++pushes; }
  void Pause() override {
    CharacterController::Pause();
    ++pauses;
  }

  void onContactBegin(eng::Collider& other) override {
    if (!reactToWall || other.tag() != "Wall") return;
    ++wallContacts;
    if (isWallCollision) return;
    if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
    HitDamage(hero::HIT::MISS, 1);
    SetX(kLine);
    isWallCollision = true;
    if (battle::Floor* floor = Floor()) {
      floor->StopMonsterAttack();
      floor->PushMonster(false, false, 1);
    }
  }

  void StartTurn() {
    isWallCollision = false;
    if (battle::Floor* floor = Floor()) floor->SetMonsterAttack(0);
  }

  // Moves the body (through the physics body, so contacts still happen next step).
  void SetX(float x) {
    eng::Vec3 p = transform().position();
    p.x = x;
    if (eng::RigidBody* body = rb.get())
      body->teleport(p.xy());
    else
      transform().setPosition(p);
  }

 private:
  eng::Sequence EnterFloor() {
    battle::Floor* floor = Floor();
    const float y = floor ? floor->transform().position().y : 0;
    if (eng::RigidBody* body = rb.get()) {
      body->teleport({kEntry, y});
      body->setVelocity({0, 0});
    }
    if (core::GameManager* gm = core::GameManager::instance())
      floorsEntered.push_back(gm->floorCount);
    while (transform().position().x < -2.4f) {
      const float x = transform().position().x;
      SetX(x + (-1.5f - x) * std::clamp(2 * time().deltaTime, 0.0f, 1.0f));
      co_await eng::wait::nextFrame();
    }
    co_await eng::wait::seconds(1);
    StartTurn();
    fight_ = startSequence(Fight());
  }

  eng::Sequence Fight() {
    for (;;) {
      co_await eng::wait::seconds(strikeInterval);
      battle::Floor* floor = Floor();
      if (!floor || !IsLive()) continue;
      hero::CharacterController* target = floor->GetTarget();
      if (!target) continue;
      const float dx = target->transform().position().x - transform().position().x;
      if (dx < strikeReach) {
        ++strikes;
        target->HitDamage(hero::HIT::NORMAL, strikeDamage);
        if (floor->IsClear())
          if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
      } else if (dynamic_cast<battle::Monster*>(target)) {
        if (!floor->isEnemyAttacking) StartTurn();
      } else {
        // Something that does not come: go to it.
        SetX(transform().position().x + std::min(dx - strikeReach * 0.5f, 3 * strikeInterval));
      }
    }
  }

  eng::Sequence ClearFloor() {
    if (battle::Floor* floor = Floor()) floor->SetWallCollidersEnabled(false);
    co_await eng::wait::seconds(1);
    if (battle::Floor* floor = Floor()) floor->gameObject().broadcast("SetSkull");
    co_await eng::wait::seconds(0.4f);
    while (transform().position().x < 4.5f) {
      const float x = transform().position().x;
      SetX(x + (6 - x) * std::clamp(2 * time().deltaTime, 0.0f, 1.0f));
      co_await eng::wait::nextFrame();
    }
    core::GameManager* gm = core::GameManager::instance();
    if (gm && gm->NextFloor()) startSequence(EnterFloor());
  }

  eng::SequenceHandle fight_;
};

}  // namespace testutil
