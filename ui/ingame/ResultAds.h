#pragma once
// The advertisements the result screen asks for: an interstitial after a death and the
// rewarded video that multiplies the skulls. The default goes to the ad facade; tests put
// their own in its place.

#include <functional>
#include <memory>

namespace ui {

class ResultAds {
 public:
  virtual ~ResultAds() = default;
  virtual bool CanShowInterstitial() = 0;
  // onClosed runs when the interstitial is dismissed (on the main thread).
  virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool CanShowRewardVideo() = 0;
  // onDone learns whether the reward was earned.
  virtual void ShowRewardVideo(std::function<void(bool)> onDone) = 0;
  virtual void LoadRewardVideo() = 0;
};

// Forwards to the ad facade, with an empty placement.
std::unique_ptr<ResultAds> MakeFacadeResultAds();

}  // namespace ui
