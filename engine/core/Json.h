#pragma once
// The JSON value type of the project: reading and writing JSON goes through this alias.
#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::json;
}
