#pragma once
// The broken body of a dead enemy or chest: pieces thrown apart at death, put back together
// when the enemy is reused.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

namespace eng {
class GameObject;
class Random;
}  // namespace eng

namespace battle {

// Gives every piece a force (f1 * f2 * k, 1.5 * f2 * k) and a torque in [10, 50] * k, with f1
// uniform in [-0.5, 1] and f2 in [150, 450].
void BurstRagdoll(eng::Random& random, const std::vector<eng::Handle<eng::RigidBody>>& pieces,
                  float k);

// The moment a body breaks: the fighter's collider off and its gravity gone (it stays where it
// fell), the intact body (its first child) hidden, the ragdoll shown and its pieces burst.
void BreakApart(eng::GameObject& fighter, eng::RigidBody* body, eng::GameObject* ragdoll,
                const std::vector<eng::Handle<eng::RigidBody>>& pieces, float k,
                eng::Random& random);

// On a ragdoll piece: remembers where the piece sits in the intact body and goes back there,
// at rest, on "Initialize" (which the enemy sends its ragdoll when it is set up again).
class RagdollPiece : public eng::Component {
 public:
  void onMessage(std::string_view message) override;

 protected:
  void onCreate() override;

 private:
  eng::Vec3 localPosition_{};
  float localRotation_ = 0;
};

}  // namespace battle
