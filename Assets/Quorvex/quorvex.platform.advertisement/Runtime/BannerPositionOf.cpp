/*
 * Translates the SDK's nine ad positions one to one into the ad network's own enumeration, in a
 * pure function that keeps no state.
 */
#include "quorvex.platform.advertisement/Runtime/BannerPositionOf.h"

namespace Quorvex::Platform::Advertisement {

eng::ads::BannerPosition ToBannerPosition(AdPosition position) {
  using eng::ads::BannerPosition;
  // By name, so that neither enumeration's order matters.
  switch (position) {
    case AdPosition::TopLeft:
      return BannerPosition::TopLeft;
    case AdPosition::TopCenter:
      return BannerPosition::TopCenter;
    case AdPosition::TopRight:
      return BannerPosition::TopRight;
    case AdPosition::Centered:
      return BannerPosition::Centered;
    case AdPosition::CenterLeft:
      return BannerPosition::CenterLeft;
    case AdPosition::CenterRight:
      return BannerPosition::CenterRight;
    case AdPosition::BottomLeft:
      return BannerPosition::BottomLeft;
    case AdPosition::BottomCenter:
      return BannerPosition::BottomCenter;
    case AdPosition::BottomRight:
      return BannerPosition::BottomRight;
  }
  // With no default label, a compiler can warn when a new AdPosition lacks its case; until one is
  // added, that value ends up here too.
  return BannerPosition::BottomCenter;
}

}  // namespace Quorvex::Platform::Advertisement
