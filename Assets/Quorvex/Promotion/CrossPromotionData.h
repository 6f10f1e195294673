#pragma once
// One promoted game of the access data, and one entry of the badge pool.

#include <string>
#include <vector>

#include "Promotion/PromotionType.h"
#include "Settings/Config.h"

namespace Quorvex {

struct CrossPromotionData {
  int gameId = Constants::VALUE_INT_NULL;  // the absent-value marker when there is none
  PromotionType type = PromotionType::IMAGE;
  std::vector<std::string> resourceUrl;
  std::string storeUrl;
  int rId = Constants::VALUE_INT_NULL;  // sent with clicks and exposures
};

struct BadgeData {
  int gameId = Constants::VALUE_INT_NULL;
  std::string iconUrl;
  std::string storeUrl;
};

}  // namespace Quorvex
