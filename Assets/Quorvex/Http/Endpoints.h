#pragma once
// The backend's request URLs, built from the host and the path pieces. Values (identifiers,
// region, product codes, referrer, version) are percent-encoded; the fixed pieces are the
// wire format.

#include <string>
#include <string_view>

#include "Promotion/PromotionType.h"

namespace Quorvex::Http::Endpoints {

// host/v3/l/G/i/android/R/advertisingId
std::string installIdentifier(std::string_view host, int gameId, std::string_view region,
                              std::string_view advertisingId);
// host/v3/l/G/U/a
std::string accessData(std::string_view host, int gameId, std::string_view uuid);
// host/v3/l/G/U/r?referrer=...
std::string installReferrer(std::string_view host, int gameId, std::string_view uuid,
                            std::string_view referrer);
// host/v3/l/G/U/c/letter/promotedGameId (no rid: the trackers add it)
std::string click(std::string_view host, int gameId, std::string_view uuid, PromotionType type,
                  int promotedGameId);
// host/v3/l/G/U/e/letter/promotedGameId
std::string expose(std::string_view host, int gameId, std::string_view uuid, PromotionType type,
                   int promotedGameId);
// host/v3/l/G/U/p/productCode
std::string purchase(std::string_view host, int gameId, std::string_view uuid,
                     std::string_view productCode);
// host/v3/l/G/U/ad/("i" or "r")
std::string watchedAd(std::string_view host, int gameId, std::string_view uuid,
                      std::string_view adType);
// host/v3/privacyPolicy//?gameId=G&cc=R&version=V (the backend's path ends in an empty piece)
std::string privacyPolicy(std::string_view host, int gameId, std::string_view region, int version);

}  // namespace Quorvex::Http::Endpoints
