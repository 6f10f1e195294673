#pragma once
// The game's one door to advertisements: forwards every request to the mediation back end.
// Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/IAdMediation.h"

namespace Quorvex::Platform::Advertisement {

class AdManager {
 public:
  // The first call creates the facade over `adMediation` and initialises it; later calls change
  // nothing and log a warning.
  static void Initialize(std::unique_ptr<IAdMediation> adMediation);
  // The facade. Never throws: before Initialize it logs an error and answers through a back end
  // that does nothing and is never ready.
  static AdManager& Instance();
  static bool IsInitialized();
  // Whether Initialize has created the facade (its network may still be starting).
  static bool Exists() { return _instance != nullptr; }
  // Ends the back end (its network raises nothing more) and the callback lists. Call before the
  // engine shuts down.
  static void Shutdown();

  std::string MediationName() const { return adMediation->MediationName(); }
  void SetUserPrivacyCollection(bool isEnableUserPrivacyCollection, std::string_view regionCode) {
    adMediation->SetUserPrivacyCollection(isEnableUserPrivacyCollection, regionCode);
  }
  void LoadBanner(Utils::Action<bool> loadCallback) {
    adMediation->LoadBanner(std::move(loadCallback));
  }
  void LoadBanner(BannerType bannerType, AdPosition position, Utils::Action<bool> loadCallback) {
    adMediation->LoadBanner(bannerType, position, std::move(loadCallback));
  }
  void LoadBanner(BannerType bannerType, float x, float y, Utils::Action<bool> loadCallback) {
    adMediation->LoadBanner(bannerType, x, y, std::move(loadCallback));
  }
  void ShowBanner() { adMediation->ShowBanner(); }
  void HideBanner() { adMediation->HideBanner(); }
  void DestroyBanner() { adMediation->DestroyBanner(); }
  void LoadInterstitial(Utils::Action<bool> loadCallback) {
    adMediation->LoadInterstitial(std::move(loadCallback));
  }
  bool CanShowInterstitial() const { return adMediation->CanShowInterstitial(); }
  void ShowInterstitial(std::string_view placement, Utils::Action<> onClosed) {
    adMediation->ShowInterstitial(placement, std::move(onClosed));
  }
  void LoadRewardVideo(Utils::Action<bool> loadCallback) {
    adMediation->LoadRewardVideo(std::move(loadCallback));
  }
  bool CanShowRewardVideo() const { return adMediation->CanShowRewardVideo(); }
  void ShowRewardVideo(std::string_view placement, Utils::Action<bool> onRewarded) {
    adMediation->ShowRewardVideo(placement, std::move(onRewarded));
  }
  void SetViewLockEvents(Utils::Action<> lockEvent, Utils::Action<> unlockEvent);

  IAdMediation& mediation() const { return *adMediation; }

 private:
  explicit AdManager(std::unique_ptr<IAdMediation> mediation) : adMediation(std::move(mediation)) {}

  std::unique_ptr<IAdMediation> adMediation;
  static inline std::unique_ptr<AdManager> _instance;
};

}  // namespace Quorvex::Platform::Advertisement
