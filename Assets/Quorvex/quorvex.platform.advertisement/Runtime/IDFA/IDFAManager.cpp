#include "quorvex.platform.advertisement/Runtime/IDFA/IDFAManager.h"

namespace Quorvex {

void IDFAManager::ShowIDFA(Utils::Action<AuthorizationStatus> callback) {
  // Callers wait for this answer; never leaving them without one.
  callback(GetNowIDFAStatus());
}

IDFAManager::AuthorizationStatus IDFAManager::GetNowIDFAStatus() {
  return AppTrackingTransparency::TrackingAuthorizationStatus();
}

}  // namespace Quorvex
