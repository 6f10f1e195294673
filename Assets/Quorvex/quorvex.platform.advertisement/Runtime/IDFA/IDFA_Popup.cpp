/*
 * Handles the buttons of the pre-prompt: either one starts the tracking request when nativePopup
 * is set, then deactivates the object.
 */
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFA_Popup.h"

#include "engine/core/GameObject.h"

namespace Quorvex {

bool IDFA_Popup::OnActivePopup(int index) {
  (void)index;
  return false;
}

void IDFA_Popup::OnClose() {
  if (nativePopup)
    IDFAManager::ShowIDFA(
        Utils::Action<AuthorizationStatus>::Bind<&IDFA_Popup::EndedNativePopup>(*this));
  gameObject().setActive(false);
}

// Differs from OnClose only without nativePopup: it then opens the settings, provided openUrl is
// set.
void IDFA_Popup::OnAllow() {
  if (nativePopup)
    IDFAManager::ShowIDFA(
        Utils::Action<AuthorizationStatus>::Bind<&IDFA_Popup::EndedNativePopup>(*this));
  else if (openUrl)
    openUrl("app-settings:");
  gameObject().setActive(false);
}

void IDFA_Popup::EndedNativePopup(AuthorizationStatus status) {
  (void)status;
}

}  // namespace Quorvex
