#pragma once
// Base of the SDK's tweens. A run is per-frame state: play() starts it, each frame adds the
// frame time (real time when ignoreTimeScale) and applies the eased progress; past the end the
// property takes its end value. A run cut by deactivation just stops.

#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Component.h"

namespace Quorvex::Tween {

class QuorvexTween : public eng::Component {
 public:
  eng::Easing animCurve = eng::ease::linear;
  float duration = 1;    // seconds; 0 or less ends a run at once
  float startDelay = 0;  // seconds of real time, waited only with ignoreTimeScale
  bool ignoreTimeScale = false;
  std::function<void()> onStart;
  std::function<void()> onEnd;

  bool isCoroutineStart() const { return running_; }
  float timeSinceStartTween() const { return elapsed_; }

  // Nothing while a run is in progress.
  void play();
  // Swaps the ends for one run (once) and plays.
  virtual void playReverse();
  virtual void resetToBegining() = 0;
  virtual void toEndFrame() = 0;

  // Adds this frame's time to the elapsed time and returns elapsed / duration.
  float getProgress();

 protected:
  virtual void onTweenStart() {}
  // Applies the eased progress (eased()).
  virtual void onTween() = 0;
  // The property takes its current "to" value.
  virtual void onTweenEnd() { toEndFrame(); }
  // Exchanges the subclass's from and to.
  virtual void swapEnds() = 0;

  float eased() const { return animCurve ? animCurve(progress_) : progress_; }
  bool swapped() const { return swapped_; }

  void onCreate() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void begin();
  void step();
  void finish();
  void undoSwap();

  bool running_ = false;
  bool waiting_ = false;
  bool swapped_ = false;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  float progress_ = 0;
  float configuredDelay_ = 0;
  std::uint64_t lastStepFrame_ = 0;  // a run started in this frame has had its step
};

}  // namespace Quorvex::Tween
