/*
 * Keeps the view lock and unlock actions, which are called directly without the dispatcher, and
 * resets the whole hub. Setting a new pair replaces both old actions.
 */
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"

namespace Quorvex::Platform::Advertisement {

void AdCallbacks::SetViewLockEvents(Utils::Action<> lockEvent, Utils::Action<> unlockEvent) {
  lockEvent_ = std::move(lockEvent);
  unlockEvent_ = std::move(unlockEvent);
}

void AdCallbacks::OnLockView() {
  lockEvent_();
}

void AdCallbacks::OnUnlockView() {
  unlockEvent_();
}

// Deliveries already queued hold their own snapshot of the list, so clearing does not cancel them.
// An event added to the hub needs its own line here.
void AdCallbacks::Clear() {
  OnInitializedEvent.Clear();
  OnAdImpressionSuccessEvent.Clear();
  Banner::OnLoadedEvent.Clear();
  Banner::OnClickedEvent.Clear();
  Banner::OnRevenuePaidEvent.Clear();
  Interstitial::OnLoadedEvent.Clear();
  Interstitial::OnClickedEvent.Clear();
  Interstitial::OnRevenuePaidEvent.Clear();
  Interstitial::OnDisplayedEvent.Clear();
  Interstitial::OnDismissedEvent.Clear();
  RewardVideo::OnLoadedEvent.Clear();
  RewardVideo::OnClickedEvent.Clear();
  RewardVideo::OnReceivedRewardEvent.Clear();
  RewardVideo::OnRevenuePaidEvent.Clear();
  RewardVideo::OnDisplayedEvent.Clear();
  RewardVideo::OnDismissedEvent.Clear();
  lockEvent_ = nullptr;
  unlockEvent_ = nullptr;
}

}  // namespace Quorvex::Platform::Advertisement
