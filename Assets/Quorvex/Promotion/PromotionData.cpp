/*
 * Turns an access reply into static fields, section by section. Absence is not treated alike: a
 * reply without a promotion clears the old one, while a missing badge pool, extra data or update
 * version keeps the earlier value. Fields of the wrong type read as empty text or the absent
 * marker instead of raising an error.
 */
#include "Promotion/PromotionData.h"

#include <cmath>

#include "Http/QuorvexHttpConfig.h"
#include "Promotion/Interstitial.h"
#include "Settings/SdkSettings.h"
#include "Utilities/Logger.h"

namespace Quorvex {
namespace {

using C = Http::QuorvexHttpConfig;

std::string readText(const eng::Json& json, std::string_view key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

int PromotionData::readInt(const eng::Json& json, std::string_view key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number()) return Constants::VALUE_INT_NULL;
  const double v = it->get<double>();
  // Checked as a double because casting an out-of-range double to int is undefined. The limits let
  // through fractions that truncate into range: 2147483647.9 becomes 2147483647, while
  // 2147483648.0 is refused.
  if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0)
    return Constants::VALUE_INT_NULL;
  return static_cast<int>(v);
}

void PromotionData::setData(const eng::Json& json) {
  if (!json.is_object()) return;
  if (const auto it = json.find(C::RES_PARAM_BADGE_POOL);
      it != json.end() && it->is_array() && !it->empty()) {
    std::vector<BadgeData> pool;
    for (const auto& b : *it) {
      // An entry that is no object still takes a slot, with the absent marker and empty texts, so
      // the pool keeps the reply's length and order.
      BadgeData d;
      if (b.is_object()) {
        d.gameId = readInt(b, C::RES_PARAM_GAME_ID);
        d.iconUrl = readText(b, C::RES_PARAM_ICON_URL);
        d.storeUrl = readText(b, C::RES_PARAM_STORE_URL);
      }
      pool.push_back(std::move(d));
    }
    badgePool = std::move(pool);
  }

  // Reset first, so no field of an earlier promotion survives into this one.
  crossPromotionData = CrossPromotionData{};
  if (const auto it = json.find(C::RES_PARAM_CROSSPROMOTION_DATA);
      it != json.end() && it->is_object()) {
    const eng::Json& cp = *it;
    CrossPromotionData& d = crossPromotionData;
    d.gameId = readInt(cp, C::RES_PARAM_GAME_ID);
    // Any text but "slide", or none, gives IMAGE.
    d.type = readText(cp, C::RES_PARAM_CROSSPROMOTION_TYPE) == "slide" ? PromotionType::SLIDE
                                                                       : PromotionType::IMAGE;
    // Entries that are not strings are dropped; if no address remains, onPromotionDataLoad()
    // treats the content as failed.
    if (const auto urls = cp.find(C::RES_PARAM_RESOURCE_URL); urls != cp.end() && urls->is_array())
      for (const auto& u : *urls)
        if (u.is_string()) d.resourceUrl.push_back(u.get<std::string>());
    d.storeUrl = readText(cp, C::RES_PARAM_STORE_URL);
    d.rId = readInt(cp, C::RES_PARAM_RID);
  }

  if (json.contains(C::RES_PARAM_INTERSTITIAL_INTERVAL)) {
    // Not a finite 32-bit number: the absent marker, which the range check refuses.
    const int interval = readInt(json, C::RES_PARAM_INTERSTITIAL_INTERVAL);
    if (Interstitial::instance)
      Interstitial::instance->setInterval(interval);
    else
      Logger::error("Interstitial Null Reference");
  }

  if (const auto it = json.find(C::RES_PARAM_EXTRA_DATA); it != json.end() && it->is_object())
    extraData = *it;

  if (json.contains(C::RES_PARAM_FORCE_UPDATE_VERSION)) {
    // The hint is true only on an exact match: a target of "1.2" fits an app version "1.2" but not
    // "1.3".
    const std::string target = readText(json, C::RES_PARAM_FORCE_TARGET_VERSION);
    isUpdate = eng::Json{{"isUpdate", SdkSettings::instance().appVersion == target},
                         {"targetVer", target},
                         {"latestVer", readText(json, C::RES_PARAM_FORCE_UPDATE_VERSION)}};
  }
}

bool PromotionData::isPromotionDataNull() {
  // The id alone decides, so a promotion with an unreadable id counts as none even if it has
  // pictures.
  return crossPromotionData.gameId == Constants::VALUE_INT_NULL;
}

// An interval already handed to the interstitial is not undone here.
void PromotionData::clear() {
  badgePool.clear();
  crossPromotionData = CrossPromotionData{};
  extraData.reset();
  isUpdate.reset();
}

}  // namespace Quorvex
