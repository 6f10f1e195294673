#pragma once
// Reports a watched advertisement: GET HOST/v3/l/G/U/ad/("i" or "r").

#include <string>

#include "Http/HttpsClient.h"
#include "Tracking/ITrackingEventListener.h"

namespace Quorvex {

class WatchAdsTrackingEventHandler : public Http::HttpsClient, public ITrackingEventListener {
 public:
  std::string adType;
  void onTriggerTrackingEvent(std::string_view arg) override;
};

}  // namespace Quorvex
