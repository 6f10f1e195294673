/*
 * Swaps a fighter's intact body for loose pieces and throws them, then lets each piece return to
 * its saved pose. BreakApart makes the swap and passes the pieces to BurstRagdoll. RagdollPiece
 * must have run onCreate before "Initialize" reaches it, or it would go back to a zero pose.
 */
#include "battle/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace battle {

void BurstRagdoll(eng::Random& random, const std::vector<eng::Handle<eng::RigidBody>>& pieces,
                  float k) {
  for (const eng::Handle<eng::RigidBody>& h : pieces) {
    eng::RigidBody* piece = h.get();
    if (!piece) continue;
    const float f1 = random.range(-0.5f, 1);
    // f2 scales both axes: with k = 1, f1 = -0.5 and f2 = 200 the force is (-100, 300).
    const float f2 = random.range(150, 450);
    piece->addForce({f1 * f2 * k, 1.5f * f2 * k});
    piece->addTorque(random.range(10, 50) * k);
  }
}

void BreakApart(eng::GameObject& fighter, eng::RigidBody* body, eng::GameObject* ragdoll,
                const std::vector<eng::Handle<eng::RigidBody>>& pieces, float k,
                eng::Random& random) {
  if (auto* collider = fighter.getComponent<eng::Collider>()) collider->setEnabled(false);
  if (body) body->setGravityScale(0);
  if (eng::GameObject* intact = fighter.child(0)) intact->setActive(false);
  if (ragdoll) ragdoll->setActive(true);
  BurstRagdoll(random, pieces, k);
}

void RagdollPiece::onCreate() {
  localPosition_ = transform().localPosition();
  localRotation_ = transform().localRotation();
}

void RagdollPiece::onMessage(std::string_view message) {
  if (message != "Initialize") return;
  transform().setLocalPosition(localPosition_);
  transform().setLocalRotation(localRotation_);
  if (auto* body = gameObject().getComponent<eng::RigidBody>()) {
    // Speed left from the last burst would carry the piece off again.
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

}  // namespace battle
