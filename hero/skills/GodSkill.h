#pragma once
// The god weapon's skill (the hero's only): for eight seconds a strike falls every `delay`
// seconds at a random x ahead of the hero and hits what stands within 1 of it one second later.
// It ends at once when the hero dies or the floor's battle ends; strikes still falling then
// deal nothing. Ending is idempotent: both reasons may come in one frame.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "hero/skills/SkillEffectPrefab.h"

namespace hero {

class GodSkill final : public SkillEffectPrefab {
 public:
  static constexpr float kSeconds = 8;
  float delay = 1;
  std::vector<std::string> arrPref;  // strike visuals

  void Initialize(bool castedAI) override;
  void DestroyNow();
  void Attack();
  std::string MissingPart() const override;

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  eng::Sequence StrikeHit(eng::Vec2 at);
  void Unsubscribe();

  bool running_ = false;
  bool ended_ = false;
  bool firstFrame_ = true;
  float t_ = 0, total_ = 0;
  eng::EventToken endBattle_;
};

}  // namespace hero
