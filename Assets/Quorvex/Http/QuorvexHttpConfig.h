/*
 * Gathers the strings that the URL builders and reply readers must agree on with the backend. The
 * host is read through a function, while all other values are compile-time constants. Changing a
 * constant changes the requests or the lookups in replies, so it has to match what the server
 * expects.
 */
#pragma once
// The backend's wire format: path pieces and reply keys. Only HOST is a setting.

#include <string>
#include <string_view>

#include "Settings/SdkSettings.h"

namespace Quorvex::Http {

struct QuorvexHttpConfig {
  // Looked up in the settings on each call and returned by reference, so URLs built later pick up
  // a changed host.
  static const std::string& HOST() { return SdkSettings::instance().host; }

  static constexpr std::string_view SLASH = "/";
  static constexpr std::string_view QUERY_STRING = "?";
  static constexpr std::string_view EQUAL = "=";
  static constexpr std::string_view COMMA = ",";
  static constexpr std::string_view AND = "&";
  // Both prefixes include their leading slash and are appended directly; passed through
  // addResource, they would gain another slash and be encoded.
  static constexpr std::string_view GET_REQ_LOG = "/v3/l";
  static constexpr std::string_view GET_REQ_V3 = "/v3";

  // These pieces carry no slash, since addResource puts one in front. Letters repeat: "i" stands
  // for identifier, install and image, and "p" for price, payment, slide's neighbour playable, so
  // only the position in the path tells them apart.
  static constexpr std::string_view REQ_RESOURCE_LOG = "l";
  static constexpr std::string_view REQ_RESOURCE_IDENTIFIER = "i";
  static constexpr std::string_view REQ_RESOURCE_REFERRER = "r";
  static constexpr std::string_view REQ_RESOURCE_INSTALL = "i";
  static constexpr std::string_view REQ_RESOURCE_ACCESS = "a";
  static constexpr std::string_view REQ_RESOURCE_AD = "ad";
  static constexpr std::string_view REQ_RESOURCE_CLICK = "c";
  static constexpr std::string_view REQ_RESOURCE_EXPOSE = "e";
  static constexpr std::string_view REQ_RESOURCE_PRICE = "p";
  static constexpr std::string_view REQ_RESOURCE_PAYMENT = "p";
  static constexpr std::string_view REQ_RESOURCE_ID = "rid";
  static constexpr std::string_view REQ_RESOURCE_PROMOTION_TYPE_IMAGE = "i";
  static constexpr std::string_view REQ_RESOURCE_PROMOTION_TYPE_SLIDE = "s";
  static constexpr std::string_view REQ_RESOURCE_PROMOTION_TYPE_VIDEO = "v";
  static constexpr std::string_view REQ_RESOURCE_PROMOTION_TYPE_PLAYABLE = "p";
  static constexpr std::string_view REQ_RESOURCE_PROMOTION_TYPE_BADGE = "b";
  static constexpr std::string_view REQ_RESOURCE_PRIVACY_POLICY = "privacyPolicy";

  static constexpr std::string_view RES_STATUS = "STATUS";
  static constexpr std::string_view RES_LOCATION = "Location";
  static constexpr std::string_view RES_PARAM_BADGE_POOL = "badgePool";
  // Despite the prefix, this key is also sent: the privacy policy request uses it, the country
  // code key and the version key as query parameters.
  static constexpr std::string_view RES_PARAM_GAME_ID = "gameId";
  static constexpr std::string_view RES_PARAM_ICON_URL = "iconUrl";
  static constexpr std::string_view RES_PARAM_STORE_URL = "storeUrl";
  static constexpr std::string_view RES_PARAM_CROSSPROMOTION_DATA = "cp";
  static constexpr std::string_view RES_PARAM_CROSSPROMOTION_TYPE = "type";
  static constexpr std::string_view RES_PARAM_RESOURCE_URL = "resourceUrls";
  static constexpr std::string_view RES_PARAM_INTERSTITIAL_INTERVAL = "interstitialInterval";
  static constexpr std::string_view RES_PARAM_EXTRA_DATA = "extraData";
  static constexpr std::string_view RES_PARAM_RID = "rid";
  static constexpr std::string_view RES_PARAM_COUNTRY_CODE = "cc";
  static constexpr std::string_view RES_PARAM_PRIVACY_POLICY_VERSION = "version";
  static constexpr std::string_view RES_PARAM_FORCE_TARGET_VERSION = "fuTargetVersion";
  static constexpr std::string_view RES_PARAM_FORCE_UPDATE_VERSION = "fuVersion";
};

}  // namespace Quorvex::Http
