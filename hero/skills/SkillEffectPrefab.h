#pragma once
// The base of every weapon-skill effect object: the cast hands it its strength (bubbles spent),
// its damage factor, active time and reach, and tells it who cast it. An effect whose own
// sequence starts when it is created waits first (its delay, or one frame) and reads these
// values only after that wait: the cast sets them right after creating it.

#include <string>

#include "engine/core/Component.h"

namespace hero {

class SkillEffectPrefab : public eng::Component {
 public:
  int bubbleCount = 1;
  float damageFactor = 0;
  float destroyTime = 0;
  float range = 0;
  bool isCastedAI = false;  // the PvP opponent cast it

  virtual void Initialize(bool castedAI) { isCastedAI = castedAI; }
  // The first part this effect's template lacks for its class (a field name, with the missing
  // template where one is named), or empty when it has them all; read at load.
  virtual std::string MissingPart() const { return {}; }
  void SetDamageFactor(float factor) { damageFactor = factor; }
  void SetBubbleCount(int count) { bubbleCount = count; }
};

}  // namespace hero
