#pragma once
// A state machine definition, shared by every animator that plays it. Loaded from JSON under
// data/anim/ ("anim/door" is data/anim/door.json):
//
//   { "parameters": [ {"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
//                     {"name": "Combo", "type": "int", "default": 0} ],
//     "defaultState": "idle",
//     "states": [ {"name": "idle", "clip": "idle", "transitions": [
//                   {"to": "attack", "conditions": [{"param": "Attack"}]} ]},
//                 {"name": "attack", "clip": "attack", "speed": 1.5,
//                  "transitions": [ {"to": "idle", "exitTime": 1} ]} ],
//     "anyState": [ {"to": "hit", "conditions": [{"param": "Hit"}]} ],
//     "clips": [ {"name": "idle", "length": 1, "loop": true,
//                 "tracks": [ {"path": "Body", "property": "position",
//                              "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0,
//                              0.1]}]} ],
//                 "events": [ {"time": 0.3, "name": "Attack"}, {"time": 0.5, "name":
//                 "SetMoveSpeed", "float": 2} ]} ] }
//
// Condition modes: "if" (trigger set, bool true; the default), "ifNot", and for ints "greater",
// "less", "equals", "notEqual" against "value". Track properties: "position", "rotation",
// "scale", "color", "alpha", "active", "sprite"; "interpolation": "step" holds values.
// A transition needs conditions, an exit time (normalised state time), or both. A state
// without a clip lasts one second.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace eng {

enum class ParameterType { Trigger, Bool, Int };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  int defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = 0;  // index into parameters()
  ConditionMode mode = ConditionMode::If;
  int value = 0;
};

struct AnimatorTransition {
  int target = 0;  // index into states()
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips(), -1 for none
  float speed = 1;
  std::vector<AnimatorTransition> transitions;  // tried in this order
};

class AnimatorController {
 public:
  // nullptr (with a warning) when the file is missing or malformed.
  static std::shared_ptr<const AnimatorController> load(std::string_view name);
  static std::shared_ptr<const AnimatorController> fromJson(const Json& json,
                                                            std::string_view source);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  // Tried before the current state's own transitions.
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  int defaultState() const { return defaultState_; }
  // -1 when absent.
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  // The clip of a state, or nullptr.
  const AnimationClip* clipOf(const AnimatorState& s) const {
    return s.clip >= 0 ? &clips_[static_cast<std::size_t>(s.clip)] : nullptr;
  }

 private:
  friend class ControllerParser;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  std::vector<AnimationClip> clips_;
  int defaultState_ = 0;
};

}  // namespace eng
