#pragma once
// Small components of the pooled effects: a particle burst that replays whenever its object is
// lent, and a damage number that rises and fades while it is out.

#include "engine/core/Component.h"

namespace battle {

class BurstOnEnable : public eng::Component {
 protected:
  void onEnable() override;
};

class RisingNumber : public eng::Component {
 public:
  float rise = 0.6f;   // units over the life time
  float lifeTime = 1;  // seconds until fully faded

 protected:
  void onEnable() override { elapsed_ = 0; }
  void onUpdate() override;

 private:
  float elapsed_ = 0;
};

}  // namespace battle
