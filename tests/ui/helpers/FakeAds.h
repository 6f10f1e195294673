#pragma once
// The advertisements of a screen as a test scripts them: which are ready, what was shown and
// loaded, and the callbacks the test finishes by hand.

#include <functional>

#include "ui/ingame/ResultAds.h"

namespace testutil {

class FakeAds : public ui::ResultAds {
 public:
  bool interstitialReady = false, videoReady = false;
  int interstitialsShown = 0, interstitialLoads = 0, videosShown = 0, videoLoads = 0;
  std::function<void()> closeInterstitial;
  std::function<void(bool)> finishVideo;
  bool CanShowInterstitial() override { return interstitialReady; }
  void ShowInterstitial(std::function<void()> onClosed) override {
    ++interstitialsShown;
    closeInterstitial = std::move(onClosed);
  }
  void LoadInterstitial() override { ++interstitialLoads; }
  bool CanShowRewardVideo() override { return videoReady; }
  void ShowRewardVideo(std::function<void(bool)> onDone) override {
    ++videosShown;
    finishVideo = std::move(onDone);
  }
  void LoadRewardVideo() override { ++videoLoads; }
};

}  // namespace testutil
