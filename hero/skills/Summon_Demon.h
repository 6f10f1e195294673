#pragma once
// The demon a talent summons at a floor's start: it runs in from the left, then sweeps the floor
// to the right and kills every minion and elite it touches (no damage number), never a boss or
// a chest; it is gone 5 seconds after it appeared. Its template carries a kinematic body with a
// trigger box, moved through the body so the physics reports what it passes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ContactReceiver.h"

namespace hero {

class Summon_Demon final : public eng::Component, public eng::ContactReceiver {
 protected:
  void onStart() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence Run();
  void MoveTo(eng::Vec3 at);
};

}  // namespace hero
