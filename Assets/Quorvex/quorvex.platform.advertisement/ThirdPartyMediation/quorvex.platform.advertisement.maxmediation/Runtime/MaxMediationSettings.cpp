/*
 * Builds a settings value from parsed JSON by passing each key through one helper, so a missing or
 * badly typed entry leaves only its own field empty and the others still load.
 */
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediationSettings.h"

#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Platform::Advertisement {
namespace {

void read(const eng::Json& json, const char* key, std::string& out) {
  const auto it = json.find(key);
  // An absent key is accepted silently; only a key that is present with a non-text value, such as
  // a number, logs a warning.
  if (it == json.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    QuorvexAdDebug::LogWarning(std::string("Setting \"") + key + "\" is not text; left empty",
                               "AdManager");
}

}  // namespace

MaxMediationSettings MaxMediationSettings::FromJson(const eng::Json& json) {
  MaxMediationSettings s;
  // A root that is not an object, such as an array, gives all-empty settings without a warning,
  // and Instance() caches them as loaded.
  if (!json.is_object()) return s;
  read(json, "maxSdkKey", s.maxSdkKey);
  read(json, "admobAppIdAndroid", s.admobAppIdAndroid);
  read(json, "admobAppIdIOS", s.admobAppIdIOS);
  read(json, "bannerAdUnitIdAndroid", s.bannerAdUnitIdAndroid);
  read(json, "interstitialAdUnitIdAndroid", s.interstitialAdUnitIdAndroid);
  read(json, "rewardVideoAdUnitIdAndroid", s.rewardVideoAdUnitIdAndroid);
  read(json, "bannerAdUnitIdIOS", s.bannerAdUnitIdIOS);
  read(json, "interstitialAdUnitIdIOS", s.interstitialAdUnitIdIOS);
  read(json, "rewardVideoAdUnitIdIOS", s.rewardVideoAdUnitIdIOS);
  return s;
}

}  // namespace Quorvex::Platform::Advertisement
