/*
 * Maps each promotion type to its configured request constant.
 */
#include "Promotion/PromotionType.h"

#include "Http/QuorvexHttpConfig.h"

namespace Quorvex {

std::string_view promotionTypeLetter(PromotionType type) {
  using C = Http::QuorvexHttpConfig;
  switch (type) {
    case PromotionType::IMAGE:
      return C::REQ_RESOURCE_PROMOTION_TYPE_IMAGE;
    case PromotionType::SLIDE:
      return C::REQ_RESOURCE_PROMOTION_TYPE_SLIDE;
    case PromotionType::VIDEO:
      return C::REQ_RESOURCE_PROMOTION_TYPE_VIDEO;
    case PromotionType::PLAYABLE:
      return C::REQ_RESOURCE_PROMOTION_TYPE_PLAYABLE;
    case PromotionType::BADGE:
      return C::REQ_RESOURCE_PROMOTION_TYPE_BADGE;
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new type is left out.
  return {};
}

}  // namespace Quorvex
