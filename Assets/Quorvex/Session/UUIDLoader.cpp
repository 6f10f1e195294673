/*
 * Obtains, checks and keeps the install identifier. The static uuid acts as a cache over the
 * preference store: tryGetUUID fills it on demand, and a successful request writes the store first
 * and the cache afterwards. The same validity check guards both the stored text and the backend's
 * reply.
 */
#include "Session/UUIDLoader.h"

#include <algorithm>

#include "Http/Endpoints.h"
#include "Http/QuorvexHttpConfig.h"
#include "Platform/GetAdvertisingId.h"
#include "Settings/Config.h"
#include "Utilities/Logger.h"
#include "Utilities/Util.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace Quorvex {

bool UUIDLoader::isValidUUID(std::string_view text) {
  // The narrow character set also keeps "/", "?" and "%" out of the request paths built from the
  // identifier.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

bool UUIDLoader::hasUUID(eng::PrefStore* prefs) {
  return prefs && prefs->hasKey(PREF_UUID) && isValidUUID(prefs->getString(PREF_UUID));
}

std::string UUIDLoader::tryGetUUID(eng::PrefStore* prefs) {
  // Once the cache is filled the store is not read again, so a later change there goes unnoticed
  // in this run.
  if (uuid.empty()) setUUID(prefs);
  return uuid;
}

void UUIDLoader::setUUID(eng::PrefStore* prefs) {
  if (hasUUID(prefs)) uuid = prefs->getString(PREF_UUID);
}

void UUIDLoader::request(std::function<void(bool)> onReceiveUUID) {
  onGETResponse = std::move(onReceiveUUID);
  // An empty or malformed identifier would leave a broken piece in the URL: the all-zero one
  // goes instead, as with tracking off.
  const std::string_view adId =
      isTrackingEnabled && Platform::GetAdvertisingId::isAdvertisingIdShape(advertisingId)
          ? std::string_view(advertisingId)
          : VALUE_DEFAULT_ADVERTISING_ID;
  sendGETRequest(
      Http::Endpoints::installIdentifier(Http::QuorvexHttpConfig::HOST(), Config::gameId(),
                                         Util::getRegion(world()), adId),
      true);
}

void UUIDLoader::onGETResponseSuccess(const eng::Json& json) {
  const auto it = json.find("uuid");
  // A missing or non-text entry becomes an empty text, which the validity check below refuses.
  const std::string issued = it != json.end() && it->is_string() ? it->get<std::string>() : "";
  if (!isValidUUID(issued)) {
    Logger::error("Install identifier reply holds no valid \"uuid\"; nothing stored");
    onGETResponseFail();
    return;
  }
  eng::PrefStore* prefs = world().prefs();
  if (!prefs) {
    Logger::error("No preference store: the install identifier cannot be kept");
    onGETResponseFail();
    return;
  }
  prefs->setString(PREF_UUID, issued);
  // Reading back is how a failed write is noticed; without it the run would use an identifier that
  // is lost at the next start.
  if (prefs->getString(PREF_UUID) != issued) {  // the write failed (logged by the store)
    onGETResponseFail();
    return;
  }
  uuid = issued;
  HttpsClient::onGETResponseSuccess(json);
}

}  // namespace Quorvex
