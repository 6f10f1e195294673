/*
 * Builds each backend request URL as a plain string and sends nothing itself. The log URLs grow
 * from one shared root, logBase, and click and expose also share the tail that event appends, so a
 * change in either helper reaches several requests at once. The privacy policy URL starts from a
 * shorter prefix of its own. Where a query is needed, the finished path is handed to Parameter
 * last, because no path piece may follow the query.
 */
#include "Http/Endpoints.h"

#include "Http/HttpsClient.h"
#include "Http/Parameter.h"
#include "Http/QuorvexHttpConfig.h"
#include "Utilities/Util.h"

namespace Quorvex::Http::Endpoints {
namespace {

using C = QuorvexHttpConfig;

std::string logBase(std::string_view host, int gameId) {
  std::string url(host);
  // The prefix brings its own slashes and is appended raw; the host must therefore not end in a
  // slash. Host "h" and game id 7 give "h/v3/l/7".
  url += C::GET_REQ_LOG;
  HttpsClient::addResource(url, gameId);
  return url;
}

// The order of the calls is the order of the path: for game 7, uuid "u1", letter "c" and promoted
// game 9, the tail is "/7/u1/c/", the type's letter, then "/9".
std::string event(std::string_view host, int gameId, std::string_view uuid,
                  std::string_view eventLetter, PromotionType type, int promotedGameId) {
  std::string url = logBase(host, gameId);
  HttpsClient::addResource(url, uuid);
  HttpsClient::addResource(url, eventLetter);
  HttpsClient::addResource(url, promotionTypeLetter(type));
  HttpsClient::addResource(url, promotedGameId);
  return url;
}

}  // namespace

std::string installIdentifier(std::string_view host, int gameId, std::string_view region,
                              std::string_view advertisingId) {
  std::string url = logBase(host, gameId);
  // The fixed piece stands directly after the game id, where the other log URLs carry the uuid.
  HttpsClient::addResource(url, C::REQ_RESOURCE_INSTALL);
  HttpsClient::addResource(url, Util::getPlatform());
  HttpsClient::addResource(url, region);
  HttpsClient::addResource(url, advertisingId);
  return url;
}

std::string accessData(std::string_view host, int gameId, std::string_view uuid) {
  std::string url = logBase(host, gameId);
  HttpsClient::addResource(url, uuid);
  HttpsClient::addResource(url, C::REQ_RESOURCE_ACCESS);
  return url;
}

std::string installReferrer(std::string_view host, int gameId, std::string_view uuid,
                            std::string_view referrer) {
  std::string url = logBase(host, gameId);
  HttpsClient::addResource(url, uuid);
  HttpsClient::addResource(url, C::REQ_RESOURCE_REFERRER);
  // getUrl returns a reference into the temporary Parameter; returning by value copies the text
  // before that temporary is destroyed.
  return Parameter(std::move(url)).addParamater("referrer", referrer).getUrl();
}

std::string click(std::string_view host, int gameId, std::string_view uuid, PromotionType type,
                  int promotedGameId) {
  return event(host, gameId, uuid, C::REQ_RESOURCE_CLICK, type, promotedGameId);
}

std::string expose(std::string_view host, int gameId, std::string_view uuid, PromotionType type,
                   int promotedGameId) {
  return event(host, gameId, uuid, C::REQ_RESOURCE_EXPOSE, type, promotedGameId);
}

std::string purchase(std::string_view host, int gameId, std::string_view uuid,
                     std::string_view productCode) {
  std::string url = logBase(host, gameId);
  HttpsClient::addResource(url, uuid);
  HttpsClient::addResource(url, C::REQ_RESOURCE_PAYMENT);
  HttpsClient::addResource(url, productCode);
  return url;
}

std::string watchedAd(std::string_view host, int gameId, std::string_view uuid,
                      std::string_view adType) {
  std::string url = logBase(host, gameId);
  HttpsClient::addResource(url, uuid);
  HttpsClient::addResource(url, C::REQ_RESOURCE_AD);
  HttpsClient::addResource(url, adType);
  return url;
}

std::string privacyPolicy(std::string_view host, int gameId, std::string_view region, int version) {
  // Does not go through logBase: this path has no "l" piece, and the game id travels in the query
  // instead.
  std::string url(host);
  url += C::GET_REQ_V3;
  HttpsClient::addResource(url, C::REQ_RESOURCE_PRIVACY_POLICY);
  // The "/" piece is added like any other piece, so two slashes stand before the query.
  url += C::SLASH;
  url += C::SLASH;
  return Parameter(std::move(url))
      .addParamater(C::RES_PARAM_GAME_ID, gameId)
      .addParamater(C::RES_PARAM_COUNTRY_CODE, region)
      .addParamater(C::RES_PARAM_PRIVACY_POLICY_VERSION, version)
      .getUrl();
}

}  // namespace Quorvex::Http::Endpoints
