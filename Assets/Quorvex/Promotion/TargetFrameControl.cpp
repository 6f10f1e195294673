/*
 * Swaps the engine's target frame rate as the promotion's status event arrives. The event handler
 * saves and lowers the rate or sets a deadline, onUpdate watches that deadline, and
 * returnFrameRate puts the saved rate back. They share lowered_ and restoreAt_, where a negative
 * restoreAt_ means no restore is pending.
 */
#include "Promotion/TargetFrameControl.h"

#include "Promotion/CrossPromotion.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void TargetFrameControl::onCreate() {
  CrossPromotion* cp = crossPromotion ? crossPromotion.get() : CrossPromotion::instance;
  if (!cp) {
    Logger::error("CrossPromotion Null Reference");
    return;
  }
  crossPromotion = cp;
  token_ = cp->onStateChange.add(*this, [this](CrossPromotion::Status s) {
    eng::Time& t = world().time();
    switch (s) {
      case CrossPromotion::Status::SHOW:
        // A second SHOW while still lowered must not save again, or 30 would be stored as the
        // game's own rate.
        if (!lowered_) gameTargetFrame = t.targetFrameRate;
        lowered_ = true;
        // Cancels a restore still pending from an earlier HIDE; otherwise onUpdate would raise the
        // rate under the new popup.
        restoreAt_ = -1;
        t.targetFrameRate = Config::VALUE_TARGET_FRAME_RATE;
        break;
      case CrossPromotion::Status::HIDE:
        // A HIDE at 10.0 s sets the deadline to 12.0 s, even if the game's scaled time stands
        // still.
        if (lowered_) restoreAt_ = t.unscaledTime + RESTORE_DELAY_SEC;
        break;
      case CrossPromotion::Status::DESTROY:
        returnFrameRate();
        break;
      default:
        break;
    }
  });
}

void TargetFrameControl::onUpdate() {
  if (restoreAt_ >= 0 && time().unscaledTime >= restoreAt_) returnFrameRate();
}

void TargetFrameControl::returnFrameRate() {
  restoreAt_ = -1;
  if (!lowered_) return;
  lowered_ = false;
  world().time().targetFrameRate = gameTargetFrame;
}

void TargetFrameControl::onDestroy() {
  if (CrossPromotion* cp = crossPromotion.get()) cp->onStateChange.remove(token_);
}

}  // namespace Quorvex
