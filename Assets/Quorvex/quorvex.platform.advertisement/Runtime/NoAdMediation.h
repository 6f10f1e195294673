#pragma once
// The back end used when no ad network can be set up (its settings are missing): never ready,
// shows nothing, and answers every load callback with false.

#include "quorvex.platform.advertisement/Runtime/IAdMediation.h"

namespace Quorvex::Platform::Advertisement {

class NoAdMediation final : public IAdMediation {
 public:
  std::string MediationName() const override { return "NoAdMediation"; }
  bool IsInitialized() const override { return false; }
  void Initialize() override {}
  void SetUserPrivacyCollection(bool, std::string_view) override {}
  void LoadBanner(Utils::Action<bool> loadCallback) override { AnswerLoad(loadCallback); }
  void LoadBanner(BannerType, AdPosition, Utils::Action<bool> loadCallback) override {
    AnswerLoad(loadCallback);
  }
  void LoadBanner(BannerType, float, float, Utils::Action<bool> loadCallback) override {
    AnswerLoad(loadCallback);
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void LoadInterstitial(Utils::Action<bool> loadCallback) override { AnswerLoad(loadCallback); }
  bool CanShowInterstitial() const override { return false; }
  void ShowInterstitial(std::string_view placement, Utils::Action<> onClosed) override;
  void LoadRewardVideo(Utils::Action<bool> loadCallback) override { AnswerLoad(loadCallback); }
  bool CanShowRewardVideo() const override { return false; }
  void ShowRewardVideo(std::string_view placement, Utils::Action<bool> onRewarded) override;

 private:
  // On the main thread through the dispatcher, like a real load result.
  static void AnswerLoad(const Utils::Action<bool>& loadCallback);
};

}  // namespace Quorvex::Platform::Advertisement
