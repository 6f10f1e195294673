// The hero's three basic moves (attack, guard, dash) and the hits it takes.

#include <algorithm>
#include <vector>

#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/inventory/InventoryManager.h"
#include "core/items/DevilPowerBonus.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TextMesh.h"
#include "hero/CameraController.h"
#include "hero/FighterLooks.h"
#include "hero/PlayerController.h"
#include "hero/PlayerController_detail.h"

namespace hero {
namespace {

bool inPvP() {
  const core::GameManager* gm = core::GameManager::instance();
  return gm && gm->isPvPMode;
}

void shake(CameraController* camera, float range, float time) {
  if (camera) camera->Shake(range, time);
}

}  // namespace

// --- Damage ----------------------------------------------------------------------------------

float PlayerController::weaponDamage() const {
  return attackPower * (1 + 0.1f * static_cast<float>(weapon.enchant));
}

// Bonuses inside the first bracket add up, while the talents and the demon form multiply the
// result. With a = 120, d = 0.5, b = 0.2 and nothing else active, the hit is 120 * (1 + 0.5 + 0.1)
// = 192. buffDamage is a flat amount that skips the percentage bonuses but is still multiplied by
// the talents. A missing inventory or pref store counts as a bonus of 0.
float PlayerController::finalDamage() const {
  const float a = attackPower * (1 + 0.1f * static_cast<float>(enchant));
  core::InventoryManager* inventory = core::InventoryManager::instance();
  const float d = inventory ? inventory->devilPower() : 0;
  // The PvP trophies the player earned add their share of the devil power.
  eng::PrefStore* store = world().prefs();
  const float b = store ? core::GetBonusDevilPower(core::Prefs(*store)) : 0;
  const float demon = isDemonization ? 1 + Talent(core::TALENT::DEVIL) : 1;
  // The BERSERK factor grows with each health point lost: with hp 100, 40 left and a talent of
  // 0.01 it is 1 + 60 * 0.01 = 1.6. At full health it is 1.
  return (buffDamage + a * (1 + d + d * b + damageUpPerAttack + damageUpByWeaponType)) *
         (1 + Talent(core::TALENT::ATTACK_DAMAGE_UP)) *
         (1 + (hp - _currentHP) * Talent(core::TALENT::BERSERK)) * demon;
}

float PlayerController::skillDamage() const {
  return finalDamage() * (1 + Talent(core::TALENT::SKILL_DAMAGE_UP));
}

// --- Attack ----------------------------------------------------------------------------------

void PlayerController::Click_Attack() {
  // A press that comes too early is dropped before the timer is reset, so hammering the button
  // does not lengthen the delay.
  if (isPause || !IsLive() || attackedTime < minAttackDelay) return;
  attackedTime = 0;
  stopSequence(iEnumeratorDash);
  // The weapon buff attacks before the floor is checked, so it still fires on a cleared floor
  // where the hero's own swing is skipped.
  if (WeaponBuff* buff = incarnation.get()) buff->Attack();
  const BattleFloor* f = floor();
  if (f && f->IsClear()) return;
  // This starts the animation for the weapon type; the blows themselves are worked out in Attack.
  SetTrigger(AttackTrigger(weapon.weapon_type));
}

// Resolves one swing: gather the living enemies in range, roll one critical for the whole swing,
// strike the targets in order, then settle the hero's position, the end of the battle and the
// demon gauge. A swing that reaches nobody ends after the miss sound and changes none of these.
void PlayerController::Attack() {
  std::vector<CharacterController*> monsters, elites;
  if (eng::PhysicsWorld* physics = world().physics()) {
    const eng::GameObject* point = hitPoint.get();
    // Without a hit point object the circle is centred on the hero.
    const eng::Vec2 center =
        point ? point->transform().position().xy() : transform().position().xy();
    // One fighter can own several colliders inside the circle, so the owner is looked up from each
    // collider and added once. Without the duplicate check it would be struck once per collider.
    auto collect = [&](int layer, std::vector<CharacterController*>& out) {
      for (eng::Collider* c : physics->overlapCircle(center, attackRange, eng::layers::mask(layer)))
        if (CharacterController* enemy = c->componentInParents<CharacterController>())
          if (enemy->IsLive() && std::find(out.begin(), out.end(), enemy) == out.end())
            out.push_back(enemy);
    };
    collect(core::layers::monster(), monsters);
    collect(core::layers::named(), elites);
  }

  const bool isCritical = random().value() < criticalChance();
  if (monsters.empty() && elites.empty()) {
    PlayRandom("player_attack_miss");
    return;
  }
  if (isCritical)
    Play("cha_attack_hit_critical");
  else
    PlayRandom("player_attack_hit");
  // Swings helped by flat buff damage, the second claw blow or the first spear skill do not charge
  // the attack skill.
  if (buffDamage == 0 && claw2ndAttack == 0 && !isEnableSpearSkill1)
    ChargeSkill(core::SKILL::ATTACK);

  // Leftmost first, so that front() and the first few entries are the monsters furthest to the
  // left.
  std::stable_sort(monsters.begin(), monsters.end(),
                   [](const CharacterController* a, const CharacterController* b) {
                     return a->transform().position().x < b->transform().position().x;
                   });
  const HIT kind = isCritical ? HIT::CRITICAL : HIT::NORMAL;
  const float factor = isCritical ? 2.0f : 1.0f;
  // Targets are looked up again before each hit: a death may take an enemy away.
  std::vector<eng::Handle<CharacterController>> order;
  const bool clawRules = weapon.weapon_type == core::WEAPON_TYPE::CLAW;
  // With a limit below 2, the leftmost monster is struck first and then every enemy of the named
  // layer. Otherwise the named ones go first and do not use up the limit: maxAttackCount 3 with
  // five monsters and one named enemy makes four strikes.
  if (maxAttackCount < 2) {
    if (!monsters.empty()) order.emplace_back(monsters.front());
    for (CharacterController* e : elites)
      order.emplace_back(e);
  } else {
    for (CharacterController* e : elites)
      order.emplace_back(e);
    // The smaller of the two counts keeps the index inside the list when fewer monsters are in
    // range than the limit allows.
    const auto count = std::min(monsters.size(), static_cast<std::size_t>(maxAttackCount));
    for (std::size_t i = 0; i < count; ++i)
      order.emplace_back(monsters[i]);
  }
  for (const eng::Handle<CharacterController>& h : order)
    if (CharacterController* target = h.get())
      StrikeTarget(*target, kind, factor, clawRules && maxAttackCount < 2);

  // A landed swing also frees a hero held at the wall: he is stopped and put back on kLineX.
  if (isWallCollision) {
    SetVelocity({0, 0});
    PlaceBody({kLineX, transform().position().y});
    isWallCollision = false;
  }
  // Asked after all the strikes, because a later target of the same swing may be the one that
  // clears the floor.
  if (const BattleFloor* f = floor(); f && f->IsClear())
    if (core::GameManager* gm = core::GameManager::instance()) gm->SetEndBattle();
  shake(camera(), 0.03f, 0.5f);
  // The gauge rises by one per swing that hits, however many enemies it hits. It stands still in
  // PvP and while the demon form is on.
  if (!isDemonization && !inPvP() && TalentLevel(core::TALENT::DEVIL) > 0) {
    ++demonizationCount;
    display().SetDemonizationGauge(demonizationCount, demonizationMaxCount);
  }
}

// Deals one blow, or up to two under the claw rules. A kill moves the hero right by kClawStep; a
// survivor takes a second blow scaled by claw2ndAttack. With final damage 100, factor 2 and
// claw2ndAttack 0.5, the blows are 200 and 100.
void PlayerController::StrikeTarget(CharacterController& target, HIT kind, float factor,
                                    bool clawRules) {
  // Taken before the blow, because the enemy may be gone afterwards and the reference must not be
  // used again unchecked.
  const eng::Handle<CharacterController> handle = &target;
  const bool killed = target.HitDamage(kind, factor * finalDamage());
  event_Attack.raise();
  if (!clawRules) return;
  const auto stepRight = [this] {
    const eng::Vec2 at = transform().position().xy();
    PlaceBody({at.x + kClawStep, at.y});
  };
  if (killed) {
    stepRight();
    return;
  }
  CharacterController* again = handle.get();
  if (!again || claw2ndAttack <= 0) return;
  if (again->HitDamage(kind, factor * finalDamage() * claw2ndAttack)) stepRight();
  event_Attack.raise();
}

// --- Dash ------------------------------------------------------------------------------------

void PlayerController::Click_Dash() {
  if (!IsLive()) return;
  eng::PhysicsWorld* physics = world().physics();
  if (!physics) return;
  // The ray starts half a unit above the hero's position and runs to the right.
  const eng::Vec2 origin = transform().position().xy() + eng::Vec2{0, 0.5f};
  const auto hit = physics->raycast(
      origin, {1, 0}, kDashRayLength,
      eng::layers::mask(core::layers::monster()) | eng::layers::mask(core::layers::named()));
  // With no enemy ahead, or one already close, the press costs neither skill charge nor cooldown.
  if (!hit || hit->distance <= kDashMinDistance) return;
  ChargeSkill(core::SKILL::DASH);
  stopSequence(iEnumeratorDash);
  iEnumeratorDash = startSequence(DashCoroutine());
  display().SetCooltimeDashButton(0.5f);
}

// The speed is set once and not cleared here. If the sequence is stopped during the wait, the Idle
// trigger is not sent, which leaves the next move free to choose the animation.
eng::Sequence PlayerController::DashCoroutine() {
  Play("cha_dash");
  SetTrigger("Dash");
  SetVelocity({7 * moveSpeed, 0});
  co_await eng::wait::seconds(dashMoveTime);
  // A hero who is guarding by now keeps that pose.
  if (!isGaurd) SetTrigger("Idle");
}

void PlayerController::DashBlow(CharacterController& target) {
  target.HitDamage(HIT::NORMAL, finalDamage() * Talent(core::TALENT::DASH_ATTACK));
}

// --- Guard -----------------------------------------------------------------------------------

void PlayerController::Click_Deffense() {
  if (!IsLive()) return;
  stopSequence(iEnumeratorDash);
  RestartGuard();
}

// The old guard is stopped first, so that two of them never push the monsters or move the hero at
// the same time.
void PlayerController::RestartGuard() {
  stopSequence(iEnumeratorDeffense);
  iEnumeratorDeffense = startSequence(DeffenseCoroutine());
}

eng::Sequence PlayerController::DeffenseCoroutine() {
  BattleFloor* f = floor();
  CharacterController* front = f ? f->GetTarget() : nullptr;
  // A guard with nobody within kGuardReach ends here, before the sound, the skill charge and the
  // cooldown.
  if (!front || front->transform().position().x - transform().position().x >= kGuardReach) {
    co_await eng::wait::nextFrame();
    co_return;
  }
  // Read now, because the super guard waits below and the target may no longer exist after that.
  const bool frontIsChest = front->fighterKind() == FighterKind::CHEST;
  SetVelocity({0, 0});
  Play("cha_guard");
  // A dash left running would later send its Idle trigger over the guard animation.
  stopSequence(iEnumeratorDash);
  ChargeSkill(core::SKILL::DEFFENSE);

  float push = 1;
  // The SHIELD_PUSH talent is the chance of a super guard, which doubles the push and holds it
  // back for half a second.
  if (!inPvP() && random().value() < Talent(core::TALENT::SHIELD_PUSH)) {
    push = 2;
    ActiveAbility();
    Play("cha_superguard");
    co_await eng::wait::seconds(0.5f);
  }
  if (!frontIsChest)
    if (BattleFloor* now = floor()) now->PushMonster(true, false, push);
  event_Deffense.raise();
  isWallCollision = false;

  const float d = transform().position().x - kLineX;
  // The further the hero stands past kLineX, the longer the way back takes: 0.1 s on the line,
  // 0.4665 s at half of dashDistance, and 0.833 s from the full distance on. The same time is used
  // for the invincibility, the buttons and the return move.
  const float t = 0.1f + 0.733f * eng::clamp01(d / dashDistance);
  SetInvincibility(t);
  isGaurd = false;
  SetBool("Guard", false);
  SetTrigger(d < 0.5f * dashDistance ? "GuardHit" : "Return");
  display().SetCooltimeDeffenseButton(2);
  display().SetSkillButtonsEnable(false, t, false, false);

  const eng::Vec3 at = transform().position();
  // A hero left of the line is put on it at once; otherwise he travels back over t, replacing any
  // move still running.
  if (at.x < kLineX) {
    PlaceBody({kLineX, at.y});
  } else {
    stopSequence(iEnumeratorMove);
    iEnumeratorMove = startSequence(MoveCoroutine({kLineX, at.y, at.z}, t, false, true));
  }
  ShowGuardEffect(push > 1);
}

void PlayerController::ShowGuardEffect(bool isSuperGuard) {
  eng::GameObject* effect = ts_Guard_Effect.get();
  if (!effect) return;
  effect->setActive(true);
  effect->transform().setPosition(transform().position() + eng::Vec3{0.5f, 0.4f, 0});
  if (isSuperGuard)
    if (eng::Animator* a = effect->getComponent<eng::Animator>()) a->setTrigger("SuperGuard");
}

// --- Taking hits -----------------------------------------------------------------------------

void PlayerController::SetInvincibility(float time) {
  startSequence(InvincibilityCoroutine(time));
}

eng::Sequence PlayerController::InvincibilityCoroutine(float time) {
  isInvincibility = true;
  // Handles are kept because a sprite may be destroyed while the effect waits between frames.
  std::vector<eng::Handle<eng::SpriteRenderer>> tinted = {srWeapon, srShield, srHead,
                                                          srBody,   srLegL,   srLegR};
  if (const eng::Animator* trophy = ani_Trophy_T2.get())
    if (const eng::GameObject* parent = trophy->gameObject().parent())
      for (eng::SpriteRenderer* s : parent->getComponentsInChildren<eng::SpriteRenderer>(true))
        tinted.emplace_back(s);
  const auto tint = [&tinted](float c) {
    for (const eng::Handle<eng::SpriteRenderer>& h : tinted)
      if (eng::SpriteRenderer* s = h.get()) s->setColor({c, c, c, 1});
  };
  constexpr float kGrey = 0.4f;
  const float half = time / 2;
  float elapsed = 0;
  while (elapsed < time) {
    const float k = elapsed < half ? detail::clampedTime(elapsed, half)
                                   : 1 - detail::clampedTime(elapsed - half, half);
    // With k at 0 the colour stays 1, at 0.5 it is 0.7 and at 1 it reaches kGrey, so the hero
    // darkens to the middle of the time and brightens again.
    tint(1 - (1 - kGrey) * k);
    co_await eng::wait::nextFrame();
    elapsed += this->time().deltaTime;
  }
  // The last frame in the loop can leave a slight shade, so full colour is set explicitly.
  tint(1);
  isInvincibility = false;
}

// Returns true when this hit took the last health, even if Death then starts a revival. CRITICAL
// costs no health, NORMAL costs none while guarding, and everything else is subtracted.
bool PlayerController::HitDamage(HIT hit, float damage) {
  // A dead hero, or one already falling or coming back, takes no more hits.
  if (!IsLive() || isDying()) return false;
  // The match is decided: the winner takes no more hits.
  if (const core::GameManager* gm = core::GameManager::instance();
      gm && gm->isPvPMode && gm->isPvPMatchOver)
    return false;
  // Checked before the effects, so a refused hit causes no shake or sound.
  if (isInvincibility) return false;
  if (PostProcessingController* pp = PPController.get()) pp->PlayChromaticAberration(1);
  shake(camera(), 0.3f, 0.5f);
  Play("cha_hit");

  if (hit == HIT::CRITICAL) {
    SetTrigger("Gaurd2");
    shake(camera(), 0.06f, 0.5f);
    return false;
  }
  // The guard absorbs one hit and is used up by it.
  if (hit == HIT::NORMAL && isGaurd) {
    isGaurd = false;
    display().SetCooltimeDeffenseButton(2);
    shake(camera(), 0.06f, 0.5f);
    return false;
  }
  // Health stops at 0: 30 left and 50 damage give 0, not -20.
  _currentHP = std::max(0.0f, _currentHP - damage);
  ShowHealth();
  // A MISS hit lets a running dash go on.
  if (hit == HIT::NORMAL) stopSequence(iEnumeratorDash);
  SetTrigger("Hit");
  if (_currentHP <= 0) {
    Death();
    return true;
  }
  if (hit == HIT::MISS && inPvP())
    if (BattleFloor* f = floor()) f->PushMonster(true, true, 1);
  display().SetSkillButtonsEnable(false, 1, false, hit == HIT::MISS);
  return false;
}

void PlayerController::SetHitMessage(HIT hit) {
  if (arrAnimator_StateHit.empty()) return;
  eng::Animator* label = arrAnimator_StateHit.front().get();
  if (!label) return;
  if (eng::TextMesh* text = label->gameObject().getComponentInChildren<eng::TextMesh>(true)) {
    switch (hit) {
      case HIT::CRITICAL:
        text->setText("GREAT");
        text->setColor({0, 0.74f, 1, 1});
        break;
      case HIT::NORMAL:
        text->setText("NICE");
        text->setColor(eng::Color::white());
        break;
      case HIT::MISS:
        text->setText("MISS");
        text->setColor({1, 0, 0, 1});
        break;
    }
  }
  // Shown even when no text object was found.
  label->setTrigger("Show");
}

}  // namespace hero
