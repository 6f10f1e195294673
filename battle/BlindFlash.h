#pragma once
// The tower's white blind as a flash: each time its object is shown, the overlay on it starts
// white and fades within 0.3 s to a faint tint, which stays until the object is hidden.

#include "engine/core/Component.h"

namespace battle {

class BlindFlash final : public eng::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kTint = 0.15f;  // the alpha that stays

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void Apply();
  float t_ = 0;
};

}  // namespace battle
