/*
 * Gives all fighters their common start, pause and damage number and leaves the fighting to the
 * subclasses. Begin hooks the subclass's Initialize to both game-start events, and the message of
 * that name reaches the same method. Pause and Resume pass the velocity through beforeVelocity,
 * with isPause telling whether it is already saved.
 */
#include "hero/CharacterController.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/PrefKeys.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Format.h"
#include "hero/PlayerInterface.h"

namespace hero {

void CharacterController::Begin() {
  // The speed set by now becomes the goal of the walking ramp, so a subclass that changes
  // moveSpeed first changes the goal too.
  targetMoveSpeed = moveSpeed;
  subscribeToGameStart();
  desynchronizeAnimator();
}

void CharacterController::subscribeToGameStart() {
  core::GameManager* gm = core::GameManager::instance();
  if (!gm) return;
  gm->event_GameStart.add(*this, [this] { Initialize(); });
  gm->event_PvPGameStart.add(*this, [this] { Initialize(); });
}

void CharacterController::desynchronizeAnimator() {
  if (eng::Animator* a = animator.get()) a->update(random().range(0, 1));
}

void CharacterController::Pause() {
  // Only the first of nested pauses saves the velocity; the second would save zero.
  if (!isPause)
    if (eng::RigidBody* body = rb.get()) beforeVelocity = body->velocity();
  isPause = true;
  if (eng::Animator* a = animator.get()) a->setSpeed(0);
  if (eng::RigidBody* body = rb.get()) body->setVelocity({0, 0});
}

void CharacterController::Resume() {
  isPause = false;
  if (eng::Animator* a = animator.get()) a->setSpeed(1);
  // Without an earlier Pause this writes whatever beforeVelocity holds: zero at first, later the
  // velocity of the last pause.
  if (eng::RigidBody* body = rb.get()) body->setVelocity(beforeVelocity);
}

void CharacterController::onMessage(std::string_view message) {
  if (message == "Initialize") Initialize();
}

void CharacterController::ShowDamageText(float damage, bool isCritical) {
  // Only a stored setting can hide the number; with no preference store it is shown.
  if (eng::PrefStore* store = world().prefs())
    if (!core::Prefs(*store).get(core::keys::Show_Damage)) return;
  core::PoolManager* pools = core::PoolManager::instance();
  eng::Transform* number = pools ? pools->ActivateObject("DamageEffect", nullptr) : nullptr;
  if (!number) return;
  const eng::Transform& self = transform();
  const float up = random().range(1, 1.5f);
  const float right = random().range(-0.5f, 0.5f);
  // The number appears 1 to 1.5 units above the fighter and up to half a unit to either side, so
  // numbers of quick hits seldom cover each other.
  number->setPosition(self.position() + eng::Vec3(self.up() * up + self.right() * right));
  auto* text = number->gameObject().getComponentInChildren<eng::TextMesh>();
  if (!text) return;
  text->setSortingOrder(damageTextLayer);
  // The counter belongs to this fighter, so the drawing order holds among its own numbers only.
  if (++damageTextLayer >= kDamageTextLayerEnd) damageTextLayer = kFirstDamageTextLayer;
  // "{0:#,###}" writes nothing for 0: a hit below 1 (a dash blow without its talent) still
  // shows that it landed.
  std::string label = eng::format("{0:#,###}", std::floor(static_cast<double>(damage)));
  text->setText(label.empty() ? std::string(1, '0') : std::move(label));
  text->setColor(isCritical ? eng::Color(1, 165.0f / 255.0f, 0, 1) : eng::Color::white());
  text->setFontSize(isCritical ? kCriticalFontSize : kNormalFontSize);
}

PlayerInterface* currentPlayer() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<PlayerInterface*>(gm->playerController.get()) : nullptr;
}

CharacterController* currentOpponent() {
  core::GameManager* gm = core::GameManager::instance();
  return gm ? dynamic_cast<CharacterController*>(gm->aiController.get()) : nullptr;
}

}  // namespace hero
