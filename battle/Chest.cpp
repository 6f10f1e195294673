/*
 * Runs a treasure chest that is fought like an enemy but can be hurt only once the others on its
 * floor are dead. Initialize restores the whole chest, picks pictures by tower and decides whether
 * it is a high one, a choice that later sets both the reward code and the icon. HitDamage lowers
 * the health and leads to a flash or to Death. Death stores the reward at once and leaves the
 * breaking and the flying icon to DeathCoroutine, so the loot does not wait for the animation.
 */
#include "battle/Chest.h"

#include <algorithm>

#include "battle/Floor.h"
#include "battle/Looks.h"
#include "battle/Monster.h"
#include "battle/Ragdoll.h"
#include "core/CurrencyReport.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "core/inventory/InventoryManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "hero/PlayerInterface.h"

namespace battle {
namespace {

void setColliderEnabled(eng::GameObject& object, bool enabled) {
  if (auto* c = object.getComponent<eng::Collider>()) c->setEnabled(enabled);
}

}  // namespace

// Six codes per tower, one for each twenty floors by integer division: tower 2, floor 45 gives 12
// + 2 = 14, plus the offset for a high chest. Floors must stay below 120, or the code runs into
// the next tower's.
int Chest::ChestCode(int towerCount, int floorCount, bool high) {
  return towerCount * 6 + floorCount / 20 + (high ? kHighChestOffset : 0);
}

Floor* Chest::OwnFloor() const {
  return AsFloor(currentFloor.get());
}

bool Chest::AcceptsHits() const {
  const Floor* floor = OwnFloor();
  // A chest that stands on no floor has nobody to wait for.
  if (!floor) return true;
  if (floor->arrMonster)
    for (const eng::Handle<Monster>& m : *floor->arrMonster)
      if (const Monster* minion = m.get(); minion && minion->IsLive()) return false;
  // The chest leaves itself out, since a live chest in this list would otherwise block its own
  // hits.
  return std::none_of(floor->listNamed.begin(), floor->listNamed.end(), [this](const auto& h) {
    const hero::CharacterController* other = h.get();
    return other && other != this && other->IsLive();
  });
}

void Chest::Initialize() {
  const int tower = core::GameManager::currentPosition().tower;
  ShowSprite(sr_Stand, arrSprite_Stand, tower);
  ShowSprite(sr_Box, arrSprite_Box, tower);
  ShowSprite(sr_Gold1, arrSprite_Gold1, tower);
  ShowSprite(sr_Gold2, arrSprite_Gold2, tower);
  ShowSprite(sr_Crown, arrSprite_Crown, tower);
  ShowSprite(sr_Cup, arrSprite_Cup, tower);
  ShowSprite(sr_Sword, arrSprite_Sword, tower);
  _currentHP = hp;
  eng::PrefStore* store = world().prefs();
  isPetActive = store && core::Prefs(*store).get(core::keys::Pet(1));
  // An active pet makes the chest high for certain, and the random number is then not drawn at
  // all.
  isHigh = isPetActive || random().value() < kHighChance;
  // From here on the steps undo what a death leaves behind, so the same chest can be set up again.
  setColliderEnabled(gameObject(), true);
  if (eng::GameObject* intact = gameObject().child(0)) {
    intact->setActive(true);
    arrSR = RenderersUnder(*intact);
    Tint(arrSR, eng::Color::white());
  }
  if (eng::GameObject* ragdoll = obj_RegDoll.get()) {
    ragdoll->broadcast("Initialize", true);
    ragdoll->setActive(false);
  }
  if (eng::GameObject* box = ts_Box.get()) box->setActive(false);
}

// True only for the hit that breaks the chest; refused hits and those it survives both give false.
bool Chest::HitDamage(hero::HIT hit, float damage) {
  if (!IsLive()) return false;
  // Only the last enemy of the floor can be broken.
  if (!AcceptsHits()) return false;
  _currentHP -= damage;
  links_.Play("named_treasure_hit");
  ShowDamageText(damage, hit == hero::HIT::CRITICAL);
  const core::GameManager* gm = core::GameManager::instance();
  if (gm && gm->position().tower == 3 && ps_Hit_T4.size() >= 2) {
    // The two emitters share eight particles: n = 3 gives 3 and 5.
    const int n = random().rangeInt(2, 6);
    if (eng::ParticleSystem* a = ps_Hit_T4[0].get()) a->emit(n);
    if (eng::ParticleSystem* b = ps_Hit_T4[1].get()) b->emit(8 - n);
  } else if (eng::ParticleSystem* p = ps_Hit.get()) {
    p->emit(8);
  }
  if (_currentHP <= 0) {
    Death();
    return true;
  }
  // Ends a flash still running, so that two of them do not tint the same renderers at once.
  stopSequence(iEnumeratorHit);
  iEnumeratorHit = startSequence(HitCoroutine());
  return false;
}

eng::Sequence Chest::HitCoroutine() {
  co_await HitFlash(time(), arrSR, colorHit);
}

void Chest::Death() {
  links_.Play("named_common_dead");
  hero::PlayerInterface* player = hero::currentPlayer();
  if (player)
    if (eng::RigidBody* body = player->rb.get()) body->setVelocity({0, 0});
  core::GameManager* gm = core::GameManager::instance();
  const core::FloorPosition at = core::GameManager::currentPosition();
  const int code = ChestCode(at.tower, at.floor, isHigh);
  if (isPetActive) {
    if (player) player->SetPetTrigger(1, "Active");
    links_.Play("pet_mimic_footstep");
  }
  // The talent's value is the chance of a second chest with the same code.
  const bool bonus = random().value() < links_.TalentValue(world(), core::TALENT::BONUS_CHEST);
  if (core::InventoryManager* inventory = core::InventoryManager::instance()) {
    inventory->AddChest(code, false);
    if (bonus) inventory->AddChest(code, false);
  } else {
    eng::log::warning("Chest: no chest list; chest {} not kept", code);
  }
  if (gm) gm->runResult.listResultChestNum.push_back(code);
  setColliderEnabled(gameObject(), false);
  if (eng::GameObject* intact = gameObject().child(0)) intact->setActive(false);
  const Floor* floor = OwnFloor();
  // Comes after the chest is stored, so the run's result already lists it when the battle ends.
  if (floor && floor->IsClear() && gm) gm->SetEndBattle();
  if (bonus) {
    // The second icon follows a second later, and only that last run refreshes the shown count.
    startSequence(DeathCoroutine(0, false));
    startSequence(DeathCoroutine(1, true));
  } else {
    startSequence(DeathCoroutine(0, true));
  }
  links_.AddQuestCount(world(), core::QUEST_LIST::KILL_CHEST, 1);
}

eng::Sequence Chest::DeathCoroutine(float delay, bool refreshText) {
  if (delay > 0) co_await eng::wait::seconds(delay);
  BreakApart(gameObject(), rb.get(), obj_RegDoll.get(), arrRg2D, deathEffectPowerFactor, random());
  co_await eng::wait::seconds(1);
  links_.Play("ui_looting_start");
  eng::GameObject* box = ts_Box.get();
  if (box) {
    const int tower = core::GameManager::currentPosition().tower;
    if (auto* icon = box->getComponent<eng::SpriteRenderer>())
      ShowSprite(icon, isHigh ? arrSprite_BoxHighIcon : arrSprite_BoxIcon, tower);
    box->transform().setPosition(transform().position());
    box->setActive(true);
  }
  const eng::GameObject* ragdoll = obj_RegDoll.get();
  Renderers pieces;
  if (ragdoll) pieces = RenderersUnder(*ragdoll);
  for (float t = 0; t < 1; t += time().deltaTime) {
    Tint(pieces, FadeToGrey(t));
    if (box) {
      const core::BattleHud* hud = links_.Hud(world());
      const eng::Vec3 at = box->transform().position();
      const eng::Vec3 target = hud ? hud->LootTargetWorldPosition(core::MONEY::CHEST) : at;
      // Covers a share of the remaining way each frame, 6% at 0.02 s, so the icon slows as it
      // nears the target. The cap at 1 stops a long frame from overshooting. Without a HUD the
      // target is its own place and it stays put.
      box->transform().setPosition(at + (target - at) * std::min(1.0f, 3 * time().deltaTime));
    }
    co_await eng::wait::nextFrame();
  }
  links_.Play("ui_looting_laning");
  if (box) box->setActive(false);
  if (core::GameManager* gm = core::GameManager::instance(); gm && refreshText)
    core::ReportCurrency(world(), {core::MONEY::CHEST, gm->chestCount(), true, std::nullopt});
}

}  // namespace battle
