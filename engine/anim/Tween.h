#pragma once
// Code-driven moves of one object over a duration:
//
//   eng::tween::localPosition(icon, {0, 2, 0}, 0.5f,
//                             eng::TweenOptions().withEasing(eng::ease::outQuad).whenDone([&] {
//                               icon.setActive(false);
//                             }));
//
// A tween starts from the value its property has when its delay ends, and runs in scaled time
// (frozen at time scale 0) or, with realTime, in real time; the delay runs in the same time
// base. A duration of 0 or less jumps to the end when the delay ends (at once without a delay).
// A tween belongs to its object: switching the object off or destroying it stops the tween.
// Stopping leaves the value where it is and skips the completion callback.

#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace eng {

class GameObject;

struct TweenOptions {
  Easing easing = ease::linear;
  bool realTime = false;
  float delay = 0;
  std::function<void()> onComplete;

  TweenOptions& withEasing(Easing e) {
    easing = std::move(e);
    return *this;
  }
  TweenOptions& inRealTime(bool real = true) {
    realTime = real;
    return *this;
  }
  TweenOptions& withDelay(float seconds) {
    delay = seconds;
    return *this;
  }
  TweenOptions& whenDone(std::function<void()> fn) {
    onComplete = std::move(fn);
    return *this;
  }
};

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Handle<Component> owner, SequenceHandle run) : owner_(owner), run_(run) {}
  bool running() const;
  // Safe on a finished or empty handle.
  void stop();

 private:
  Handle<Component> owner_;
  SequenceHandle run_;
};

namespace tween {
TweenHandle localPosition(GameObject& target, Vec3 to, float duration, TweenOptions options = {});
TweenHandle localScale(GameObject& target, Vec3 to, float duration, TweenOptions options = {});
// Local rotation in degrees, the short or the long way as the numbers say.
TweenHandle localRotation(GameObject& target, float to, float duration, TweenOptions options = {});
// The colour of the object's ColorTarget component; an empty handle (and a warning) without one.
TweenHandle color(GameObject& target, Color to, float duration, TweenOptions options = {});
}  // namespace tween

}  // namespace eng
