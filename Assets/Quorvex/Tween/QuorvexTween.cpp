/*
 * Drives a run from play() to finish(). play() either arms the real-time delay or calls begin(),
 * which takes the first step at once; onUpdate() then counts the delay down or steps, skipping a
 * frame that lastStepFrame_ marks as done. Subclasses change the property through the hooks.
 */
#include "Tween/QuorvexTween.h"

#include "engine/core/Time.h"

namespace Quorvex::Tween {

void QuorvexTween::onCreate() {
  configuredDelay_ = startDelay;
}

void QuorvexTween::play() {
  if (running_) return;
  running_ = true;
  elapsed_ = 0;
  progress_ = 0;
  if (ignoreTimeScale && startDelay > 0) {
    waiting_ = true;
    delayLeft_ = startDelay;
    return;
  }
  begin();
}

void QuorvexTween::playReverse() {
  if (!swapped_) {
    swapEnds();
    swapped_ = true;
  }
  play();
}

void QuorvexTween::begin() {
  waiting_ = false;
  onTweenStart();
  if (onStart) onStart();
  // A callback may have ended the run by disabling the object.
  if (running_) step();  // the first frame of a run counts, as the rest do
}

float QuorvexTween::getProgress() {
  const eng::Time& t = time();
  elapsed_ += ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
  return elapsed_ / duration;
}

void QuorvexTween::step() {
  if (duration <= 0) {  // no length: the end value at once, never a division by zero
    progress_ = 1;
    finish();
    return;
  }
  lastStepFrame_ = time().frameCount;
  progress_ = getProgress();
  // Exactly 1 still goes through onTween(): with duration 1 and 0.5 s frames the steps give 0.5,
  // 1, then 1.5, which finishes.
  if (progress_ > 1) {
    progress_ = 1;
    finish();
    return;
  }
  onTween();
}

void QuorvexTween::finish() {
  onTweenEnd();
  undoSwap();
  // Drops a startDelay set after creation once the run ends.
  startDelay = configuredDelay_;
  running_ = false;
  // Called last, with running_ already false, so the callback can start a new run.
  if (onEnd) onEnd();
}

void QuorvexTween::undoSwap() {
  if (!swapped_) return;
  swapEnds();
  swapped_ = false;
}

void QuorvexTween::onUpdate() {
  if (!running_ || lastStepFrame_ == time().frameCount) return;
  if (waiting_) {
    lastStepFrame_ = time().frameCount;
    delayLeft_ -= time().unscaledDeltaTime;
    if (delayLeft_ <= 0) begin();
    return;
  }
  step();
}

void QuorvexTween::onDisable() {
  if (!running_) return;
  running_ = false;
  waiting_ = false;
  undoSwap();
  startDelay = configuredDelay_;
}

}  // namespace Quorvex::Tween
