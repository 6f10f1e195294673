/*
 * A button press asks IDFAManager for the tracking permission, and the answer comes back to the
 * same component, which logs it.
 */
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFATestCode.h"

#include "engine/core/Log.h"

namespace Quorvex {

void IDFATestCode::OnButton() {
  IDFAManager::ShowIDFA(Utils::Action<AppTrackingTransparency::AuthorizationStatus>::Bind<
                        &IDFATestCode::OnAuthorizationRequestDone>(*this));
}

void IDFATestCode::OnAuthorizationRequestDone(AppTrackingTransparency::AuthorizationStatus status) {
  eng::log::info("AuthorizationStatus: {}", AppTrackingTransparency::StatusName(status));
  // The lookup logs its own "not supported" line before this one is written.
  eng::log::info("IDFA: {}", AppTrackingTransparency::IdentifierForAdvertising().value_or(""));
}

}  // namespace Quorvex
