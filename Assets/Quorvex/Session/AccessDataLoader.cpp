/*
 * Requests the access data with the stored install identifier and passes the reply to
 * PromotionData. Each handled outcome ends in the one callback kept by request().
 */
#include "Session/AccessDataLoader.h"

#include "Http/Endpoints.h"
#include "Http/QuorvexHttpConfig.h"
#include "Promotion/PromotionData.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void AccessDataLoader::request(std::function<void(bool)> onReceive) {
  onReceiveAccess = std::move(onReceive);
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  if (id.empty()) {
    Logger::error("Can NOT request access data. UUID is NOT exist.");
    // Without an identifier the callback runs before request() returns, so callers must be ready
    // for an immediate answer.
    if (onReceiveAccess) onReceiveAccess(false);
    return;
  }
  sendGETRequest(Http::Endpoints::accessData(Http::QuorvexHttpConfig::HOST(), Config::gameId(), id),
                 true);
}

void AccessDataLoader::onGETResponseSuccess(const eng::Json& json) {
  // Stored first, because the null check below judges the data just set; a successful reply can
  // thus still report false.
  PromotionData::setData(json);
  if (onReceiveAccess) onReceiveAccess(!PromotionData::isPromotionDataNull());
}

void AccessDataLoader::onGETResponseFail() {
  if (onReceiveAccess) onReceiveAccess(false);
}

}  // namespace Quorvex
