#pragma once
// Reads the lines of an input script into actions. A bad line fails the whole script with a
// message naming it; nothing of such a script is returned.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptAction.h"

namespace eng {

// The actions in the order of their lines; false with `error` ("line N: why (text)").
bool parseScript(std::string_view script, std::vector<ScriptAction>& out, std::string& error);

}  // namespace eng
