// What the PvP opponent does once it has decided: walk in, attack, dash, guard, its three
// charged skills, the hits and pushes it takes, its contacts, and its death.

#include <algorithm>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "hero/AIController.h"
#include "hero/BattleFloor.h"
#include "hero/CameraController.h"
#include "hero/FighterLooks.h"
#include "hero/Pet.h"
#include "hero/PlayerController.h"
#include "hero/WeaponBuff.h"

namespace hero {
namespace {

// World units the claw steps right after each kill in Attack(), so three kills in one fight carry
// the opponent 0.75 to the right.
constexpr float kClawStep = 0.25f;
constexpr float kPushTime = 0.3f;

// Without a GameManager no match counts as over, so hits still land.
bool matchOver() {
  const core::GameManager* gm = core::GameManager::instance();
  return gm && gm->isPvPMatchOver;
}

// Null both when there is no GameManager and when its camera is of another type, so callers check
// the result before using it.
CameraController* battleCamera() {
  const core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<CameraController*>(gm->cameraController.get()) : nullptr;
}

// Looks up how many gauge steps the next bubble costs. The index is held to 0..2 and to the
// table's last entry: 5 bubbles read entry 2 of a three-entry table, and 2 bubbles read entry 1 of
// a two-entry one. An empty table costs 1 step.
int chargeCount(const std::vector<int>& table, int bubbles) {
  if (table.empty()) return 1;
  const int i = std::clamp(bubbles, 0, std::min(2, static_cast<int>(table.size()) - 1));
  return table[static_cast<std::size_t>(i)];
}

}  // namespace

// --- Walk-in ----------------------------------------------------------------------------------

eng::Sequence AIController::WalkIn() {
  co_await eng::wait::endOfFrame();
  const BattleFloor* f = floor();
  const float y = f ? f->transform().position().y : transform().position().y;
  PlaceBody({kEntryX, y});
  SetTrigger("Dash");
  while (transform().position().x < kWalkInStopX) {
    const eng::Vec2 at = transform().position().xy();
    // Moves a share of the remaining distance each frame, so the approach slows as it nears its
    // target. The target (-1.5) lies beyond the stop line (-2.4) for that reason: aimed at the
    // stop line itself, the loop would creep towards it. From -4 the gap shrinks from 2.5 to 0.9,
    // which takes about half a second.
    const float k = eng::clamp01(2 * time().deltaTime);
    MoveBody({at.x + (kWalkInTargetX - at.x) * k, at.y + (y - at.y) * k});
    co_await eng::wait::nextFrame();
  }
  SetTrigger("Idle");
  co_await eng::wait::seconds(1);
  // The floor is fetched again because it may have changed or gone during the wait.
  if (BattleFloor* now = floor()) now->SetMonsterAttack(0);
  _isPlaying = true;
  // Start is staggered: _isPlaying is already on, while isStart follows up to 2 seconds later by a
  // random draw.
  co_await eng::wait::seconds(random().range(0, 2));
  isStart = true;
  if (eng::Animator* trophy = ani_Trophy_T2.get()) trophy->setBool("Open", true);
}

// --- Charging ---------------------------------------------------------------------------------

int AIController::SlotGrade(int slot) const {
  // Slot numbering used throughout: 0 is the armour (dash skill), 1 the shield (guard skill), 2
  // the weapon (attack skill). ChargeSteps and OpenSkill's callers rely on the same order.
  const core::ITEM_GRADE g = slot == 0 ? armor.grade : slot == 1 ? shield.grade : weapon.grade;
  return static_cast<int>(g);
}

float AIController::ChargeSteps(int slot, int bubbles) const {
  const core::DataManager* data = core::DataManager::instance();
  if (!data) return 5;
  if (slot == 0) return static_cast<float>(chargeCount(data->ARMOR_SKILL_CHARGE_COUNT, bubbles));
  if (slot == 1) return static_cast<float>(chargeCount(data->SHIELD_SKILL_CHARGE_COUNT, bubbles));
  switch (weapon.weapon_type) {
    case core::WEAPON_TYPE::SPEAR:
      return static_cast<float>(chargeCount(data->WEAPON_SKILL_CHARGE_COUNT_SPEAR, bubbles));
    case core::WEAPON_TYPE::CLAW:
      return static_cast<float>(chargeCount(data->WEAPON_SKILL_CHARGE_COUNT_CLAW, bubbles));
    case core::WEAPON_TYPE::SWORD:
      // Leaves the switch for the sword table below, which also serves as the fallback for a type
      // without a case.
      break;
  }
  return static_cast<float>(chargeCount(data->WEAPON_SKILL_CHARGE_COUNT_SWORD, bubbles));
}

void AIController::ChargeSkill(int slot) {
  if (slot < 0 || slot >= kSkillSlots) return;
  const auto k = static_cast<std::size_t>(slot);
  // A full slot stops charging, so its gauge doesn't build up beyond the cap. A grade of 0 means
  // the slot can't charge at all.
  if (arrBubbleCount[k] >= SlotGrade(slot)) return;
  const float steps = std::max(ChargeSteps(slot, arrBubbleCount[k]), 1.0f);
  if (slot == 2) arrSkillMaxGage[k] = steps;
  arrSkillCurrentGage[k] += 1;
  // With a cost of 3 steps, two calls leave the gauge at 1 and then 2; the third adds a bubble and
  // empties it. The next bubble's cost is then looked up with the new bubble count, so it can
  // differ.
  if (arrSkillCurrentGage[k] >= steps) {
    ++arrBubbleCount[k];
    arrSkillCurrentGage[k] = 0;
  }
}

// --- Attack -----------------------------------------------------------------------------------

void AIController::Click_Attack() {
  if (isPause || !IsLive() || dead_) return;
  StopDash();
  // The buff hears of the attack before the clear-floor check, so it reacts even when no enemy is
  // left to swing at.
  if (WeaponBuff* buff = incarnation.get()) buff->Attack();
  const BattleFloor* f = floor();
  if (f && f->IsClear()) return;
  // Starts the animation only; targets are found and damage is dealt in Attack().
  SetTrigger(AttackTrigger(weapon.weapon_type));
}

void AIController::Attack() {
  if (dead_) return;
  std::vector<CharacterController*> monsters, elites;
  if (eng::PhysicsWorld* physics = world().physics()) {
    const eng::GameObject* point = hitPoint.get();
    const eng::Vec2 center =
        point ? point->transform().position().xy() : transform().position().xy();
    // Gathers living enemies of one layer around the hit point. An enemy may own several
    // colliders, so each one found is checked against the list; otherwise a single swing could hit
    // it twice.
    const auto collect = [&](int layer, std::vector<CharacterController*>& out) {
      for (eng::Collider* c : physics->overlapCircle(center, attackRange, eng::layers::mask(layer)))
        if (CharacterController* enemy = c->componentInParents<CharacterController>())
          if (enemy->IsLive() && std::find(out.begin(), out.end(), enemy) == out.end())
            out.push_back(enemy);
    };
    collect(core::layers::monster(), monsters);
    collect(core::layers::named(), elites);
  }
  // One roll covers the whole swing: every target, and the claw's second hit, shares the same
  // critical result.
  const bool isCritical = random().value() < critical;
  if (monsters.empty() && elites.empty()) {
    PlayRandom("player_attack_miss");
    return;
  }
  if (isCritical)
    Play("cha_attack_hit_critical");
  else
    PlayRandom("player_attack_hit");
  // A landed swing charges the weapon slot by one step however many enemies it hits. Charging is
  // suspended while buff damage, the claw's second attack or the first spear skill is in effect.
  if (buffDamage == 0 && claw2ndAttack == 0 && !isEnableSpearSkill1) ChargeSkill(2);

  // Leftmost first, which puts the enemies nearest to the opponent at the front, since it fights
  // facing right.
  std::stable_sort(monsters.begin(), monsters.end(),
                   [](const CharacterController* a, const CharacterController* b) {
                     return a->transform().position().x < b->transform().position().x;
                   });
  const HIT kind = isCritical ? HIT::CRITICAL : HIT::NORMAL;
  const float factor = isCritical ? 2.0f : 1.0f;
  // Handles rather than pointers: a hit or an attack event may destroy an enemy later in the list,
  // and the loop then skips it.
  std::vector<eng::Handle<CharacterController>> order;
  // A single-target weapon hits the front monster and then every elite in range. Otherwise elites
  // go first and don't count towards the limit: with a limit of 3, five monsters and one elite,
  // the swing makes four hits.
  if (maxAttackCount < 2) {
    if (!monsters.empty()) order.emplace_back(monsters.front());
    for (CharacterController* e : elites)
      order.emplace_back(e);
  } else {
    for (CharacterController* e : elites)
      order.emplace_back(e);
    const auto count = std::min(monsters.size(), static_cast<std::size_t>(maxAttackCount));
    for (std::size_t i = 0; i < count; ++i)
      order.emplace_back(monsters[i]);
  }
  // Only a single-target claw steps forward on a kill and can strike twice.
  const bool claw = weapon.weapon_type == core::WEAPON_TYPE::CLAW && maxAttackCount < 2;
  const auto stepRight = [this] {
    const eng::Vec2 at = transform().position().xy();
    PlaceBody({at.x + kClawStep, at.y});
  };
  for (const eng::Handle<CharacterController>& h : order) {
    CharacterController* target = h.get();
    if (!target) continue;
    const bool killed = target->HitDamage(kind, factor * finalDamage());
    event_Attack.raise();
    if (!claw) continue;
    if (killed) {
      stepRight();
      continue;
    }
    // Looked up again because the first hit or the event just raised may have removed the enemy.
    // With claw2ndAttack at 0.5, a critical deals 2 x damage first and 1 x damage second; a target
    // killed by the first hit gets no second.
    CharacterController* again = h.get();
    if (!again || claw2ndAttack <= 0) continue;
    if (again->HitDamage(kind, factor * finalDamage() * claw2ndAttack)) stepRight();
    event_Attack.raise();
  }
}

// --- Dash -------------------------------------------------------------------------------------

void AIController::Click_Dash() {
  if (!IsLive() || dead_) return;
  eng::PhysicsWorld* physics = world().physics();
  if (!physics) return;
  // The ray starts half a unit above the opponent's position and looks right, so it measures the
  // distance to the nearest monster or elite.
  const eng::Vec2 origin = transform().position().xy() + eng::Vec2{0, 0.5f};
  const auto hit = physics->raycast(
      origin, {1, 0}, kDashRayLength,
      eng::layers::mask(core::layers::monster()) | eng::layers::mask(core::layers::named()));
  // No dash without an enemy within 10 units, or when one is already 0.5 or closer. The charge
  // below is therefore earned only by a dash that really starts.
  if (!hit || hit->distance <= kDashMinDistance) return;
  ChargeSkill(0);
  // Ends an earlier dash first, or its closing "Idle" would cut into the new one's animation.
  stopSequence(iEnumeratorDash);
  iEnumeratorDash = startSequence(DashCoroutine());
}

eng::Sequence AIController::DashCoroutine() {
  Play("cha_dash");
  SetTrigger("Dash");
  SetVelocity({7 * moveSpeed, 0});
  co_await eng::wait::seconds(heroDashMoveTime());
  // A guard raised during the dash keeps its pose; "Idle" would replace it.
  if (!isGuard) SetTrigger("Idle");
}

void AIController::StopDash() {
  // Stops the timing only. Velocity is left as it is, so a caller that needs a standstill also
  // sets it to zero.
  stopSequence(iEnumeratorDash);
}

void AIController::StopMove() {
  stopSequence(iEnumeratorMove);
  moveHandleSet_ = false;
}

// --- Guard ------------------------------------------------------------------------------------

void AIController::Click_Deffense() {
  if (!IsLive() || dead_) return;
  StopDash();
  RestartGuard();
}

void AIController::RestartGuard() {
  stopSequence(iEnumeratorDeffense);
  iEnumeratorDeffense = startSequence(DeffenseCoroutine());
}

// The guard's impact. It runs when the guard is raised and again on enemy contact while isGuard is
// set; only a run with an enemy in reach blocks, pushes and knocks the opponent back.
eng::Sequence AIController::DeffenseCoroutine() {
  // A weapon skill in progress takes priority, so the guard is lowered instead.
  if (isRunning(weaponSkill_)) {
    isGuard = false;
    SetBool("Guard", false);
    co_return;
  }
  BattleFloor* f = floor();
  const CharacterController* front = f ? f->GetTarget() : nullptr;
  // Nothing within reach: the guard stays raised until an enemy touches the opponent.
  if (!front || front->transform().position().x - transform().position().x >= kGuardReach)
    co_return;
  SetVelocity({0, 0});
  Play("cha_guard");
  StopDash();
  ChargeSkill(1);
  // f can't be null here: front came from it, and a missing front has already ended the sequence.
  f->PushMonster(true, false, 1);
  event_Deffense.raise();
  const float a = transform().position().x - kLineX;
  const float dash = heroDashDistance();
  // The knock-back lasts longer the further the opponent stands from its line, from 0.1 to 0.833
  // seconds. With a hero dash distance of 2 and the opponent 1 unit out, t is 0.1 + 0.733 x 0.5,
  // about 0.47 seconds. The same t sets the invincibility, so it is covered for the whole slide.
  const float t = a < 0 ? 0.1f : 0.1f + 0.733f * eng::clamp01(dash > 0 ? a / dash : 1);
  SetInvincibility(t);
  isGuard = false;
  SetBool("Guard", false);
  SetTrigger(a < 0.5f * dash ? "GuardHit" : "Return");
  const eng::Vec3 at = transform().position();
  // Already behind the line, it is put straight on it; otherwise it slides back there over t
  // seconds.
  if (at.x < kLineX) {
    PlaceBody({kLineX, at.y});
  } else {
    stopSequence(iEnumeratorMove);
    iEnumeratorMove = startSequence(MoveCoroutine({kLineX, at.y, at.z}, t));
    moveHandleSet_ = true;
  }
  ShowGuardEffect();
  co_await eng::wait::seconds(0.5f);
  // Counter-attack: half a second after the block it dashes back in, subject to Click_Dash's own
  // distance checks.
  Click_Dash();
}

eng::Sequence AIController::MoveCoroutine(eng::Vec3 target, float time) {
  const eng::Vec2 start = transform().position().xy();
  const eng::Vec2 to = target.xy();
  float elapsed = 0;
  while (elapsed < time) {
    // Time advances before the move, so the last step clamps to 1 and lands exactly on the target.
    // With a time of 0 the loop is skipped and the body doesn't move.
    elapsed += this->time().deltaTime;
    MoveBody(start + (to - start) * (time > 0 ? eng::clamp01(elapsed / time) : 1));
    co_await eng::wait::nextFrame();
  }
  SetBool("Move", false);
}

void AIController::ShowGuardEffect() {
  eng::GameObject* effect = ts_Guard_Effect.get();
  if (!effect) return;
  effect->setActive(true);
  effect->transform().setPosition(transform().position() + eng::Vec3{0.5f, 0.4f, 0});
}

// --- Invincibility ----------------------------------------------------------------------------

void AIController::SetInvincibility(float time) {
  startSequence(InvincibilityCoroutine(time));
}

eng::Sequence AIController::InvincibilityCoroutine(float time) {
  isInvincibility = true;
  std::vector<eng::Handle<eng::SpriteRenderer>> tinted = {srWeapon, srShield, srHead,
                                                          srBody,   srLegL,   srLegR};
  if (const eng::GameObject* body = ts_Body.get())
    for (eng::SpriteRenderer* s : body->getComponentsInChildren<eng::SpriteRenderer>(true))
      tinted.emplace_back(s);
  const auto tint = [&tinted](float c) {
    for (const eng::Handle<eng::SpriteRenderer>& h : tinted)
      if (eng::SpriteRenderer* s = h.get()) s->setColor({c, c, c, 1});
  };
  constexpr float kGrey = 0.4f;
  const float half = time / 2;
  float elapsed = 0;
  while (elapsed < time) {
    // k climbs from 0 to 1 over the first half and falls back over the second, so the sprites
    // darken to 0.4 and recover. For a time of 1 second, the colour is 0.7 at 0.25 s, 0.4 at 0.5 s
    // and 0.7 again at 0.75 s.
    const float k = elapsed < half ? (half > 0 ? eng::clamp01(elapsed / half) : 1)
                                   : 1 - (half > 0 ? eng::clamp01((elapsed - half) / half) : 1);
    tint(1 - (1 - kGrey) * k);
    co_await eng::wait::nextFrame();
    elapsed += this->time().deltaTime;
  }
  tint(1);
  isInvincibility = false;
}

// --- Skills -----------------------------------------------------------------------------------

int AIController::OpenSkill(int slot) {
  const auto k = static_cast<std::size_t>(slot);
  Play("cha_skill_active");
  const int b = arrBubbleCount[k];
  if (b > 0) {
    // All bubbles are spent at once, but a partly filled gauge is lost only when the slot was
    // full. At grade 3, a cast with 2 bubbles and a gauge of 4 keeps the 4 towards the next
    // bubble.
    if (b >= std::clamp(SlotGrade(slot), 0, 3)) arrSkillCurrentGage[k] = 0;
    arrBubbleCount[k] = 0;
  }
  SetVelocity({0, 0});
  return b;
}

void AIController::Click_AttackSkill() {
  if (dead_) return;
  if (eng::Animator* a = ani_Trophy_T3.get()) a->setTrigger("Open");
  stopSequence(weaponSkill_);
  weaponSkill_ = startSequence(AttackSkillCoroutine());
}

void AIController::Click_DeffenseSkill() {
  if (dead_) return;
  if (eng::Animator* a = ani_Trophy_T3.get()) a->setTrigger("Open");
  shieldSkill_ = startSequence(DeffenseSkillCoroutine());
}

void AIController::Click_DashSkill() {
  if (dead_) return;
  if (eng::Animator* a = ani_Trophy_T3.get()) a->setTrigger("Open");
  dashSkill_ = startSequence(DashSkillCoroutine());
}

eng::Sequence AIController::AttackSkillCoroutine() {
  // Stays off when this sequence ends; OnContactTag turns it on again at the next enemy or
  // right-wall contact.
  _isPlaying = false;
  dashTime = 0;
  const int b = OpenSkill(2);
  if (BattleFloor* f = floor()) f->PauseMonster(true, true);
  if (eng::Animator* a = ani_SkillStartEffect.get()) a->setTrigger("Play");
  co_await eng::wait::seconds(0.6f);
  float w = 1;
  if (core::InventoryManager* inventory = core::InventoryManager::instance())
    w = inventory->CastWeaponSkill(weapon, b);
  // CastWeaponSkill's result is used as the skill's duration: the floor stays paused that long, or
  // 1 second without an inventory. weaponSkill_ keeps running meanwhile, which is what makes a
  // guard drop.
  co_await eng::wait::seconds(w);
  if (BattleFloor* f = floor()) f->ResumeMonster();
  SetTrigger("Idle");
}

eng::Sequence AIController::DeffenseSkillCoroutine() {
  const int b = OpenSkill(1);
  if (BattleFloor* f = floor()) f->PauseMonster(false, true);
  if (eng::Animator* a = ani_SkillStartEffect.get()) a->setTrigger("Play");
  co_await eng::wait::seconds(0.6f);
  eng::GameObject* shieldObject = ts_Shield.get();
  if (shieldObject) {
    const eng::Vec3 at = transform().position();
    shieldObject->transform().setPosition({at.x + 0.05f, at.y, at.z});
    shieldObject->setActive(true);
  }
  Play("skill_shield_summon");
  co_await eng::wait::seconds(1);
  if (BattleFloor* f = floor()) f->ResumeMonster();
  const core::DataManager* data = core::DataManager::instance();
  // Each bubble count has its own duration: 2 bubbles read entry 1, and counts past the table read
  // its last entry. With no bubbles or no table the shield stands for 3 seconds.
  float seconds = 3;
  if (data && !data->SHIELD_SKILL_TIME.empty() && b > 0)
    seconds = data->SHIELD_SKILL_TIME[static_cast<std::size_t>(
        std::min(b, static_cast<int>(data->SHIELD_SKILL_TIME.size())) - 1)];
  co_await eng::wait::seconds(seconds);
  Play("skill_shield_unsummon");
  if (eng::GameObject* s = ts_Shield.get())
    if (eng::Animator* a = s->getComponentInChildren<eng::Animator>(true))
      a->setTrigger(b == 3 ? "Out2" : "Out1");
  // Three bubbles add an explosion that pushes the enemies back as the shield goes.
  if (b == 3) {
    Play("skill_shield_explosion");
    if (BattleFloor* f = floor()) f->PushMonster(true, false, 1);
  }
  co_await eng::wait::seconds(0.7f);
  // Push() ignores pushes while this object is active, so that protection lasts through the 0.7
  // seconds of the closing animation.
  if (eng::GameObject* s = ts_Shield.get()) s->setActive(false);
}

eng::Sequence AIController::DashSkillCoroutine() {
  isDashSkill = true;
  const int b = OpenSkill(0);
  if (BattleFloor* f = floor()) f->PauseMonster(false, true);
  if (eng::Animator* a = ani_SkillStartEffect.get()) a->setTrigger("Play");
  const eng::Vec3 target{2.3f, transform().position().y, transform().position().z};
  co_await eng::wait::seconds(0.6f);
  SetTrigger("DashSkill");
  Play("cha_skill_rush");
  const core::DataManager* data = core::DataManager::instance();
  // Fixed once before the rush, so every enemy met takes the same damage. A final damage of 10, a
  // table value of 2 and a weapon factor of 1.5 give 30; without bubbles it stays 0.
  float damage = 0;
  if (data && !data->ARMOR_SKILL_DAMAGE.empty() && b > 0) {
    float factor = data->ARMOR_SKILL_DAMATA_FACTOR_SWORD;
    if (weapon.weapon_type == core::WEAPON_TYPE::SPEAR)
      factor = data->ARMOR_SKILL_DAMATA_FACTOR_SPEAR;
    if (weapon.weapon_type == core::WEAPON_TYPE::CLAW)
      factor = data->ARMOR_SKILL_DAMATA_FACTOR_CLAW;
    const auto i = static_cast<std::size_t>(
        std::min(b, static_cast<int>(data->ARMOR_SKILL_DAMAGE.size())) - 1);
    damage = finalDamage() * data->ARMOR_SKILL_DAMAGE[i] * factor;
  }
  for (float t = 0; t < 1; t += time().deltaTime) {
    if (!isDashSkill) co_return;  // the right wall ended it
    const eng::Vec2 at = transform().position().xy();
    // A share of the remaining distance, not a fixed speed, so the rush is fastest at the start.
    const float step = eng::clamp01(2 * moveSpeed * time().deltaTime);
    MoveBody({at.x + (target.x - at.x) * step, at.y + (target.y - at.y) * step});
    BattleFloor* f = floor();
    CharacterController* front = f ? f->GetTarget() : nullptr;
    if (front && front->transform().position().x - at.x < 1) {
      // HitDamage returning false means the front enemy survived, and that ends the rush. A kill
      // returns true, shakes the camera and lets the rush go on to the next enemy.
      if (!front->HitDamage(HIT::MISS, damage)) {
        SetTrigger("Idle");
        if (BattleFloor* now = floor()) {
          now->ResumeMonster();
          if (now->IsClear()) {
            if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
          } else {
            now->SetMonsterAttack(0);
          }
        }
        isDashSkill = false;
        co_return;
      }
      if (CameraController* c = battleCamera()) c->Shake(0.06f, 0.5f);
    }
    co_await eng::wait::nextFrame();
  }
  // Reached when the full second passes without a survivor or the right wall ending the rush.
  BattleFloor* f = floor();
  if (f && f->IsClear())
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  SetTrigger("Idle");
  if (f) {
    f->ResumeMonster();
    // Enemy attacks restart only if the front enemy is standing; one still moving is left alone.
    if (const CharacterController* front = f->GetTarget(); front && !front->isMoving)
      f->SetMonsterAttack(0);
  }
  isDashSkill = false;
}

// --- Hits, pushes, contacts
// -----------------------------------------------------------------------

bool AIController::HitDamage(HIT hit, float damage) {
  (void)hit;
  // A fallen opponent, or one of a decided match, takes no more hits.
  if (!IsLive() || dead_ || matchOver()) return false;
  if (isInvincibility) return false;
  Play("cha_hit");
  // Every path of this method returns false, even the fatal one, so an attacker is never told of a
  // kill here.
  _currentHP -= damage;
  SetTrigger("Hit");
  if (_currentHP <= 0) {
    // Clamped before the display update, so the health shown never drops below zero.
    _currentHP = 0;
    ShowHealth();
    Death();
    return false;
  }
  // Surviving a hit pushes the enemies back, which gives the opponent room.
  if (BattleFloor* f = floor()) f->PushMonster(true, true, 1);
  ShowHealth();
  return false;
}

void AIController::Push(bool isAttackAgain, bool isHitPvP, float distanceFactor) {
  (void)isAttackAgain;
  (void)isHitPvP;
  (void)distanceFactor;
  if (dead_) return;
  // A summoned shield absorbs the push completely.
  if (const eng::GameObject* s = ts_Shield.get(); s && s->activeSelf()) return;
  StopDash();
  StopMove();
  stopSequence(push_);
  push_ = startSequence(PushCoroutine());
}

eng::Sequence AIController::PushCoroutine() {
  const eng::Vec3 at = transform().position();
  const eng::Vec2 target{kLineX, at.y};
  for (float t = 0; t < kPushTime; t += time().deltaTime) {
    const eng::Vec2 now = transform().position().xy();
    // The share grows with t, so the push starts gently and speeds up: none of the gap in the
    // first frame, half of what remains at 0.15 s. The placement after the loop closes whatever is
    // left.
    MoveBody(now + (target - now) * eng::clamp01(t / kPushTime));
    co_await eng::wait::nextFrame();
  }
  PlaceBody(target);
}

void AIController::onContactBegin(eng::Collider& other) {
  OnContactTag(other.tag());
}

void AIController::OnContactTag(std::string_view tag) {
  if (dead_) return;
  if (tag == "RightWall") {
    if (!InState("hero_idle")) SetTrigger("Idle");
    if (isDashSkill) {
      if (BattleFloor* f = floor()) {
        f->ResumeMonster();
        if (!f->IsClear()) f->SetMonsterAttack(0);
      }
      isDashSkill = false;
    }
  } else if (tag == "Wall") {
    SetVelocity({0, 0});
    // The wall costs 1 health through the normal hit path, so invincibility prevents the loss, and
    // at 1 health or less it can be fatal.
    HitDamage(HIT::MISS, 1);
    StopMove();
    const eng::Vec3 at = transform().position();
    PlaceBody({kLineX, at.y});
    _isPlaying = false;
    delay = 0;
    // Returns before the last line, which would switch _isPlaying straight back on.
    return;
  } else if (tag == "Monster" || tag == "Named" || tag == "Boss" || tag == "Chest") {
    SetVelocity({0, 0});
    StopMove();
    // "Idle" is wanted only when the contact cut a dash short; other animations are left to
    // finish.
    if (isRunning(iEnumeratorDash)) {
      StopDash();
      SetVelocity({0, 0});
      if (!InState("hero_idle")) SetTrigger("Idle");
    }
    if (isGuard) {
      // A guard raised with nobody in reach has been waiting for this contact; running it again
      // now finds the enemy and performs the block.
      RestartGuard();
      ShowGuardEffect();
    }
  } else {
    return;
  }
  _isPlaying = true;
}

// --- Death ---------------------------------------------------------------------------------------

void AIController::StopForMatchEnd() {
  if (eng::Animator* trophy = ani_Trophy_T2.get()) trophy->setBool("Open", false);
  stopAllSequences();
  _isPlaying = false;
}

void AIController::EnablePetAttacks() {
  // Covers both ends of the pet range, bounded by the list's size for a scene with fewer pets;
  // empty handles are skipped.
  for (std::size_t i = Pet::kSinglePet; i < arrPet.size() && i <= Pet::kMultiPet; ++i)
    if (Pet* p = arrPet[i].get()) p->SetAttackEnable(true);
}

void AIController::Death() {
  if (dead_) return;
  core::GameManager* gm = core::GameManager::instance();
  // The hero fell first: the match is already decided.
  if (gm && gm->isPvPMode && !gm->TakePvPMatchEnd()) return;
  dead_ = true;
  _currentHP = 0;
  if (eng::Animator* trophy = ani_Trophy_T2.get()) trophy->setBool("Open", false);
  // Must come before DeathCoroutine is started, which it would otherwise stop as well.
  stopAllSequences();
  if (gm)
    if (auto* hero = dynamic_cast<CharacterController*>(gm->playerController.get()))
      hero->stopAllSequences();
  display().SetSkillButtonsEnable(false, 0, true, false);
  // The opponent's own floor and the current battle floor are both halted, so no enemy of either
  // fighter goes on attacking. Either may be null.
  for (BattleFloor* f : {floor(), CurrentBattleFloor()})
    if (f) {
      f->StopMonsterAttack();
      f->stopAllSequences();
    }
  display().ShowPvPResult(true);
  death_ = startSequence(DeathCoroutine());
}

eng::Sequence AIController::DeathCoroutine() {
  if (core::SoundManager* s = core::SoundManager::instance()) s->StopBGM();
  Play("boss_common_dead");
  SetTrigger("Death");
  // With the collider off nothing would hold the body up, so gravity and velocity are zeroed with
  // it.
  if (eng::Collider* c = col.get()) c->setEnabled(false);
  if (eng::RigidBody* body = rb.get()) {
    body->setGravityScale(0);
    body->setVelocity({0, 0});
  }
  display().SetSkillButtonsEnable(false, 0, false, false);
  // Held by the sequence: a stopped death never leaves the game slowed.
  eng::TimeScaleRequest slow = world().timeScales().request(kDeathSlowMotion);
  if (eng::GameObject* body = ts_Body.get()) body->setActive(false);
  if (eng::GameObject* ragdoll = obj_Regdoll.get()) ragdoll->setActive(true);
  for (const eng::Handle<eng::RigidBody>& h : arrRg2D)
    if (eng::RigidBody* piece = h.get()) {
      // Each piece is thrown upwards with a force between 225 and 675 and given a random spin
      // either way, so the pieces scatter differently.
      piece->addForce({0, 1.5f * random().range(150, 450)});
      piece->addTorque(random().range(-100, 100));
    }
  // Counted in real time: at 0.3 speed, 2 game seconds would last almost 7. Releasing the request
  // afterwards lets the fade below run without this slowdown.
  co_await eng::wait::realSeconds(2);
  slow.release();
  std::vector<eng::Handle<eng::SpriteRenderer>> sprites;
  if (const eng::GameObject* ragdoll = obj_Regdoll.get())
    for (eng::SpriteRenderer* s : ragdoll->getComponentsInChildren<eng::SpriteRenderer>(true))
      sprites.emplace_back(s);
  for (float t = 0; t < 1; t += time().deltaTime) {
    // Over one second the ragdoll darkens from full colour to half, not to black.
    const float g = 1 - 0.5f * eng::clamp01(t);
    for (const eng::Handle<eng::SpriteRenderer>& h : sprites)
      if (eng::SpriteRenderer* s = h.get()) s->setColor({g, g, g, 1});
    co_await eng::wait::nextFrame();
  }
  co_await eng::wait::seconds(1);
  display().ShowResult(true, 0);
}

}  // namespace hero
