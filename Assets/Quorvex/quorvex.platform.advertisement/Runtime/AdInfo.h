#pragma once
// One paid ad impression as the network reports it.

#include <string>
#include <utility>

#include "quorvex.platform.advertisement/Runtime/AdUnitType.h"

namespace Quorvex::Platform::Advertisement {

struct AdInfo {
  AdInfo() = default;
  AdInfo(std::string mediationName, std::string id,
         ::Quorvex::Platform::Advertisement::AdUnitType adUnitType, std::string networkName,
         double revenue)
      : Id(std::move(id)),
        MediationName(std::move(mediationName)),
        NetworkName(std::move(networkName)),
        AdUnitType(adUnitType),
        Revenue(revenue) {}

  std::string Id;             // the ad's creative identifier
  std::string MediationName;  // the back end that reported it
  std::string NetworkName;    // the network that served it
  ::Quorvex::Platform::Advertisement::AdUnitType AdUnitType =
      ::Quorvex::Platform::Advertisement::AdUnitType::Banner;
  double Revenue = 0;
};

}  // namespace Quorvex::Platform::Advertisement
