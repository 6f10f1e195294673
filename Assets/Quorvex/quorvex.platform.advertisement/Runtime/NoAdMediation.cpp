/*
 * Supplies the answers of the disabled back end: loads report false, and shows log a warning and
 * leave their callback uncalled.
 */
#include "quorvex.platform.advertisement/Runtime/NoAdMediation.h"

#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Platform::Advertisement {

void NoAdMediation::AnswerLoad(const Utils::Action<bool>& loadCallback) {
  if (!loadCallback) return;
  // The callback is captured by copy, because the caller's reference may be gone by the time the
  // dispatcher runs this.
  Utils::ActionManager::Dispatch([loadCallback] { loadCallback(false); });
}

void NoAdMediation::ShowInterstitial(std::string_view placement, Utils::Action<> onClosed) {
  (void)placement;
  (void)onClosed;
  QuorvexAdDebug::LogWarning("Could not show interstitial", "AdManager");
}

void NoAdMediation::ShowRewardVideo(std::string_view placement, Utils::Action<bool> onRewarded) {
  (void)placement;
  (void)onRewarded;
  QuorvexAdDebug::LogWarning("Could not show reward video", "AdManager");
}

}  // namespace Quorvex::Platform::Advertisement
