#pragma once
// The static hub of everything the mediation back end learns from the ad network. Each event
// has an add/remove list (`...Event`) and a raise named after it without "Event"; raises may
// come from any thread and reach the subscribers on the main thread, one delivery per frame, in
// raise order. The view lock and unlock actions are the exception: they run at once, on the
// calling thread.

#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"
#include "quorvex.platform.advertisement/Runtime/AdEvent.h"
#include "quorvex.platform.advertisement/Runtime/AdInfo.h"

namespace Quorvex::Platform::Advertisement {

class AdCallbacks {
 public:
  AdCallbacks() = delete;

  static inline AdEvent<bool> OnInitializedEvent;
  static inline AdEvent<AdInfo> OnAdImpressionSuccessEvent;
  static void OnInitialized(bool isSuccess) { OnInitializedEvent.Raise(isSuccess); }
  static void OnAdImpressionSuccess(AdInfo adInfo) {
    OnAdImpressionSuccessEvent.Raise(std::move(adInfo));
  }

  // Main thread.
  static void SetViewLockEvents(Utils::Action<> lockEvent, Utils::Action<> unlockEvent);
  static void OnLockView();
  static void OnUnlockView();

  struct Banner {
    static inline AdEvent<bool> OnLoadedEvent;
    static inline AdEvent<> OnClickedEvent;
    static inline AdEvent<AdInfo> OnRevenuePaidEvent;
    static void OnLoaded(bool isSuccess) { OnLoadedEvent.Raise(isSuccess); }
    static void OnClicked() { OnClickedEvent.Raise(); }
    static void OnRevenuePaid(AdInfo adInfo) { OnRevenuePaidEvent.Raise(std::move(adInfo)); }
  };

  struct Interstitial {
    static inline AdEvent<bool> OnLoadedEvent;
    static inline AdEvent<> OnClickedEvent;
    static inline AdEvent<AdInfo> OnRevenuePaidEvent;
    static inline AdEvent<bool> OnDisplayedEvent;
    static inline AdEvent<> OnDismissedEvent;
    static void OnLoaded(bool isSuccess) { OnLoadedEvent.Raise(isSuccess); }
    static void OnClicked() { OnClickedEvent.Raise(); }
    static void OnRevenuePaid(AdInfo adInfo) { OnRevenuePaidEvent.Raise(std::move(adInfo)); }
    static void OnDisplayed(bool isSuccess) { OnDisplayedEvent.Raise(isSuccess); }
    static void OnDismissed() { OnDismissedEvent.Raise(); }
  };

  struct RewardVideo {
    static inline AdEvent<bool> OnLoadedEvent;
    static inline AdEvent<> OnClickedEvent;
    static inline AdEvent<> OnReceivedRewardEvent;
    static inline AdEvent<AdInfo> OnRevenuePaidEvent;
    static inline AdEvent<bool> OnDisplayedEvent;
    static inline AdEvent<> OnDismissedEvent;
    static void OnLoaded(bool isSuccess) { OnLoadedEvent.Raise(isSuccess); }
    static void OnClicked() { OnClickedEvent.Raise(); }
    static void OnReceivedReward() { OnReceivedRewardEvent.Raise(); }
    static void OnRevenuePaid(AdInfo adInfo) { OnRevenuePaidEvent.Raise(std::move(adInfo)); }
    static void OnDisplayed(bool isSuccess) { OnDisplayedEvent.Raise(isSuccess); }
    static void OnDismissed() { OnDismissedEvent.Raise(); }
  };

  // Empties every list and forgets the view actions (shutdown of the ad layer, tests).
  static void Clear();

 private:
  static inline Utils::Action<> lockEvent_;
  static inline Utils::Action<> unlockEvent_;
};

}  // namespace Quorvex::Platform::Advertisement
