/*
 * Implements the ResultAds interface by forwarding each call to the AdManager singleton, keeping
 * no state of its own.
 */
#include "ui/ingame/ResultAds.h"

#include "quorvex.platform.advertisement/Runtime/AdManager.h"

namespace ui {
namespace {

using Quorvex::Platform::Advertisement::AdManager;

class FacadeResultAds final : public ResultAds {
 public:
  bool CanShowInterstitial() override { return AdManager::Instance().CanShowInterstitial(); }
  void ShowInterstitial(std::function<void()> onClosed) override {
    // The callback moves into the lambda, so it lives as long as the manager keeps that. Calling
    // an empty std::function would throw, hence the check.
    AdManager::Instance().ShowInterstitial("", [onClosed = std::move(onClosed)] {
      if (onClosed) onClosed();
    });
  }
  void LoadInterstitial() override {
    // The load result is dropped; callers learn whether an ad can be shown from
    // CanShowInterstitial.
    AdManager::Instance().LoadInterstitial([](bool) {});
  }
  bool CanShowRewardVideo() override { return AdManager::Instance().CanShowRewardVideo(); }
  void ShowRewardVideo(std::function<void(bool)> onDone) override {
    AdManager::Instance().ShowRewardVideo("", [onDone = std::move(onDone)](bool rewarded) {
      if (onDone) onDone(rewarded);
    });
  }
  void LoadRewardVideo() override {
    AdManager::Instance().LoadRewardVideo([](bool) {});
  }
};

}  // namespace

std::unique_ptr<ResultAds> MakeFacadeResultAds() {
  return std::make_unique<FacadeResultAds>();
}

}  // namespace ui
