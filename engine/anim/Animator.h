#pragma once
// Plays a state machine (AnimatorController) on its object, once per frame in the update phase,
// on scaled time (or real time for UI animators). Clips animate the object and its descendants
// by path; clip events call operations of the AnimationEventReceiver components on the
// animator's object while the animator advances. Several animators may share one object tree,
// each with its own object (a rider on its mount).
//
// Time: update(seconds) advances by seconds x speed x the state's speed. Transitions are tried
// while the animator advances (speed 0 freezes it: no time, no events, no transitions), at most
// once per moment of state time, any-state transitions first. A trigger stays set until a
// transition that tests it is taken. Switching the object off and on restarts the animator in
// its default state with default parameters; disabling only the component pauses it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class GameObject;

class Animator : public Cloneable<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // The controller, speed and time base; the copy starts in the default state.
  Animator(const Animator& o);

  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Unknown names and wrong kinds log a warning once per name and are ignored.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  // UI animators run on real time, so they play while the game is paused.
  bool realTime() const { return realTime_; }
  void setRealTime(bool realTime) { realTime_ = realTime; }

  // Advances now by `seconds` (times the speeds), as a frame would.
  void update(float seconds);
  // Jumps to a state at a normalised time; its pose shows at the next update.
  void play(std::string_view state, float normalizedTime = 0);
  bool isInState(std::string_view state) const;
  // Empty before the animator has a controller.
  const std::string& currentStateName() const;
  // Time in the current state over its length (grows past 1 for a clip that has ended).
  float normalizedTime() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  bool ready();
  void restart();
  void enter(int state, float time);
  const AnimatorState& current() const;
  float lengthOf(const AnimatorState& s) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool tryTransition();
  // Absolute state time of the next exit point of `t` after now; `eligible` tells whether the
  // exit time has been reached in the current pass.
  float nextExitPoint(const AnimatorTransition& t, bool& eligible) const;
  void advanceTo(float stateTime);
  void fire(const AnimationEvent& e, const AnimationClip& clip);
  void bindTracks();
  void applyPose();
  int* slot(std::string_view name, ParameterType type);
  const int* slot(std::string_view name, ParameterType type) const;
  void warnOnce(const std::string& what) const;

  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1;
  bool realTime_ = false;
  // Runtime.
  std::vector<int> values_;
  int state_ = -1;
  float time_ = 0;
  bool fresh_ = true;  // events exactly at the entry time have not fired yet
  std::uint64_t generation_ = 0;
  bool restartPending_ = false;
  std::vector<Handle<GameObject>> targets_;  // per track of the current clip
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
