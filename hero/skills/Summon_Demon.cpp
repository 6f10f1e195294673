/*
 * Moves the demon by a sequence in two phases, a short run-in and a long sweep, while trigger
 * contacts do the killing independently. onStart must place it before starting Run, which takes
 * its height from that position.
 */
#include "hero/skills/Summon_Demon.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "hero/CameraController.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"

namespace hero {

void Summon_Demon::onStart() {
  eng::Vec3 at = transform().position();
  // Only the hero's height and depth are used; x is fixed at -2.5. Without a hero the demon keeps
  // its own height.
  if (const PlayerInterface* hero = currentPlayer()) at = hero->transform().position();
  const eng::Vec3 start{-2.5f, at.y, at.z};
  if (auto* body = gameObject().getComponent<eng::RigidBody>()) body->teleport(start.xy());
  transform().setPosition(start);
  startSequence(Run());
}

void Summon_Demon::MoveTo(eng::Vec3 at) {
  if (auto* body = gameObject().getComponent<eng::RigidBody>())
    body->movePosition(at.xy());
  else
    transform().setPosition(at);
}

eng::Sequence Summon_Demon::Run() {
  // t counts from the start and is never reset: the sweep ends at 5 s whatever its position.
  float t = 0;
  const eng::Vec3 from = transform().position();
  eng::Vec3 target{1.4f, from.y, from.z};
  if (core::SoundManager* s = core::SoundManager::instance()) s->Play("summon_demon");
  while (t < 0.5f) {
    const eng::Vec3 at = transform().position();
    // Covers a growing share of the remaining gap each frame: none at t = 0, half at t = 0.25.
    MoveTo(at + (target - at) * eng::clamp01(2 * t));
    t += time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  target = {40, from.y, from.z};
  if (core::GameManager* gm = core::GameManager::instance())
    if (auto* camera = dynamic_cast<CameraController*>(gm->cameraController.get()))
      camera->Shake(0.2f, 2.5f);
  while (t < 5) {
    const eng::Vec3 at = transform().position();
    // The target lies far off to pull the demon along. At t = 0.5 the share is 0.02, about 0.77
    // units a frame from x 1.4.
    MoveTo(at + (target - at) * eng::clamp01(t / 25));
    t += time().deltaTime;
    co_await eng::wait::nextFrame();
  }
  world().destroy(gameObject());
}

void Summon_Demon::onTriggerEnter(eng::Collider& other) {
  if (other.tag() != "Monster" && other.tag() != "Named") return;
  // Damage equal to the current HP, so it suits any health.
  if (auto* fighter = other.gameObject().getComponentInParent<CharacterController>())
    fighter->HitDamage(HIT::MISS, fighter->currentHP());
}

}  // namespace hero
