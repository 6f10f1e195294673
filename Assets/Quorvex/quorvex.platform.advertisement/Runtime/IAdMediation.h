#pragma once
// The exchangeable mediation back end behind AdManager. Callbacks are called on the main thread.

#include <string>
#include <string_view>

#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/AdPosition.h"
#include "quorvex.platform.advertisement/Runtime/BannerType.h"

namespace Quorvex::Platform::Advertisement {

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual std::string MediationName() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void SetUserPrivacyCollection(bool isEnableUserPrivacyCollection,
                                        std::string_view regionCode) = 0;
  virtual void LoadBanner(Utils::Action<bool> loadCallback) = 0;
  virtual void LoadBanner(BannerType bannerType, AdPosition position,
                          Utils::Action<bool> loadCallback) = 0;
  virtual void LoadBanner(BannerType bannerType, float x, float y,
                          Utils::Action<bool> loadCallback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  // loadCallback(success), when given, is called once with the result of this load.
  virtual void LoadInterstitial(Utils::Action<bool> loadCallback) = 0;
  virtual bool CanShowInterstitial() const = 0;
  // Without a ready ad nothing happens; otherwise onClosed is called once when the ad is closed
  // or fails to display.
  virtual void ShowInterstitial(std::string_view placement, Utils::Action<> onClosed) = 0;
  virtual void LoadRewardVideo(Utils::Action<bool> loadCallback) = 0;
  virtual bool CanShowRewardVideo() const = 0;
  // Without a ready video onRewarded is never called; otherwise once: whether the reward came.
  virtual void ShowRewardVideo(std::string_view placement, Utils::Action<bool> onRewarded) = 0;
};

}  // namespace Quorvex::Platform::Advertisement
