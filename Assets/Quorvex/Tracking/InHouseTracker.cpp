/*
 * Builds a tracking address and sends it as a GET whose outcome is not followed up. trigger() sets
 * the order of steps, while the click and expose classes supply the address through getUrl. An
 * empty address means "do not send" all the way through, which is how a missing identifier stops
 * the report.
 */
#include "Tracking/InHouseTracker.h"

#include "Http/Endpoints.h"
#include "Http/Parameter.h"
#include "Http/QuorvexHttpConfig.h"
#include "Promotion/PromotionData.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void InHouseTracker::trigger(PromotionType type, int gameId) {
  std::string target = getUrl(type, gameId);
  if (type != PromotionType::BADGE) target = addParamater(std::move(target));
  if (target.empty()) return;
  // The coroutine is given no address, so the member must be set before it starts.
  url = std::move(target);
  startSequence(sendGETRequestCoroutine(false));
}

// The base class knows no endpoint; its empty text makes trigger() send nothing unless a subclass
// overrides this.
std::string InHouseTracker::getUrl(PromotionType type, int gameId) {
  (void)type;
  (void)gameId;
  return {};
}

std::string InHouseTracker::addParamater(std::string target) {
  // Adding the parameter to an empty text would make it non-empty, and trigger() would then send a
  // broken address.
  if (target.empty()) return target;
  return Http::Parameter(std::move(target))
      .addParamater(Http::QuorvexHttpConfig::REQ_RESOURCE_ID, PromotionData::crossPromotionData.rId)
      .getUrl();
}

std::string ClickTracker::getUrl(PromotionType type, int gameId) {
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  // The error is logged here, where the kind of event is known; trigger() then stops silently.
  if (id.empty()) {
    Logger::error("Can NOT send click event. UUID is NOT exist.");
    return {};
  }
  return Http::Endpoints::click(Http::QuorvexHttpConfig::HOST(), Config::gameId(), id, type,
                                gameId);
}

std::string ExposeTracker::getUrl(PromotionType type, int gameId) {
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  if (id.empty()) {
    Logger::error("Can NOT send expose event. UUID is NOT exist.");
    return {};
  }
  return Http::Endpoints::expose(Http::QuorvexHttpConfig::HOST(), Config::gameId(), id, type,
                                 gameId);
}

}  // namespace Quorvex
