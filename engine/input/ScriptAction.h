#pragma once
// One parsed line of an input script (see ScriptedInput.h for the verbs).

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace eng {

// What `expect NAME ...` asks of an object.
enum class ScriptState { Active, Inactive, Interactable, Locked, Text };

struct ScriptAction {
  enum class Kind {
    Tap,
    Press,
    Move,
    Release,
    TapObject,
    PressObject,
    Back,
    Key,
    Text,
    WaitFor,
    ExpectObject,
    ExpectPref,
    Screenshot
  };
  double at = -1;  // seconds from the start, or from the end of the last wait-for
  Kind kind = Kind::Tap;
  Vec2 point;
  std::string text;   // object name, typed text, pref key or screenshot path
  std::string value;  // expected text or pref value
  Key key = Key::Escape;
  ScriptState state = ScriptState::Active;
  double timeout = 10;  // wait-for
  int line = 0;         // in the script, for messages (0: added by code)
};

}  // namespace eng
