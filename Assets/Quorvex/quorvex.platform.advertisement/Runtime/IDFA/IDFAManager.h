#pragma once
// Entry to the tracking-permission request for the game's pre-prompt.

#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/AppTrackingTransparency.h"

namespace Quorvex {

class IDFAManager {
 public:
  using AuthorizationStatus = AppTrackingTransparency::AuthorizationStatus;
  IDFAManager() = delete;

  // Asks for the permission; `callback` gets the answer. Without a platform request it is
  // called at once with the status of this moment.
  static void ShowIDFA(Utils::Action<AuthorizationStatus> callback);
  static AuthorizationStatus GetNowIDFAStatus();
};

}  // namespace Quorvex
