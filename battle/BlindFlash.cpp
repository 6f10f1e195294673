/*
 * Drives the alpha of the overlay on the same object from a clock that restarts at each enable.
 */
#include "battle/BlindFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/FullScreenOverlay.h"

namespace battle {

void BlindFlash::onEnable() {
  t_ = 0;
  Apply();
}

void BlindFlash::onUpdate() {
  t_ += time().deltaTime;
  Apply();
}

void BlindFlash::Apply() {
  if (auto* overlay = gameObject().getComponent<eng::FullScreenOverlay>()) {
    const float k = eng::clamp01(t_ / kFadeSeconds);
    // Alpha runs from 1 to kTint: at 0.15 s k is 0.5 and alpha is 0.575.
    overlay->setColor({1, 1, 1, 1 + (kTint - 1) * k});
  }
}

}  // namespace battle
