/*
 * Runs each tween as a coroutine that writes an interpolated value once per frame until its
 * duration is used up. The public functions wrap a property in a getter and a setter and pass them
 * to start(), which puts the run on a TweenRunner component of the target. The returned handle
 * pairs that runner with the sequence, so it can be asked about or stopped later.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/ColorTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Owns the tweens of its object as sequences, so they stop with the object.
class TweenRunner final : public Cloneable<TweenRunner> {};

// Everything but the clock is taken by value, because the coroutine goes on after the call that
// started it has returned.
template <typename T>
Sequence run(const Time* time, std::function<T()> get, std::function<void(T)> set, T to,
             float duration, TweenOptions o) {
  if (o.delay > 0) co_await (o.realTime ? wait::realSeconds(o.delay) : wait::seconds(o.delay));
  // Read after the delay, so changes made to the property meanwhile become part of the starting
  // point.
  const T from = get();
  if (duration > 0) {
    // An empty easing falls back to linear, since calling an empty std::function throws.
    const Easing ease = o.easing ? o.easing : Easing(ease::linear);
    for (float elapsed = 0; elapsed < duration;) {
      co_await wait::nextFrame();
      // Progress is capped at 1 for the last frame: with a duration of 0.5 and frames of 0.2,
      // elapsed runs 0.2, 0.4, 0.6 and progress 0.4, 0.8, 1.
      elapsed += o.realTime ? time->unscaledDeltaTime : time->deltaTime;
      set(lerp(from, to, ease(std::min(1.0f, elapsed / duration))));
    }
  }
  set(to);
  // Called after the final value is set, so the callback sees the property at its end value.
  if (o.onComplete) o.onComplete();
}

template <typename T>
TweenHandle start(GameObject& target, std::function<T()> get, std::function<void(T)> set, T to,
                  float duration, TweenOptions options) {
  // One runner serves all tweens of an object; it is added with the first one.
  TweenRunner* runner = target.getComponent<TweenRunner>();
  if (!runner) runner = &target.addComponent<TweenRunner>();
  const Time* time = &runner->time();
  SequenceHandle h = runner->startSequence(
      run<T>(time, std::move(get), std::move(set), to, duration, std::move(options)));
  return {runner, h};
}

}  // namespace

// False for an empty handle and once the owning component is gone.
bool TweenHandle::running() const {
  const Component* c = owner_.get();
  return c && c->isRunning(run_);
}

void TweenHandle::stop() {
  if (Component* c = owner_.get()) c->stopSequence(run_);
  run_.reset();
}

namespace tween {

namespace {

// A tween of one of the transform's local values, read and written through its accessors.
template <typename T>
TweenHandle transformTween(GameObject& target, T (Transform::*get)() const,
                           void (Transform::*set)(T), T to, float duration, TweenOptions options) {
  Transform* t = &target.transform();
  return start<T>(
      target, [t, get] { return (t->*get)(); }, [t, set](T v) { (t->*set)(v); }, to, duration,
      std::move(options));
}

}  // namespace

TweenHandle localPosition(GameObject& target, Vec3 to, float duration, TweenOptions options) {
  return transformTween(target, &Transform::localPosition, &Transform::setLocalPosition, to,
                        duration, std::move(options));
}

TweenHandle localScale(GameObject& target, Vec3 to, float duration, TweenOptions options) {
  return transformTween(target, &Transform::localScale, &Transform::setLocalScale, to, duration,
                        std::move(options));
}

TweenHandle localRotation(GameObject& target, float to, float duration, TweenOptions options) {
  return transformTween(target, &Transform::localRotation, &Transform::setLocalRotation, to,
                        duration, std::move(options));
}

TweenHandle color(GameObject& target, Color to, float duration, TweenOptions options) {
  ColorTarget* c = target.getComponent<ColorTarget>();
  if (!c) {
    log::warning("\"{}\": a colour tween needs a component with a colour", target.name());
    return {};
  }
  // The coloured component may go before its object does.
  const Handle<Component> h(dynamic_cast<Component*>(c));
  auto colored = [h] { return dynamic_cast<ColorTarget*>(h.get()); };
  return start<Color>(
      target,
      [colored] {
        const ColorTarget* t = colored();
        return t ? t->animatedColor() : Color{};
      },
      [colored](Color v) {
        if (ColorTarget* t = colored()) t->setAnimatedColor(v);
      },
      to, duration, std::move(options));
}

}  // namespace tween
}  // namespace eng
