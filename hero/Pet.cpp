/*
 * Makes a pet trail its fighter and, for pets 3 and 4, runs an endless attack sequence beside it.
 * Game events restart the sequences and clear the attack flag, while the fighter turns that flag
 * on and off. Every strike passes through the same check of owner, floor and rival, which holds a
 * sequence frame by frame until a strike is allowed. Ownership comes from the saved preferences,
 * and the side a pet fights for comes from its target's name. Damage is worked out from the
 * owner's current values at the moment of the hit.
 */
#include "hero/Pet.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Layers.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/BattleFloor.h"
#include "hero/CharacterController.h"
#include "hero/HeroPrefs.h"
#include "hero/PlayerController.h"
#include "hero/SkillCaster.h"

namespace hero {
namespace {

// The pets' tuning, or its defaults without a DataManager.
struct PetTuning {
  float singleFactor = 1, singleCooltime = 3, multiFactor = 0.3f, multiCooltime = 5;
};

// Called anew in every round of the loops, so a changed value in DataManager counts from the next
// round.
PetTuning tuning() {
  PetTuning t;
  if (const core::DataManager* d = core::DataManager::instance()) {
    t.singleFactor = d->PET_SINGLE_ATTACK_FACTOR;
    t.singleCooltime = d->PET_SINGLE_ATTACK_COOLTIME;
    t.multiFactor = d->PET_MULTI_ATTACK_FACTOR;
    t.multiCooltime = d->PET_MULTI_ATTACK_COOLTIME;
  }
  return t;
}

// Pet 4's strike: the wait before the first lightning, the gap between the lightnings and
// between the two rows; the rest of the cool-down follows the second row.
constexpr float kMultiWindUp = 0.65f;
constexpr float kMultiStep = 0.1f;
constexpr float kMultiGap = 0.35f;
constexpr float kMultiSpent = kMultiWindUp + 6 * kMultiStep + kMultiGap;  // 1.6 s

}  // namespace

// --- Start and subscriptions ---------------------------------------------------------------

void Pet::onCreate() {
  if (core::GameManager::instance()) subscribe();
  if (const eng::GameObject* target = ts_Target.get()) {
    isAI = target->name().find("AI") != std::string::npos;
    // Stored as target minus pet, so place() subtracts it: a pet at (-0.38, 1.05) from its target
    // stores (0.38, -1.05).
    posInterval = target->transform().position() - transform().position();
  }
}

void Pet::onStart() {
  subscribe();
  // Only the hero's pets hide themselves here; the opponent decides about its own.
  if (!isAI && !owned()) gameObject().setActive(false);
}

void Pet::subscribe() {
  if (subscribed_) return;
  core::GameManager* gm = core::GameManager::instance();
  // Leaves the flag unset when there is no manager yet, so that the call from onStart can try
  // again.
  if (!gm) return;
  subscribed_ = true;
  gm->event_GameStart.add(*this, [this] { Initialize(); });
  gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
  gm->event_EndBattle.add(*this, [this] { StopAttack(); });
}

bool Pet::owned() const {
  // Without a preference store nothing counts as owned.
  if (eng::PrefStore* store = world().prefs()) return core::Prefs(*store).get(core::keys::Pet(num));
  return false;
}

// --- Operations ------------------------------------------------------------------------------

void Pet::Initialize() {
  // Read again because SetTarget and ChangeTarget can swap the target without touching isAI.
  if (const eng::GameObject* target = ts_Target.get())
    isAI = target->name().find("AI") != std::string::npos;
  isActive = owned();
  // Set ahead of the early returns, so a pet that starts no attack still switches from rigid to
  // eased following.
  isPlaying = true;
  if (!isAI && !isActive) return;
  // An inactive pet gets no sequence.
  if (!gameObject().activeInHierarchy()) return;
  if (num == kMultiPet) {
    // The old sequence is stopped first; otherwise each new game would add another loop and the
    // pet would strike twice per round.
    stopSequence(iEnumeratorMultiAttack);
    iEnumeratorMultiAttack = startSequence(MultiAttack());
  }
  if (num == kSinglePet) {
    stopSequence(iEnumeratorSingleAttack);
    iEnumeratorSingleAttack = startSequence(SingleAttack());
  }
  // Pet 2's hit point is summed into the hero's maximum by the hero (HealthBonus); the
  // opponent adds its own.
}

void Pet::Active() {
  if (owned()) gameObject().setActive(true);
}

void Pet::ResetPosition() {
  if (ts_Target.get()) transform().setPosition(place());
}

void Pet::ChangeTarget(eng::GameObject& target) {
  // Jumps to the new target at once, with the distance kept from the old one. SetTarget only swaps
  // the link and leaves the movement to onLateUpdate.
  ts_Target = &target;
  ResetPosition();
}

void Pet::SetTarget(CharacterController& owner) {
  ts_Target = &owner.gameObject();
}

// Restarts the loop from its beginning but leaves isAttackEnable alone; with the flag off, the new
// loop only waits.
void Pet::StartAttack() {
  if (!gameObject().activeInHierarchy()) return;
  if (num == kSinglePet) {
    stopSequence(iEnumeratorSingleAttack);
    iEnumeratorSingleAttack = startSequence(SingleAttack());
  } else if (num == kMultiPet) {
    stopSequence(iEnumeratorMultiAttack);
    iEnumeratorMultiAttack = startSequence(MultiAttack());
  }
}

void Pet::StopAttack() {
  // The sequence keeps running. A single-shot loop idles from its next round, and a lightning row
  // under way pauses until the flag returns.
  isAttackEnable = false;
}

float Pet::HealthBonus() const {
  // The opponent's pet returns 0 because the opponent counts that point itself; giving it here as
  // well would double it.
  return num == kHealthPet && !isAI && owned() ? 1.0f : 0.0f;
}

void Pet::SetTrigger(std::string_view trigger) {
  if (eng::Animator* a = animator.get()) a->setTrigger(trigger);
}

eng::Vec3 Pet::place() const {
  const eng::GameObject* target = ts_Target.get();
  // Without a target the pet stays where it is.
  eng::Vec3 at = target ? target->transform().position() - posInterval : transform().position();
  if (num == 1) at += eng::Vec3{0, 0, -1};
  return at;
}

void Pet::onLateUpdate() {
  if (!ts_Target.get()) return;
  const eng::Vec3 to = place();
  if (!isPlaying) {
    transform().setPosition(to);
    return;
  }
  const eng::Vec3 at = transform().position();
  // Covers a share of the remaining distance each frame: with moveSpeed 0.5 and a frame of 0.02 s
  // that is 1 percent. The clamp keeps a very long frame from overshooting the target.
  const float k = std::clamp(time().deltaTime * moveSpeed, 0.0f, 1.0f);
  transform().setPosition(at + (to - at) * k);
}

// --- Owner and strike rules -------------------------------------------------------------------

CharacterController* Pet::owner() const {
  const core::GameManager* gm = core::GameManager::instance();
  if (!gm) return nullptr;
  // The cast passes null through, so an empty link gives no owner.
  return dynamic_cast<CharacterController*>(isAI ? gm->aiController.get()
                                                 : gm->playerController.get());
}

BattleFloor* Pet::ownerFloor() const {
  return isAI ? OpponentBattleFloor() : CurrentBattleFloor();
}

bool Pet::CanStrike() const {
  const core::GameManager* gm = core::GameManager::instance();
  const bool pvp = gm && gm->isPvPMode;
  if (isAI && !pvp) return false;
  const CharacterController* me = owner();
  if (!me || !me->IsLive()) return false;
  const BattleFloor* f = ownerFloor();
  if (!f || f->TimeFactor() == 0) return false;
  // The wall rule applies only when the owner is a PlayerController; other fighters skip it.
  if (const auto* hero = dynamic_cast<const PlayerController*>(me); hero && hero->isWallCollision)
    return false;
  if (pvp) {
    const CharacterController* other =
        isAI ? dynamic_cast<const CharacterController*>(gm->playerController.get())
             : dynamic_cast<const CharacterController*>(gm->aiController.get());
    if (!other || !other->IsLive()) return false;
  }
  return true;
}

float Pet::Damage(float factor) const {
  CharacterController* me = owner();
  auto* caster = dynamic_cast<SkillCaster*>(me);
  float damage = 0;
  if (caster) {
    core::WEAPON_TYPE type = caster->casterWeapon().weapon_type;
    // For the hero, the weapon equipped in the inventory overrides the caster's own type; the
    // caster's type stays when there is no inventory or no equipped weapon.
    if (!isAI)
      if (core::InventoryManager* inventory = core::InventoryManager::instance())
        if (const core::Weapon* w = inventory->equipedWeapon()) type = w->weapon_type;
    // Types past the table use its last factor, 2.3.
    const auto t = std::clamp(static_cast<std::size_t>(type), std::size_t{0},
                              weaponTypeDamageFactor.size() - 1);
    // A final damage of 10 with factor 0.3 and type index 1 gives 10 x 0.3 x 1.25 = 3.75.
    damage = caster->finalDamage() * factor * weaponTypeDamageFactor[t];
  }
  // Also the result without a caster: 1, not 0.
  return std::max(1.0f, damage);
}

void Pet::Play(std::string_view clip) const {
  if (isAI) return;
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play(clip);
}

// --- Attack loops -----------------------------------------------------------------------------

eng::Sequence Pet::WaitForStrike(bool needEnable) {
  // Checks before it waits, so a strike that is already allowed loses no frame. With needEnable
  // false, the attack flag is not looked at.
  while ((needEnable && !isAttackEnable) || !CanStrike())
    co_await eng::wait::nextFrame();
}

eng::Sequence Pet::SingleAttack() {
  for (;;) {
    if (isAttackEnable) {
      co_await WaitForStrike(false);
      SetTrigger("Attack");
      const float factor = tuning().singleFactor;
      if (BattleFloor* f = ownerFloor())
        if (CharacterController* target = f->GetTarget())
          target->HitDamage(HIT::NORMAL, Damage(factor));
      Play("pet_shadow_shot");
    }
    // Waits even while attacks are off, so every path through the endless loop suspends. Turning
    // attacks on can therefore take up to one cool-down to show.
    co_await eng::wait::seconds(tuning().singleCooltime);
  }
}

eng::Sequence Pet::MultiAttack() {
  for (;;) {
    const float cooltime = tuning().multiCooltime;
    // The default cool-down of 5 s leaves 5 - 1.6 = 3.4 s; the floor of 0 covers a cool-down
    // shorter than the strike itself.
    const float rest = std::max(0.0f, cooltime - kMultiSpent);
    if (!isAttackEnable) {
      co_await eng::wait::seconds(rest);
      continue;
    }
    co_await WaitForStrike(false);
    SetTrigger("Attack");
    co_await eng::wait::seconds(kMultiWindUp);
    std::array<eng::Vec2, 3> spots{};
    for (std::size_t k = 0; k < spots.size(); ++k) {
      // Checked before each bolt, so a strike pauses half-way when the owner dies or the floor
      // freezes.
      co_await WaitForStrike(true);
      const CharacterController* me = owner();
      const eng::Vec3 from = me ? me->transform().position() : transform().position();
      // The spot is fixed now and hit later, so the owner may walk on in between. An owner
      // standing still at x = 2 gives 3.2, 4.4 and 5.6.
      spots[k] = {from.x + kStrikeStep * static_cast<float>(k + 1), from.y};
      if (eng::GameObject* effect = arrObj_MultiAttackEffect[k].get()) {
        effect->setActive(true);
        effect->transform().setPosition({spots[k].x, spots[k].y, effect->transform().position().z});
      }
      Play("pet_evileye_lightning");
      co_await eng::wait::seconds(kMultiStep);
    }
    co_await eng::wait::seconds(kMultiGap);
    const float factor = tuning().multiFactor;
    // The second row does the damage, at the spots remembered from the first.
    for (std::size_t k = 0; k < spots.size(); ++k) {
      co_await WaitForStrike(true);
      if (eng::PhysicsWorld* physics = world().physics()) {
        // One enemy may own several colliders inside the circle; the list makes each bolt hit it
        // once. Different bolts can still hit the same enemy.
        std::vector<eng::Handle<CharacterController>> found;
        for (eng::Collider* c :
             physics->overlapCircle(spots[k], kStrikeRadius,
                                    eng::layers::mask(core::layers::monster()) |
                                        eng::layers::mask(core::layers::named())))
          if (CharacterController* enemy = c->componentInParents<CharacterController>())
            if (std::find(found.begin(), found.end(), eng::Handle<CharacterController>(enemy)) ==
                found.end())
              found.emplace_back(enemy);
        // Handles are resolved again here because an earlier hit in this loop may have killed or
        // removed a later enemy.
        for (const eng::Handle<CharacterController>& h : found)
          if (CharacterController* enemy = h.get(); enemy && enemy->IsLive())
            enemy->HitDamage(HIT::NORMAL, Damage(factor));
      }
      co_await eng::wait::seconds(kMultiStep);
    }
    for (const eng::Handle<eng::GameObject>& h : arrObj_MultiAttackEffect)
      if (eng::GameObject* effect = h.get()) effect->setActive(false);
    co_await eng::wait::seconds(rest);
  }
}

}  // namespace hero
