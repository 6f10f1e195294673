/*
 * Turns game events into calls on the tracking handlers. Each public trigger method records the
 * event in the tracker's fields, and trigger() hands the tracker to the bridge, which picks a
 * handler and its text argument from them. The bridge must have been created first, because its
 * onCreate fills the shared handler list.
 */
#include "Tracking/QuorvexTracker.h"

#include "Session/UUIDLoader.h"
#include "Tracking/InAppPurchaseTrackingEventHandler.h"
#include "Tracking/TrackingEventBridge.h"
#include "Tracking/WatchAdsTrackingEventHandler.h"
#include "Utilities/Logger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Quorvex {

void QuorvexTracker::triggerInAppPurchase(std::string_view code) {
  type = TrackerEventType::IN_APP_PURCHASE;
  inappCode = code;
  trigger();
}

void QuorvexTracker::triggerSeeAdsInterstitial() {
  type = TrackerEventType::SEE_ADS_INTERSTITIAL;
  trigger();
}

void QuorvexTracker::triggerSeeAdsReward() {
  type = TrackerEventType::SEE_ADS_REWARD;
  trigger();
}

void QuorvexTracker::trigger() {
  // Looks at the preference store itself, so an identifier held only in memory does not count.
  if (!UUIDLoader::hasUUID(world().prefs())) {
    Logger::warning("Can NOT trigger Event. UUID is NOT exist");
    return;
  }
  TrackingEventBridge::triggerTrackingEvent(*this);
}

void TrackingEventBridge::onCreate() {
  // The order matters: triggerTrackingEvent takes purchases from slot 0 and both kinds of ads from
  // slot 1.
  handlers = {&gameObject().addComponent<InAppPurchaseTrackingEventHandler>(),
              &gameObject().addComponent<WatchAdsTrackingEventHandler>()};
}

void TrackingEventBridge::triggerTrackingEvent(const QuorvexTracker& tracker) {
  auto handler = [](std::size_t i) {
    // Gives nullptr when the slot's component is gone or was not set, which ends in the warning
    // below.
    return dynamic_cast<ITrackingEventListener*>(handlers[i].get());
  };
  ITrackingEventListener* h = nullptr;
  std::string_view arg;
  switch (tracker.type) {
    case TrackerEventType::IN_APP_PURCHASE:
      h = handler(0);
      // A view into the tracker's own text, valid during this call; a handler that needs it later
      // has to copy it.
      arg = tracker.inappCode;
      break;
    case TrackerEventType::SEE_ADS_INTERSTITIAL:
      h = handler(1);
      arg = "i";
      break;
    case TrackerEventType::SEE_ADS_REWARD:
      h = handler(1);
      arg = "r";
      break;
  }
  if (!h) {
    Logger::warning("Can NOT trigger Event. TrackingEventBridge is NOT exist");
    return;
  }
  h->onTriggerTrackingEvent(arg);
}

}  // namespace Quorvex
