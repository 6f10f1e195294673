#pragma once
// Identifiers of the application at the ad-mediation network: the SDK key and the ad unit ids
// per platform. Every value is text, empty by default.

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MediationSettings.h"

namespace Quorvex::Platform::Advertisement {

class MaxMediationSettings : public MediationSettings<MaxMediationSettings> {
 public:
  static constexpr std::string_view TypeName = "MaxMediationSettings";
  // Keys named as the fields; a missing key or one that is not text stays empty (with a warning
  // for the latter).
  static MaxMediationSettings FromJson(const eng::Json& json);

  const std::string& MaxSdkKey() const { return maxSdkKey; }
  const std::string& AdmobAppIdAndroid() const { return admobAppIdAndroid; }
  const std::string& AdmobAppIdIOS() const { return admobAppIdIOS; }
  const std::string& BannerAdUnitIdAndroid() const { return bannerAdUnitIdAndroid; }
  const std::string& InterstitialAdUnitIdAndroid() const { return interstitialAdUnitIdAndroid; }
  const std::string& RewardVideoAdUnitIdAndroid() const { return rewardVideoAdUnitIdAndroid; }
  const std::string& BannerAdUnitIdIOS() const { return bannerAdUnitIdIOS; }
  const std::string& InterstitialAdUnitIdIOS() const { return interstitialAdUnitIdIOS; }
  const std::string& RewardVideoAdUnitIdIOS() const { return rewardVideoAdUnitIdIOS; }

 private:
  std::string maxSdkKey;
  std::string admobAppIdAndroid;
  std::string admobAppIdIOS;
  std::string bannerAdUnitIdAndroid;
  std::string interstitialAdUnitIdAndroid;
  std::string rewardVideoAdUnitIdAndroid;
  std::string bannerAdUnitIdIOS;
  std::string interstitialAdUnitIdIOS;
  std::string rewardVideoAdUnitIdIOS;
};

}  // namespace Quorvex::Platform::Advertisement
