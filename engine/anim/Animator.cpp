/*
 * Each update alternates between trying transitions and moving state time forward, then writes the
 * sampled pose to the bound objects. A state is entered only through enter(), which sets its time,
 * rebinds the clip's tracks and raises generation_. Event operations run in the middle of an
 * advance and may call back into the animator, so the loops compare generation_ before and after
 * to notice a change of state. The first state is entered lazily by ready(), so parameters set
 * beforehand already count.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/ColorTarget.h"
#include "engine/anim/SpriteTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr float kEps = 1e-5f;                 // seconds of state time taken as the same moment
constexpr float kClipless = 1;                // a state without a clip lasts this long
constexpr int kMaxTransitionsPerUpdate = 64;  // a cycle of exit-time transitions cannot hang
constexpr long kMaxPasses = 1000;             // loops of a clip whose events one update fires
const std::string kNoState;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

Animator::Animator(const Animator& o)
    : Cloneable<Animator>(o), speed_(o.speed_), realTime_(o.realTime_) {
  setController(o.controller_);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Warnings are remembered per controller, so the same name can be reported again against the new
  // one.
  warned_.clear();
  restart();
}

void Animator::restart() {
  // values_ keeps the order of the controller's parameters; conditions and slot() address it by
  // that index.
  values_.clear();
  if (controller_)
    for (const auto& p : controller_->parameters())
      values_.push_back(p.defaultValue);
  // -1 means no state is entered yet. The next update or play enters the default state, and until
  // then the state queries answer empty, false or 0.
  state_ = -1;
  targets_.clear();
}

bool Animator::ready() {
  if (!controller_) return false;
  if (state_ < 0) enter(controller_->defaultState(), 0);
  return true;
}

void Animator::enter(int state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  // Raised even when a state re-enters itself, a change that comparing state_ would miss.
  ++generation_;
  bindTracks();
}

const AnimatorState& Animator::current() const {
  return controller_->states()[static_cast<std::size_t>(state_)];
}

float Animator::lengthOf(const AnimatorState& s) const {
  const AnimationClip* clip = controller_->clipOf(s);
  // The result is above zero even for an empty clip, because normalizedTime and nextExitPoint
  // divide by it.
  return clip ? std::max(clip->length, kEps) : kClipless;
}

// --- Parameters -----------------------------------------------------------------------------

void Animator::warnOnce(const std::string& what) const {
  if (warned_.insert(what).second)
    log::warning("\"{}\": {}", created() ? name() : std::string("animator"), what);
}

// All parameter setters and getters pass through here. Null means the call is ignored, and a
// getter then answers false or 0. The pointer is good until restart() rebuilds values_.
const int* Animator::slot(std::string_view paramName, ParameterType type) const {
  if (!controller_) return nullptr;
  const int i = controller_->parameterIndex(paramName);
  if (i < 0) {
    warnOnce("animator has no parameter \"" + std::string(paramName) + "\"");
    return nullptr;
  }
  if (controller_->parameters()[static_cast<std::size_t>(i)].type != type) {
    warnOnce("animator parameter \"" + std::string(paramName) + "\" is of another kind");
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(i)];
}

int* Animator::slot(std::string_view paramName, ParameterType type) {
  // Casting const away is allowed because this overload runs on a non-const animator, whose
  // values_ are writable.
  return const_cast<int*>(static_cast<const Animator&>(*this).slot(paramName, type));
}

void Animator::setTrigger(std::string_view n) {
  if (int* v = slot(n, ParameterType::Trigger)) *v = 1;
}
void Animator::resetTrigger(std::string_view n) {
  if (int* v = slot(n, ParameterType::Trigger)) *v = 0;
}
void Animator::setBool(std::string_view n, bool value) {
  if (int* v = slot(n, ParameterType::Bool)) *v = value ? 1 : 0;
}
bool Animator::getBool(std::string_view n) const {
  const int* v = slot(n, ParameterType::Bool);
  return v && *v != 0;
}
void Animator::setInteger(std::string_view n, int value) {
  if (int* v = slot(n, ParameterType::Int)) *v = value;
}
int Animator::getInteger(std::string_view n) const {
  const int* v = slot(n, ParameterType::Int);
  return v ? *v : 0;
}

// --- States ---------------------------------------------------------------------------------

void Animator::play(std::string_view stateName, float normalizedTime) {
  // ready() may enter the default state first, so a bad name on an animator that has not started
  // still leaves it there.
  if (!ready()) return;
  const int s = controller_->stateIndex(stateName);
  if (s < 0) {
    warnOnce("animator has no state \"" + std::string(stateName) + "\"");
    return;
  }
  // For example, 0.5 in a clip of 2 seconds enters at 1 second. Negative times count as 0, while
  // times above 1 are kept.
  enter(s, std::max(0.0f, normalizedTime) *
               lengthOf(controller_->states()[static_cast<std::size_t>(s)]));
}

bool Animator::isInState(std::string_view stateName) const {
  return controller_ && state_ >= 0 && current().name == stateName;
}

const std::string& Animator::currentStateName() const {
  return controller_ && state_ >= 0 ? current().name : kNoState;
}

float Animator::normalizedTime() const {
  return controller_ && state_ >= 0 ? time_ / lengthOf(current()) : 0;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list holds at once, which is how a transition with only an
  // exit time passes.
  for (const auto& c : t.conditions) {
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Greater:
        ok = v > c.value;
        break;
      case ConditionMode::Less:
        ok = v < c.value;
        break;
      case ConditionMode::Equals:
        ok = v == c.value;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

float Animator::nextExitPoint(const AnimatorTransition& t, bool& eligible) const {
  const AnimatorState& s = current();
  const float len = lengthOf(s);
  const float e = *t.exitTime;
  const AnimationClip* clip = controller_->clipOf(s);
  // With a length of 2 and an exit time of 0.25, the points are 0.5, 2.5, 4.5 and so on. At time
  // 4.2 the answer is 4.5 and not eligible; at 4.6 it is eligible and the next point is 4 + 2 +
  // 0.5 = 6.5.
  if (clip && clip->loop && e < 1) {  // once in every pass of the loop
    const float base = std::floor(time_ / len) * len;
    const float here = base + e * len;
    eligible = time_ >= here - kEps;
    return eligible ? base + len + e * len : here;
  }
  // Otherwise there is a single point, and once reached it stays eligible for as long as the state
  // lasts. An exit time of 1.5 on a looping clip of 2 seconds lands here too, at 3 seconds.
  // Infinity tells update there is no further stop.
  const float at = e * len;
  eligible = time_ >= at - kEps;
  return eligible ? std::numeric_limits<float>::infinity() : at;
}

bool Animator::tryTransition() {
  const AnimatorTransition* chosen = nullptr;
  for (const auto& t : controller_->anyStateTransitions()) {
    // Without this, an any-state transition whose condition stays true would keep restarting its
    // own target.
    if (t.target == state_ && !t.canTransitionToSelf) continue;
    if (conditionsHold(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    // Reached only when no any-state transition applies. Within either list the first match wins,
    // so the order in the data is the priority.
    for (const auto& t : current().transitions) {
      bool eligible = true;
      if (t.exitTime) nextExitPoint(t, eligible);
      if (eligible && conditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  // Bools and ints keep their values, so a condition on them may still hold in the new state.
  // Triggers tested only by other transitions stay set.
  for (const auto& c : chosen->conditions)
    if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
        ParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
  enter(chosen->target, 0);
  return true;
}

// --- Advancing ------------------------------------------------------------------------------

void Animator::update(float seconds) {
  if (!ready()) return;
  float remaining = std::max(0.0f, seconds) * speed_;
  // With no time to spend the pose is still written, so a state chosen by play() shows even at
  // speed 0.
  if (!(remaining > 0)) {
    applyPose();
    return;
  }
  bool justMoved = false;  // a transition was taken at this moment: wait for time to pass
  int transitions = 0;
  // Time is spent in slices that end at exit points, so a transition happens at its exact moment
  // and the rest goes to the next state. At state speed 2 and time 0.6, with 0.5 seconds left and
  // an exit point at 1.0, the target of 1.6 is cut to 1.0. That uses 0.4 / 2 = 0.2 seconds and
  // leaves 0.3.
  for (;;) {
    if (!justMoved && transitions < kMaxTransitionsPerUpdate && tryTransition()) {
      justMoved = true;
      ++transitions;
      continue;
    }
    const float sp = current().speed;
    // Transitions were tried just above, so a state whose speed is zero or less can still be left
    // when one applies.
    if (remaining <= 0 || !(sp > 0)) break;
    float target = time_ + remaining * sp;
    bool atExitPoint = false;
    for (const auto& t : current().transitions) {
      if (!t.exitTime) continue;
      bool eligible = false;
      const float next = nextExitPoint(t, eligible);
      // A stop must lie more than kEps ahead, or the loop could stand still. A point exactly at
      // the target needs no cut, since transitions are tried once more after the full advance.
      if (next > time_ + kEps && next < target) {
        target = next;
        atExitPoint = true;
      }
    }
    const float advanced = target - time_;
    const std::uint64_t generation = generation_;
    advanceTo(target);
    // An event operation may have switched the animator off or removed its controller; current()
    // and applyPose need one.
    if (!isActiveAndEnabled() || !controller_) return;
    // The time left over is dropped, and the pose below is that of the newly chosen state.
    if (generation != generation_) break;  // an event operation chose another state
    remaining = atExitPoint ? remaining - advanced / sp : 0;
    justMoved = false;
  }
  applyPose();
}

void Animator::advanceTo(float to) {
  const float from = time_;
  const bool fresh = fresh_;
  // Time is stored before events fire, so an operation that calls play() is not overwritten
  // afterwards, and one that reads normalizedTime() sees the end of this step.
  time_ = to;
  fresh_ = false;
  const AnimationClip* clip = controller_->clipOf(current());
  if (!clip || clip->events.empty()) return;
  const std::uint64_t generation = generation_;
  auto due = [&](float at) {
    // Both ends of the window are shifted by kEps, so consecutive steps meet without a gap or a
    // repeat: an event at 1.0 fires in the step that ends at 1.0 and not in the one that starts
    // there. A fresh state also includes its starting moment.
    return (fresh ? at >= from - kEps : at > from + kEps) && at <= to + kEps;
  };
  auto fireAll = [&](float passStart) {
    for (const AnimationEvent& e : clip->events) {
      if (!due(passStart + e.time)) continue;
      fire(e, *clip);
      if (generation != generation_ || !isActiveAndEnabled()) return false;
    }
    return true;
  };
  const float len = clip->length;
  // State time runs on past the end of a clip that does not loop, so each of its events fires at
  // most once per entry.
  if (!clip->loop || len <= kEps) {
    fireAll(0);
    return;
  }
  // With a length of 1, going from 0.9 to 2.1 visits passes 0 to 2: an event at 0.95 fires at 0.95
  // and 1.95, and one at 0 fires at 1 and 2.
  long first = static_cast<long>(std::floor(from / len));
  const long last = static_cast<long>(std::floor((to + kEps) / len));
  // After a very long step only the latest passes fire.
  if (last - first > kMaxPasses) first = last - kMaxPasses;
  for (long k = first; k <= last; ++k)
    if (!fireAll(static_cast<float>(k) * len)) return;
}

void Animator::fire(const AnimationEvent& e, const AnimationClip& clip) {
  // Receivers are collected before any operation runs, and each handle is resolved just before its
  // call, so a component that is gone by then is skipped and one added meanwhile does not get this
  // event.
  std::vector<Handle<Component>> receivers;
  for (AnimationEventReceiver* r : gameObject().getComponents<AnimationEventReceiver>())
    receivers.emplace_back(dynamic_cast<Component*>(r));
  bool handled = false;
  for (const auto& h : receivers)
    if (Component* c = h.get())
      handled = dynamic_cast<AnimationEventReceiver*>(c)->receiveAnimationEvent(e) || handled;
  if (!handled)
    log::debug("\"{}\": animation event \"{}\" of clip \"{}\" has no receiver", name(), e.name,
               clip.name);
}

// --- Pose -----------------------------------------------------------------------------------

void Animator::bindTracks() {
  targets_.clear();
  const AnimationClip* clip = controller_->clipOf(current());
  if (!clip) return;
  for (const AnimationTrack& t : clip->tracks) {
    GameObject* o = t.path.empty() ? &gameObject() : gameObject().find(t.path);
    if (!o) warnOnce("clip \"" + clip->name + "\" animates \"" + t.path + "\", which is missing");
    // A missing object still takes an entry, because applyPose pairs targets_ with the tracks by
    // index.
    targets_.emplace_back(o);
  }
}

void Animator::applyPose() {
  const AnimationClip* clip = controller_->clipOf(current());
  if (!clip) return;
  const float len = clip->length;
  // At time 5 a clip of length 2 is sampled at 1 when it loops, and at its end, 2, when it does
  // not.
  const float t = clip->loop && len > kEps ? std::fmod(time_, len) : std::min(time_, len);
  for (std::size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i) {
    GameObject* o = targets_[i].get();
    if (!o) continue;
    const AnimationTrack& track = clip->tracks[i];
    if (track.keys.empty()) continue;
    const TrackSample k = track.sample(t);
    Transform& tr = o->transform();
    switch (track.property) {
      case TrackProperty::Position: {
        const Vec3 p = tr.localPosition();
        // A key with two numbers leaves the object's own z alone.
        tr.setLocalPosition({k.value[0], k.value[1], k.count > 2 ? k.value[2] : p.z});
        break;
      }
      case TrackProperty::Scale: {
        const Vec3 s = tr.localScale();
        tr.setLocalScale({k.value[0], k.value[1], k.count > 2 ? k.value[2] : s.z});
        break;
      }
      case TrackProperty::Rotation:
        tr.setLocalRotation(k.value[0]);
        break;
      case TrackProperty::Color:
      case TrackProperty::Alpha:
        if (auto* c = o->getComponent<ColorTarget>()) {
          // Reading the colour first lets an alpha track change only the alpha; with a colour
          // track on the same object, the later track decides it.
          Color col = c->animatedColor();
          if (track.property == TrackProperty::Color) {
            col = {k.value[0], k.value[1], k.value[2], k.value[3]};
          } else {
            col.a = k.value[0];
          }
          c->setAnimatedColor(col);
        } else {
          warnOnce("clip \"" + clip->name + "\" colours \"" + o->name() +
                   "\", which has no colour");
        }
        break;
      case TrackProperty::Active:
        o->setActive(k.value[0] != 0);
        // The track may have switched off this animator's own object, in which case the remaining
        // tracks are not applied.
        if (!isActiveAndEnabled()) return;
        break;
      case TrackProperty::Sprite:
        if (auto* s = o->getComponent<SpriteTarget>()) {
          // The sprite pointer is set because tracks without keys were skipped above.
          s->setAnimatedSprite(*k.sprite);
        } else {
          warnOnce("clip \"" + clip->name + "\" swaps sprites of \"" + o->name() +
                   "\", which has none");
        }
        break;
    }
  }
}

// --- Lifecycle ------------------------------------------------------------------------------

void Animator::onEnable() {
  // The restart happens on enabling, so the old state stays readable while the object is off, and
  // parameters set in that time return to their defaults.
  if (restartPending_) {
    restartPending_ = false;
    restart();
  }
}

void Animator::onDisable() {
  // If the object is still active, only the component was disabled, and the state is kept for
  // resuming.
  if (!gameObject().activeInHierarchy()) restartPending_ = true;
}

void Animator::onUpdate() {
  update(realTime_ ? time().unscaledDeltaTime : time().deltaTime);
}

}  // namespace eng
