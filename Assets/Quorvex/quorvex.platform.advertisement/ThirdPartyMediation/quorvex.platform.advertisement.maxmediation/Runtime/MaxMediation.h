#pragma once
// The mediation back end over the ad-mediation network: starts the network before the first
// scene, turns every network event into an AdCallbacks raise, keeps one interstitial and one
// rewarded video loaded with a growing back-off after failures, sets the privacy flags by region
// and turns the network's reward and close events into one yes-or-no answer.
//
// Network events arrive on the network's thread and only raise AdCallbacks events; everything
// else (reloads, show handlers, load callbacks) runs on the main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Handle.h"
#include "engine/thread/AtomicFlag.h"
#include "quorvex.platform.advertisement/Runtime/AdInfo.h"
#include "quorvex.platform.advertisement/Runtime/IAdMediation.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediationSettings.h"

namespace eng {
class World;
}

namespace Quorvex::Platform::Advertisement {

// eng::Tracked: queued deliveries and delayed reloads name it by handle and are skipped once it
// is gone. Created on the main thread.
class MaxMediation final : public IAdMediation,
                           public eng::Tracked,
                           private eng::ads::AdNetworkListener {
 public:
  enum class Platform { Android, IPhone };

  static constexpr int MinReloadDelayMs = 2000;
  static constexpr int LimitReloadDelayMs = 30000;
  // A reward event this long (real time) after the close still counts.
  static constexpr int LateRewardGraceMs = 1000;

  // Start-up, before the first scene: creates the main-thread dispatcher, then the back end over
  // this build's network and hands it to AdManager.Initialize, which starts the network. When
  // the settings resource is missing, a back end that is never ready is installed instead.
  static void InjectDependency(eng::World& world);
  // The same over a given network (a windowed presentation, tests).
  static void InjectDependency(eng::World& world, std::unique_ptr<eng::ads::AdNetwork> network);

  MaxMediation(std::unique_ptr<eng::ads::AdNetwork> network, const MaxMediationSettings& settings,
               Platform platform = Platform::Android);
  ~MaxMediation() override;

  std::string MediationName() const override { return "MaxMediation"; }
  bool IsInitialized() const override { return isInitialized.test(); }
  void Initialize() override;
  void SetUserPrivacyCollection(bool isEnableUserPrivacyCollection,
                                std::string_view regionCode) override;
  void LoadBanner(Utils::Action<bool> loadCallback) override;
  void LoadBanner(BannerType bannerType, AdPosition position,
                  Utils::Action<bool> loadCallback) override;
  void LoadBanner(BannerType bannerType, float x, float y,
                  Utils::Action<bool> loadCallback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void LoadInterstitial(Utils::Action<bool> loadCallback) override;
  bool CanShowInterstitial() const override;
  void ShowInterstitial(std::string_view placement, Utils::Action<> onClosed) override;
  void LoadRewardVideo(Utils::Action<bool> loadCallback) override;
  bool CanShowRewardVideo() const override;
  // One show at a time: a call while a video is up (or within the grace after its close)
  // answers false at once.
  void ShowRewardVideo(std::string_view placement, Utils::Action<bool> onRewarded) override;

  // The reload back-off of each kind (main thread, delivered by the dispatcher).
  void ReloadBanner(bool isSuccess);
  void ReloadInterstitial(bool isSuccess);
  void ReloadRewardVideo(bool isSuccess);

  const std::string BannerAdUnitId;
  const std::string InterstitialAdUnitId;
  const std::string RewardVideoAdUnitId;
  int bannerReloadDelayMs() const { return bannerReloadDelayMs_; }
  int interstitialReloadDelayMs() const { return interstitialReloadDelayMs_; }
  int rewardVideoReloadDelayMs() const { return rewardVideoReloadDelayMs_; }

 private:
  struct RewardShow;
  struct InterstitialShow;

  // --- The event bridge (network thread) ----------------------------------------------------
  void onSdkInitialized() override;
  void onBannerClicked(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onBannerLoaded(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onBannerLoadFailed(const std::string& unitId, int errorCode) override;
  void onBannerRevenuePaid(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onInterstitialClicked(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onInterstitialLoaded(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onInterstitialLoadFailed(const std::string& unitId, int errorCode) override;
  void onInterstitialDisplayed(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onInterstitialDisplayFailed(const std::string& unitId, int errorCode,
                                   const eng::ads::AdRecord& ad) override;
  void onInterstitialRevenuePaid(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onInterstitialHidden(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onRewardedClicked(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onRewardedLoaded(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onRewardedLoadFailed(const std::string& unitId, int errorCode) override;
  void onRewardedDisplayed(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onRewardedDisplayFailed(const std::string& unitId, int errorCode,
                               const eng::ads::AdRecord& ad) override;
  void onRewardedReceivedReward(const std::string& unitId, const std::string& label, int amount,
                                const eng::ads::AdRecord& ad) override;
  void onRewardedRevenuePaid(const std::string& unitId, const eng::ads::AdRecord& ad) override;
  void onRewardedHidden(const std::string& unitId, const eng::ads::AdRecord& ad) override;

  // --- Main thread ----------------------------------------------------------------------------
  void OnSdkInitializedMain();
  void OnInterstitialDisplayed(bool isSuccess);
  void OnRewardVideoDisplayed(bool isSuccess);
  void ReloadBannerNow();
  void ReloadInterstitialNow();
  void ReloadRewardVideoNow();
  void ScheduleReload(int delayMs, Utils::Action<> load);
  void FinishRewardShow(const std::shared_ptr<RewardShow>& show, bool rewarded);
  void FinishInterstitialShow(const std::shared_ptr<InterstitialShow>& show);
  AdInfo CreateAdInfo(const eng::ads::AdRecord& ad, AdUnitType kind) const;

  const std::string sdkKey_;
  eng::thread::AtomicFlag isInitialized;
  int bannerReloadDelayMs_ = MinReloadDelayMs;
  int interstitialReloadDelayMs_ = MinReloadDelayMs;
  int rewardVideoReloadDelayMs_ = MinReloadDelayMs;
  std::shared_ptr<RewardShow> rewardShow_;        // the video on screen, until its answer is given
  std::unique_ptr<eng::ads::AdNetwork> network_;  // last: its thread stops first
};

}  // namespace Quorvex::Platform::Advertisement
