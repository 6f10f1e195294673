/*
 * Pays out an enemy's skulls and then animates one towards the counter. SetSkull starts
 * SkullCoroutine, which books the amount before its first wait and spends the rest of its time on
 * a pooled object. onStart records the marker's sprite, and Initialize, run by message or at game
 * start, shows the marker with it again.
 */
#include "battle/Skull.h"

#include <algorithm>

#include "battle/Monster.h"
#include "core/CurrencyReport.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace battle {

void Skull::onStart() {
  if (!sr) sr = gameObject().getComponent<eng::SpriteRenderer>();
  if (const eng::SpriteRenderer* r = sr.get()) sprite_origin = r->sprite();
  if (core::GameManager* gm = core::GameManager::instance())
    gm->event_GameStart.add(*this, [this] { Initialize(); });
}

void Skull::onMessage(std::string_view message) {
  if (message == "SetSkull")
    SetSkull();
  else if (message == "Initialize")
    Initialize();
}

void Skull::Initialize() {
  if (eng::SpriteRenderer* r = sr.get()) {
    r->setEnabled(true);
    // Nothing is recorded until onStart has run; the renderer then keeps the sprite it has.
    if (!sprite_origin.empty()) r->setSprite(sprite_origin);
  }
}

void Skull::SetSkull() {
  startSequence(SkullCoroutine());
}

eng::Sequence Skull::SkullCoroutine() {
  const Monster* owner = monster.get();
  int count = owner ? owner->skullCount : 0;
  // The talent value is a chance: at 0.1 about one payout in ten doubles, so 3 skulls become 6.
  if (random().value() < links_.TalentValue(world(), core::TALENT::GET_SKULL_UP)) count *= 2;
  // Credited now: the flight below is only the picture.
  if (core::GameManager* gm = core::GameManager::instance()) {
    gm->runResult.resultSkullCount += count;
    gm->AddSkull(count);
    core::ReportCurrency(world(), {core::MONEY::SKULL, gm->skullCount(), true, std::nullopt});
  }
  links_.AddQuestCount(world(), core::QUEST_LIST::COLLECT_SKULL, count);

  co_await eng::wait::seconds(random().range(0, 0.4f));
  links_.Play("ui_looting_start");
  eng::Transform* flying = LendFromPool("Skull", transform().position(), nullptr);
  // The marker is collected whether or not a skull is free to fly.
  if (eng::SpriteRenderer* r = sr.get()) r->setEnabled(false);
  if (!flying) co_return;
  PoolLoan loan(flying->gameObject());
  flying->setLocalRotation(transform().localRotation());
  // The object may vanish during a wait, so this handle is tested again before the object or its
  // body is used.
  const eng::Handle<eng::GameObject> flyer = &flying->gameObject();
  auto* body = flying->gameObject().getComponent<eng::RigidBody>();
  if (body) {
    body->setBodyType(eng::BodyType::Dynamic);
    body->setGravityScale(1);
  }
  co_await eng::wait::seconds(0.3f);
  if (!flyer) co_return;
  if (body) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    // The free fall is over: a kinematic body without gravity does not pull against the steering
    // below.
    body->setBodyType(eng::BodyType::Kinematic);
    body->setGravityScale(0);
  }
  float elapsed = 0;
  while (elapsed < 0.5f && flyer) {
    const core::BattleHud* hud = links_.Hud(world());
    eng::Transform& t = flyer->transform();
    const eng::Vec3 at = t.position();
    const eng::Vec3 target = hud ? hud->LootTargetWorldPosition(core::MONEY::SKULL) : at;
    // Covers a share of the distance left: 0.16 of it in a frame of 0.02 s. The cap at 1 prevents
    // an overshoot in frames longer than 0.125 s.
    const eng::Vec3 next = at + (target - at) * std::min(1.0f, 8 * time().deltaTime);
    if (body)
      body->teleport(next.xy());
    else
      t.setPosition(next);
    // The factor falls from 1 to 0 at 0.25 s, so the skull is upright for the second half of its
    // flight.
    t.setRotation(t.rotation() * (1 - std::min(1.0f, 4 * elapsed)));
    elapsed += time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  links_.Play("ui_looting_laning");
}

}  // namespace battle
