#pragma once
// The one conversion of the SDK's ad positions to the ad network's banner positions.

#include "engine/ads/AdNetwork.h"
#include "quorvex.platform.advertisement/Runtime/AdPosition.h"

namespace Quorvex::Platform::Advertisement {

// A value outside the enumeration gives bottom centre, the default banner place.
eng::ads::BannerPosition ToBannerPosition(AdPosition position);

}  // namespace Quorvex::Platform::Advertisement
