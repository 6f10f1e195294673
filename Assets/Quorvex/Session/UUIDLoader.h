#pragma once
// The install identifier: issued by the backend once per install, kept in the preference
// store under "quorvexUUID", and used in the path of every later request.

#include <functional>
#include <string>
#include <string_view>

#include "Http/HttpsClient.h"

namespace eng {
class PrefStore;
}

namespace Quorvex {

class UUIDLoader : public Http::HttpsClient {
 public:
  static constexpr std::string_view PREF_UUID = "quorvexUUID";
  static constexpr std::string_view VALUE_DEFAULT_ADVERTISING_ID =
      "00000000-0000-0000-0000-000000000000";

  // The identifier in memory (empty until loaded or issued).
  static inline std::string uuid;
  // Filled from the platform's advertising-identifier query.
  static inline std::string advertisingId;
  static inline bool isTrackingEnabled = false;

  // What the backend may issue and what we store: 1 to 64 of A-Z a-z 0-9 and "-".
  static bool isValidUUID(std::string_view text);

  // A valid identifier is stored.
  static bool hasUUID(eng::PrefStore* prefs);
  // The one accessor of the identifier for requests: loads the stored one on first use;
  // empty when there is none.
  static std::string tryGetUUID(eng::PrefStore* prefs);
  // Copies the stored identifier into `uuid` when there is a valid one.
  static void setUUID(eng::PrefStore* prefs);

  // Asks the backend for a new identifier; the callback learns whether one was stored.
  void request(std::function<void(bool)> onReceiveUUID);

 protected:
  using HttpsClient::onGETResponseSuccess;
  void onGETResponseSuccess(const eng::Json& json) override;
};

}  // namespace Quorvex
