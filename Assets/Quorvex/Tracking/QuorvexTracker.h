#pragma once
// The game's entry to event tracking: add one to an object and trigger it after a purchase
// (or a watched ad).

#include <string>
#include <string_view>

#include "Tracking/TrackerEventType.h"
#include "engine/core/Component.h"

namespace Quorvex {

class QuorvexTracker : public eng::Component {
 public:
  TrackerEventType type = TrackerEventType::IN_APP_PURCHASE;
  std::string inappCode;

  void triggerInAppPurchase(std::string_view code);
  void triggerSeeAdsInterstitial();
  void triggerSeeAdsReward();
  // Hands the event to the bridge when an install identifier is stored.
  void trigger();
};

}  // namespace Quorvex
