/*
 * Resolves colliders to fighters and applies the elites' area damage. Blast gathers its targets
 * through FighterOf, then hits them and shakes the camera. HoldStill and EliteKindOf each work on
 * the one fighter they are given, and nothing here keeps state between calls.
 */
#include "battle/EliteAttacks.h"

#include <algorithm>
#include <vector>

#include "battle/Named.h"
#include "battle/Named_Archer.h"
#include "battle/Named_Artillery.h"
#include "battle/Named_Charger.h"
#include "battle/Named_Sturner.h"
#include "core/Layers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "hero/CameraController.h"
#include "hero/CharacterController.h"
#include "hero/PlayerInterface.h"

namespace battle {

hero::CharacterController* FighterOf(const eng::Collider& collider) {
  auto* fighter = collider.gameObject().getComponentInParent<hero::CharacterController>();
  if (!fighter) return nullptr;
  // Enemies are controllers too, so the parent search can find one; comparing with the two current
  // fighters rejects it.
  if (fighter == hero::currentPlayer() || fighter == hero::currentOpponent()) return fighter;
  return nullptr;
}

hero::CharacterController* TargetFighter(bool onOpponentFloor) {
  if (onOpponentFloor) return hero::currentOpponent();
  return hero::currentPlayer();
}

int Blast(eng::World& world, eng::Vec2 at, float radius) {
  std::vector<hero::CharacterController*> hit;
  // A cast of length 0 tests the circle where it stands, so the direction {1, 0} has no effect.
  // Without a physics world nobody is hit, but the camera still shakes.
  if (eng::PhysicsWorld* physics = world.physics())
    for (const eng::RaycastHit& h :
         physics->circleCastAll(at, radius, {1, 0}, 0, eng::layers::mask(core::layers::player()))) {
      hero::CharacterController* fighter = h.collider ? FighterOf(*h.collider) : nullptr;
      if (!fighter || !fighter->IsLive()) continue;
      if (std::find(hit.begin(), hit.end(), fighter) != hit.end()) continue;
      hit.push_back(fighter);
    }
  // Hit after the search: a hit may move or kill a fighter.
  for (hero::CharacterController* fighter : hit) {
    fighter->HitDamage(hero::HIT::NORMAL, 1);
    fighter->Push(true, false, 1);
  }
  hero::ShakeBattleCamera(0.3f, 0.5f);
  return static_cast<int>(hit.size());
}

void HoldStill(hero::CharacterController& elite) {
  eng::RigidBody* body = elite.rb.get();
  if (!body || body->bodyType() != eng::BodyType::Dynamic) return;
  const eng::Vec2 v = body->velocity();
  // The vertical speed is kept, so a falling elite goes on falling.
  if (v.x != 0) body->setVelocity({0, v.y});
}

NAMED EliteKindOf(const hero::CharacterController& fighter) {
  // namedType is read through the concrete class, so an elite class not derived from one of these
  // reports NONE until it gets its own cast.
  if (const auto* n = dynamic_cast<const Named*>(&fighter)) return n->namedType;
  if (const auto* a = dynamic_cast<const Named_Archer*>(&fighter)) return a->namedType;
  if (const auto* a = dynamic_cast<const Named_Artillery*>(&fighter)) return a->namedType;
  if (const auto* c = dynamic_cast<const Named_Charger*>(&fighter)) return c->namedType;
  if (const auto* b = dynamic_cast<const Named_Sturner*>(&fighter)) return b->namedType;
  return NAMED::NONE;
}

}  // namespace battle
