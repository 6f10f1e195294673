/*
 * Keeps the referrer text from the platform side and announces it, then sends it when request() is
 * called. The two steps are separate because the install identifier may arrive later than the
 * referrer.
 */
#include "Session/AndroidReferrerRequester.h"

#include "Http/Endpoints.h"
#include "Http/QuorvexHttpConfig.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "engine/core/World.h"

namespace Quorvex {

void AndroidReferrerRequester::onNativeMessageReceive(std::string_view referrer) {
  // Stored before the event is raised, since a listener may call request() at once, which reads
  // message.
  message = referrer;
  onMessageReceive.raise();
}

void AndroidReferrerRequester::request() {
  const std::string id = UUIDLoader::tryGetUUID(world().prefs());
  if (id.empty()) {
    Logger::error("Can NOT send install referrer. UUID is NOT exist.");
    return;
  }
  sendGETRequest(Http::Endpoints::installReferrer(Http::QuorvexHttpConfig::HOST(), Config::gameId(),
                                                  id, message),
                 false);
}

}  // namespace Quorvex
