#pragma once
// Demonstration of the tracking-permission request: asks, then logs the answer.

#include "engine/core/Component.h"
#include "quorvex.platform.advertisement/Runtime/IDFA/IDFAManager.h"

namespace Quorvex {

class IDFATestCode : public eng::Cloneable<IDFATestCode> {
 public:
  void OnButton();
  void OnAuthorizationRequestDone(AppTrackingTransparency::AuthorizationStatus status);
};

}  // namespace Quorvex
