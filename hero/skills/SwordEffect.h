#pragma once
// A sword wave: it cuts along the ground to the right for one second and hits, without a damage
// number, every minion, elite and boss it touches, once per contact, with the hero's skill
// damage. More bubbles add a second and a third wave from the same starting point, 0.3 s
// apart; those extra waves add none of their own. Its template carries a kinematic body with a
// trigger box, moved through the body so the physics reports what it passes.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/physics/ContactReceiver.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace eng {
class Animator;
}

namespace hero {

class SwordEffect final : public SkillEffectPrefab, public eng::ContactReceiver {
 public:
  eng::Handle<eng::Animator> ani;
  float moveDistance = 4;
  float moveSpeed = 3;
  std::string obj_2nd, obj_3rd;  // templates of the extra waves
  eng::Vec3 originPos{};

  // The caster flag is not kept: the wave hits with the hero's skill damage whoever cast it.
  void Initialize(bool castedAI) override;
  void StartMove();
  std::string MissingPart() const override;

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence Move();
  eng::Sequence ExtraWaves();
  void MoveTo(eng::Vec3 at);

  eng::SequenceHandle move_;
};

}  // namespace hero
