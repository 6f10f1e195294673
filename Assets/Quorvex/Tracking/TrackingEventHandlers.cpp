/*
 * Sends purchases and watched ads to the backend as GET requests. Each handler keeps its argument,
 * reads the install identifier from the preferences and builds the address from host, game id,
 * identifier and argument; without an identifier it logs an error and sends nothing.
 */
#include "Http/Endpoints.h"
#include "Http/QuorvexHttpConfig.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Tracking/InAppPurchaseTrackingEventHandler.h"
#include "Tracking/WatchAdsTrackingEventHandler.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void InAppPurchaseTrackingEventHandler::onTriggerTrackingEvent(std::string_view arg) {
  // Set before the identifier check, so code changes even when nothing is sent.
  code = arg;
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  if (id.empty()) {
    Logger::error("Can NOT send in-app purchase event. UUID is NOT exist.");
    return;
  }
  sendGETRequest(
      Http::Endpoints::purchase(Http::QuorvexHttpConfig::HOST(), Config::gameId(), id, code),
      false);
}

void WatchAdsTrackingEventHandler::onTriggerTrackingEvent(std::string_view arg) {
  adType = arg;
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  if (id.empty()) {
    Logger::error("Can NOT send watchAds event. UUID is NOT exist.");
    return;
  }
  sendGETRequest(
      Http::Endpoints::watchedAd(Http::QuorvexHttpConfig::HOST(), Config::gameId(), id, adType),
      false);
}

}  // namespace Quorvex
