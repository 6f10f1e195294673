#pragma once
// How a consent-popup flow ended, as its callback hears it.

#include <functional>

namespace Quorvex {

enum class PermissionState {
  PermissionSuccessed = 0,     // the player answered
  PermissionJsonNotFound = 1,  // the document has no clauses for this region
  PermissionLoadError = 2,     // the document could not be read
  PermissionEnded = 3,         // answers were stored already (or the game was opened before)
};

using PermissionCallback = std::function<void(PermissionState)>;

}  // namespace Quorvex
