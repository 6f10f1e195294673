#pragma once
// The game's own pre-prompt in front of the tracking-permission request. This platform has no
// request, so the pre-prompt never shows.

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFAManager.h"

namespace Quorvex {

class IDFA_Popup : public eng::Cloneable<IDFA_Popup> {
 public:
  using AuthorizationStatus = AppTrackingTransparency::AuthorizationStatus;

  // Whether a pre-prompt is being shown (the caller stops when it is).
  bool OnActivePopup(int index);
  bool NeedConsent() const { return false; }
  void OnClose();
  void OnAllow();
  void EndedNativePopup(AuthorizationStatus status);

  bool nativePopup = true;
  // Opens an address of the platform ("app-settings:"); unset where the platform has none.
  std::function<void(std::string_view)> openUrl;
};

}  // namespace Quorvex
