#pragma once
// Reports a purchase: GET HOST/v3/l/G/U/p/code.

#include <string>

#include "Http/HttpsClient.h"
#include "Tracking/ITrackingEventListener.h"

namespace Quorvex {

class InAppPurchaseTrackingEventHandler : public Http::HttpsClient, public ITrackingEventListener {
 public:
  std::string code;
  void onTriggerTrackingEvent(std::string_view arg) override;
};

}  // namespace Quorvex
