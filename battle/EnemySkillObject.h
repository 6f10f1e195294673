#pragma once
// An enemy attack's hit-box, put on a part of an enemy template: a trigger contact with a
// collider tagged "Player" hits that object's hero once per contact, a normal hit of 1.

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver.h"

namespace battle {

class EnemySkillObject : public eng::Cloneable<EnemySkillObject>, public eng::ContactReceiver {
 public:
  static constexpr float kDamage = 1;

  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace battle
