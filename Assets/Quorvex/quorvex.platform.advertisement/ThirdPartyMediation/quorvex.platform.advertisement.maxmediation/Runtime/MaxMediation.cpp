/*
 * Runs banners, interstitials and rewarded videos through one ad network on behalf of AdManager.
 * Start-up creates the dispatcher, reads the settings and gives AdManager its back end. Network
 * events enter through the listener methods at the end, which raise the matching AdCallbacks
 * events; the handlers registered on those events answer the game's callbacks and drive the
 * reloads. Failed loads and display events schedule another load with a growing delay. Every show
 * has its own shared state, which keeps its callback from being answered twice.
 */
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

#include <algorithm>

#include <fmt/format.h>

#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"
#include "quorvex.platform.advertisement/Runtime/AdManager.h"
#include "quorvex.platform.advertisement/Runtime/AdUtils.h"
#include "quorvex.platform.advertisement/Runtime/BannerPositionOf.h"
#include "quorvex.platform.advertisement/Runtime/NoAdMediation.h"
#include "quorvex.platform.advertisement/Runtime/QuorvexAdDebug.h"

namespace Quorvex::Platform::Advertisement {

using Utils::Action;
using Utils::ActionManager;

// State of one rewarded show, shared by its three event handlers and the delayed answer, which
// keep it alive. Its address is the key under which the handlers are added and removed.
struct MaxMediation::RewardShow {
  Action<bool> onRewarded;
  // The reward event may set this before or after the close.
  bool hasReceivedReward = false;
  // The ad is closed and the view unlocked, but the answer may still be waiting for a late reward.
  bool dismissed = false;
  // Set before onRewarded runs; from then on the handlers of this show return at once.
  bool answered = false;
};

// One interstitial needs no further flags, because a failed display or the close ends it
// immediately.
struct MaxMediation::InterstitialShow {
  Action<> onClosed;
  bool answered = false;
};

namespace {

// Returns one of its arguments by reference, so the result lives no longer than they do. Any
// platform but IPhone gets the Android value.
const std::string& pick(MaxMediation::Platform platform, const std::string& android,
                        const std::string& iphone) {
  return platform == MaxMediation::Platform::IPhone ? iphone : android;
}

// A handler that calls `callback` with the first delivery of `event` and then leaves it.
void subscribeOnce(AdEvent<bool>& event, Action<bool> callback) {
  // The reloads pass null: no handler is added, and their result goes only to the handlers already
  // there.
  if (!callback) return;
  struct Once {
    Action<bool> callback;
    bool fired = false;
  };
  // The handler below holds this pointer, so the address used as its key stays valid while it is
  // registered.
  auto once = std::make_shared<Once>();
  once->callback = std::move(callback);
  event.Add(Action<bool>::Keyed(once.get(), [once, &event](bool isSuccess) {
    if (once->fired) return;  // a second delivery already queued before the removal
    // Marked and removed before the call, so a callback that starts another load adds a fresh
    // handler and is not run again by this one.
    once->fired = true;
    event.Remove(Action<bool>::Keyed(once.get(), nullptr));
    once->callback(isSuccess);
  }));
}

}  // namespace

// --- Start-up -------------------------------------------------------------------------------

void MaxMediation::InjectDependency(eng::World& world) {
  InjectDependency(world, nullptr);
}

void MaxMediation::InjectDependency(eng::World& world,
                                    std::unique_ptr<eng::ads::AdNetwork> network) {
  // The network raises its events on its own thread: the dispatcher must exist first.
  ActionManager::Instance(world);
  const MaxMediationSettings* settings = MaxMediationSettings::Instance();
  if (!settings) {
    QuorvexAdDebug::LogError(
        "Settings resource PlatformAdvertisement/MaxMediationSettings is missing: ads are off",
        "AdManager");
    // AdManager gets a back end even now, so load callbacks are still answered.
    AdManager::Initialize(std::make_unique<NoAdMediation>());
    return;
  }
  // A network passed in is used as it is; otherwise one is created, and only once the settings are
  // known to exist.
  if (!network) network = eng::ads::createAdNetwork();
  AdManager::Initialize(std::make_unique<MaxMediation>(std::move(network), *settings));
}

// Picks the ad unit ids for the platform once and makes no network call; listening and loading
// begin with Initialize.
MaxMediation::MaxMediation(std::unique_ptr<eng::ads::AdNetwork> network,
                           const MaxMediationSettings& settings, Platform platform)
    : BannerAdUnitId(
          pick(platform, settings.BannerAdUnitIdAndroid(), settings.BannerAdUnitIdIOS())),
      InterstitialAdUnitId(pick(platform, settings.InterstitialAdUnitIdAndroid(),
                                settings.InterstitialAdUnitIdIOS())),
      RewardVideoAdUnitId(
          pick(platform, settings.RewardVideoAdUnitIdAndroid(), settings.RewardVideoAdUnitIdIOS())),
      sdkKey_(settings.MaxSdkKey()),
      network_(std::move(network)) {}

MaxMediation::~MaxMediation() {
  // The network was given a plain pointer to this object, so it must let go of it before the
  // members are destroyed.
  if (network_) network_->setListener(nullptr);
}

void MaxMediation::Initialize() {
  if (isInitialized.test()) {
    QuorvexAdDebug::Log("Already Initialized", "AdManager");
    return;
  }
  // The listener and the handlers are in place before start(), so that no early event is missed.
  network_->setListener(this);
  AdCallbacks::Banner::OnLoadedEvent.Add(Action<bool>::Bind<&MaxMediation::ReloadBanner>(*this));
  AdCallbacks::Interstitial::OnLoadedEvent.Add(
      Action<bool>::Bind<&MaxMediation::ReloadInterstitial>(*this));
  AdCallbacks::RewardVideo::OnLoadedEvent.Add(
      Action<bool>::Bind<&MaxMediation::ReloadRewardVideo>(*this));
  AdCallbacks::Interstitial::OnDisplayedEvent.Add(
      Action<bool>::Bind<&MaxMediation::OnInterstitialDisplayed>(*this));
  AdCallbacks::RewardVideo::OnDisplayedEvent.Add(
      Action<bool>::Bind<&MaxMediation::OnRewardVideoDisplayed>(*this));
  // Until the boot passes the player's answers nothing is consented to.
  network_->setHasUserConsent(false);
  // The strict value of this flag is true, the reverse of the consent flag above.
  network_->setDoNotSell(true);
  network_->setSdkKey(sdkKey_);
  network_->start();
}

void MaxMediation::onSdkInitialized() {
  // The flag changes at once on the calling thread; the initialised event and the first loads
  // follow later through the dispatcher.
  isInitialized.set();
  // The raise and the first loads touch callback lists: they run on the main thread.
  ActionManager::Dispatch(Action<>::Bind<&MaxMediation::OnSdkInitializedMain>(*this));
}

void MaxMediation::OnSdkInitializedMain() {
  AdCallbacks::OnInitialized(true);
  // Loaded ahead of any request, and skipped when no ad unit id is set. No banner is created here.
  if (!InterstitialAdUnitId.empty()) LoadInterstitial(nullptr);
  if (!RewardVideoAdUnitId.empty()) LoadRewardVideo(nullptr);
}

void MaxMediation::SetUserPrivacyCollection(bool isEnableUserPrivacyCollection,
                                            std::string_view regionCode) {
  // The region tests compare exactly, so " us " must become "US" first. With true, "US" gives
  // setDoNotSell(false) and "de" gives setHasUserConsent(true). Any other region leaves both flags
  // alone. Call this after Initialize, which sets both back to the strict values.
  const std::string region = AdUtils::NormalizeRegionCode(regionCode);
  if (AdUtils::IsUS(region))
    network_->setDoNotSell(!isEnableUserPrivacyCollection);
  else if (AdUtils::IsEU(region))
    network_->setHasUserConsent(isEnableUserPrivacyCollection);
}

// --- Banners --------------------------------------------------------------------------------

void MaxMediation::LoadBanner(Action<bool> loadCallback) {
  LoadBanner(BannerType::SmartBanner, AdPosition::BottomCenter, std::move(loadCallback));
}

void MaxMediation::LoadBanner(BannerType bannerType, AdPosition position,
                              Action<bool> loadCallback) {
  (void)bannerType;
  // Subscribed before the network call, so that even an immediate result finds the callback.
  subscribeOnce(AdCallbacks::Banner::OnLoadedEvent, std::move(loadCallback));
  network_->createBanner(BannerAdUnitId, ToBannerPosition(position));
}

void MaxMediation::LoadBanner(BannerType bannerType, float x, float y, Action<bool> loadCallback) {
  (void)bannerType;
  subscribeOnce(AdCallbacks::Banner::OnLoadedEvent, std::move(loadCallback));
  network_->createBanner(BannerAdUnitId, x, y);
}

// Show, hide and destroy find the banner by the ad unit id it was created with; no handle is kept.
void MaxMediation::ShowBanner() {
  network_->showBanner(BannerAdUnitId);
}

void MaxMediation::HideBanner() {
  network_->hideBanner(BannerAdUnitId);
}

void MaxMediation::DestroyBanner() {
  network_->destroyBanner(BannerAdUnitId);
}

// --- Loads and the reload back-off ----------------------------------------------------------

void MaxMediation::LoadInterstitial(Action<bool> loadCallback) {
  subscribeOnce(AdCallbacks::Interstitial::OnLoadedEvent, std::move(loadCallback));
  network_->loadInterstitial(InterstitialAdUnitId);
}

void MaxMediation::LoadRewardVideo(Action<bool> loadCallback) {
  subscribeOnce(AdCallbacks::RewardVideo::OnLoadedEvent, std::move(loadCallback));
  network_->loadRewardedAd(RewardVideoAdUnitId);
}

// The network is asked at every call, so no stored copy of the readiness can go stale.
bool MaxMediation::CanShowInterstitial() const {
  return network_->isInterstitialReady(InterstitialAdUnitId);
}

bool MaxMediation::CanShowRewardVideo() const {
  return network_->isRewardedAdReady(RewardVideoAdUnitId);
}

// Hands the load to the dispatcher, to run after delayMs. If there is no dispatcher the chain of
// reloads stops here, because the next one is scheduled only by another load result or display
// event.
void MaxMediation::ScheduleReload(int delayMs, Action<> load) {
  if (ActionManager* dispatcher = ActionManager::Instance())
    dispatcher->EnqueueWithDelay(delayMs, std::move(load));
  else
    QuorvexAdDebug::LogError("No dispatcher: reload not scheduled", "AdManager");
}

// Back-off for banners, run with every load result. A success sets the delay back to the minimum;
// a failure schedules a load and doubles the delay up to the limit. With a minimum of 1000 and a
// limit of 5000, for example, failures after a success wait 1000, 2000, 4000, 5000 and 5000.
void MaxMediation::ReloadBanner(bool isSuccess) {
  if (isSuccess) {
    bannerReloadDelayMs_ = MinReloadDelayMs;
    return;
  }
  QuorvexAdDebug::Log(fmt::format("ReloadDelayMs: {}", bannerReloadDelayMs_), "AdManager");
  ScheduleReload(bannerReloadDelayMs_, Action<>::Bind<&MaxMediation::ReloadBannerNow>(*this));
  // Doubled after scheduling, so the load just queued still waits the old delay.
  bannerReloadDelayMs_ = std::min(LimitReloadDelayMs, bannerReloadDelayMs_ * 2);
}

// The same steps with a delay of its own, so failing interstitials do not slow down the other
// kinds.
void MaxMediation::ReloadInterstitial(bool isSuccess) {
  if (isSuccess) {
    interstitialReloadDelayMs_ = MinReloadDelayMs;
    return;
  }
  QuorvexAdDebug::Log(fmt::format("ReloadDelayMs: {}", interstitialReloadDelayMs_), "AdManager");
  ScheduleReload(interstitialReloadDelayMs_,
                 Action<>::Bind<&MaxMediation::ReloadInterstitialNow>(*this));
  interstitialReloadDelayMs_ = std::min(LimitReloadDelayMs, interstitialReloadDelayMs_ * 2);
}

void MaxMediation::ReloadRewardVideo(bool isSuccess) {
  if (isSuccess) {
    rewardVideoReloadDelayMs_ = MinReloadDelayMs;
    return;
  }
  QuorvexAdDebug::Log(fmt::format("ReloadDelayMs: {}", rewardVideoReloadDelayMs_), "AdManager");
  ScheduleReload(rewardVideoReloadDelayMs_,
                 Action<>::Bind<&MaxMediation::ReloadRewardVideoNow>(*this));
  rewardVideoReloadDelayMs_ = std::min(LimitReloadDelayMs, rewardVideoReloadDelayMs_ * 2);
}

void MaxMediation::ReloadBannerNow() {
  // Even without a callback the result reaches ReloadBanner through the loaded event, which keeps
  // the back-off going.
  LoadBanner(BannerType::SmartBanner, AdPosition::BottomCenter, nullptr);
}

void MaxMediation::ReloadInterstitialNow() {
  LoadInterstitial(nullptr);
}

void MaxMediation::ReloadRewardVideoNow() {
  LoadRewardVideo(nullptr);
}

void MaxMediation::OnInterstitialDisplayed(bool isSuccess) {
  (void)isSuccess;  // a new ad is wanted after every show, displayed or not
  // False takes the failure path on purpose. If the delay stands at 1000, the next load is queued
  // for 1000 and the delay becomes 2000; a successful load puts it back to the minimum, while a
  // failed one waits the 2000.
  ReloadInterstitial(false);
}

void MaxMediation::OnRewardVideoDisplayed(bool isSuccess) {
  (void)isSuccess;
  // The delay counts from the display event, not from the close of the video.
  ReloadRewardVideo(false);
}

// --- Rewarded video -------------------------------------------------------------------------

void MaxMediation::ShowRewardVideo(std::string_view placement, Action<bool> onRewarded) {
  (void)placement;
  // Remains set until FinishRewardShow, so a call during the wait for a late reward is refused as
  // well.
  if (rewardShow_) {
    // The network's reward event names no show: a second one in flight could be paid twice.
    QuorvexAdDebug::LogWarning("Reward video already showing", "AdManager");
    onRewarded(false);
    return;
  }
  if (!CanShowRewardVideo()) {
    QuorvexAdDebug::LogWarning("Could not show reward video", "AdManager");
    // onRewarded stays uncalled here, as IAdMediation states for a video that is not ready; the
    // refusal above does answer.
    return;
  }
  // Undone by a failed display or by the close, not by the reward, which can come while the ad is
  // still open.
  AdCallbacks::OnLockView();
  auto show = std::make_shared<RewardShow>();
  show->onRewarded = std::move(onRewarded);
  rewardShow_ = show;

  AdCallbacks::RewardVideo::OnReceivedRewardEvent.Add(Action<>::Keyed(show.get(), [this, show] {
                                                        if (show->answered) return;
                                                        show->hasReceivedReward = true;
                                                        // While the ad is open the reward is only noted, and
                                                        // the close pays it. After the close it is paid here
                                                        // at once.
                                                        if (show->dismissed)
                                                          FinishRewardShow(
                                                              show, true);  // late, in the grace
                                                      }).WeakTo(*this));
  AdCallbacks::RewardVideo::OnDisplayedEvent.Add(
      Action<bool>::Keyed(show.get(), [this, show](bool isSuccess) {
        // A successful display does not end the show; only a failed one does, with false.
        if (show->answered || isSuccess) return;
        AdCallbacks::OnUnlockView();
        FinishRewardShow(show, false);
      }).WeakTo(*this));
  AdCallbacks::RewardVideo::OnDismissedEvent.Add(
      Action<>::Keyed(show.get(), [this, show] {
        // Drops a repeated close, which would otherwise unlock the view again and queue a second
        // wait.
        if (show->answered || show->dismissed) return;
        show->dismissed = true;
        AdCallbacks::OnUnlockView();
        // Reward then close answers true here. Close then reward answers true from the reward
        // handler, and a close with no reward answers false when the wait ends.
        if (show->hasReceivedReward) {
          FinishRewardShow(show, true);
          return;
        }
        // The reward may trail the close a little: wait for it before saying no.
        ActionManager* dispatcher = ActionManager::Instance();
        // Nothing can be delayed without a dispatcher, so answer now; otherwise the caller would
        // wait forever and rewardShow_ would block later shows.
        if (!dispatcher) {
          FinishRewardShow(show, false);
          return;
        }
        // The flag is read when the wait ends, not when it is queued. If a late reward has already
        // been paid, FinishRewardShow returns without a second answer.
        dispatcher->EnqueueWithDelay(LateRewardGraceMs, Action<>(*this, [this, show] {
                                       FinishRewardShow(show, show->hasReceivedReward);
                                     }));
      }).WeakTo(*this));
  // Comes last, once the state and the handlers are ready for an immediate failure.
  network_->showRewardedAd(RewardVideoAdUnitId);
}

// Single exit of a rewarded show: whichever path arrives first gives the answer, and later ones
// return at the first line.
void MaxMediation::FinishRewardShow(const std::shared_ptr<RewardShow>& show, bool rewarded) {
  if (show->answered) return;
  show->answered = true;
  AdCallbacks::RewardVideo::OnReceivedRewardEvent.Remove(Action<>::Keyed(show.get(), nullptr));
  AdCallbacks::RewardVideo::OnDisplayedEvent.Remove(Action<bool>::Keyed(show.get(), nullptr));
  AdCallbacks::RewardVideo::OnDismissedEvent.Remove(Action<>::Keyed(show.get(), nullptr));
  // Released before the callback, so that onRewarded may start the next video right away.
  if (rewardShow_ == show) rewardShow_.reset();
  show->onRewarded(rewarded);
}

// --- Interstitial ---------------------------------------------------------------------------

void MaxMediation::ShowInterstitial(std::string_view placement, Action<> onClosed) {
  (void)placement;
  if (!CanShowInterstitial()) {
    QuorvexAdDebug::LogWarning("Could not show interstitial", "AdManager");
    return;
  }
  AdCallbacks::OnLockView();
  // No member holds this state; the two handlers keep it alive until FinishInterstitialShow
  // removes them.
  auto show = std::make_shared<InterstitialShow>();
  show->onClosed = std::move(onClosed);
  AdCallbacks::Interstitial::OnDisplayedEvent.Add(
      Action<bool>::Keyed(show.get(), [this, show](bool isSuccess) {
        QuorvexAdDebug::Log(
            fmt::format("Is interstitial displayed : {}", isSuccess ? "True" : "False"),
            "AdManager");
        // A displayed ad is answered by its close, so only a failed display goes on from here.
        if (show->answered || isSuccess) return;
        AdCallbacks::OnUnlockView();
        FinishInterstitialShow(show);
      }).WeakTo(*this));
  AdCallbacks::Interstitial::OnDismissedEvent.Add(Action<>::Keyed(show.get(), [this, show] {
                                                    if (show->answered) return;
                                                    AdCallbacks::OnUnlockView();
                                                    FinishInterstitialShow(show);
                                                  }).WeakTo(*this));
  network_->showInterstitial(InterstitialAdUnitId);
}

void MaxMediation::FinishInterstitialShow(const std::shared_ptr<InterstitialShow>& show) {
  if (show->answered) return;
  // Marked and unsubscribed before onClosed runs, so a new interstitial started from the callback
  // does not reach the handlers of this one.
  show->answered = true;
  AdCallbacks::Interstitial::OnDisplayedEvent.Remove(Action<bool>::Keyed(show.get(), nullptr));
  AdCallbacks::Interstitial::OnDismissedEvent.Remove(Action<>::Keyed(show.get(), nullptr));
  show->onClosed();
}

// --- Event bridge ---------------------------------------------------------------------------

AdInfo MaxMediation::CreateAdInfo(const eng::ads::AdRecord& ad, AdUnitType kind) const {
  // The back end's name and the name of the network in the ad record are passed as separate
  // values; the revenue goes on unchanged.
  return AdInfo(MediationName(), ad.creativeId, kind, ad.networkName, ad.revenue);
}

// The listener methods drop the ad unit id, since the event group already tells the kind, and use
// the ad record only for revenue.
void MaxMediation::onBannerClicked(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Banner::OnClicked();
}
void MaxMediation::onBannerLoaded(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Banner::OnLoaded(true);
}
// The error code is dropped: load callbacks and the back-off learn only that the load failed.
void MaxMediation::onBannerLoadFailed(const std::string&, int) {
  AdCallbacks::Banner::OnLoaded(false);
}
void MaxMediation::onBannerRevenuePaid(const std::string&, const eng::ads::AdRecord& ad) {
  AdCallbacks::Banner::OnRevenuePaid(CreateAdInfo(ad, AdUnitType::Banner));
}

void MaxMediation::onInterstitialClicked(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Interstitial::OnClicked();
}
void MaxMediation::onInterstitialLoaded(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Interstitial::OnLoaded(true);
}
void MaxMediation::onInterstitialLoadFailed(const std::string&, int) {
  AdCallbacks::Interstitial::OnLoaded(false);
}
// Makes OnInterstitialDisplayed schedule the next ad, while the current show goes on waiting for
// its close.
void MaxMediation::onInterstitialDisplayed(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Interstitial::OnDisplayed(true);
}
// Ends the show by itself: the view is unlocked and onClosed runs without a hidden event.
void MaxMediation::onInterstitialDisplayFailed(const std::string&, int, const eng::ads::AdRecord&) {
  AdCallbacks::Interstitial::OnDisplayed(false);
}
void MaxMediation::onInterstitialRevenuePaid(const std::string&, const eng::ads::AdRecord& ad) {
  AdCallbacks::Interstitial::OnRevenuePaid(CreateAdInfo(ad, AdUnitType::Interstitial));
}
void MaxMediation::onInterstitialHidden(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::Interstitial::OnDismissed();
}

void MaxMediation::onRewardedClicked(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnClicked();
}
void MaxMediation::onRewardedLoaded(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnLoaded(true);
}
void MaxMediation::onRewardedLoadFailed(const std::string&, int) {
  AdCallbacks::RewardVideo::OnLoaded(false);
}
void MaxMediation::onRewardedDisplayed(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnDisplayed(true);
}
void MaxMediation::onRewardedDisplayFailed(const std::string&, int, const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnDisplayed(false);
}
// Only the fact of a reward is passed on, so onRewarded says yes or no and not how much.
void MaxMediation::onRewardedReceivedReward(const std::string&, const std::string&, int,
                                            const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnReceivedReward();
}
void MaxMediation::onRewardedRevenuePaid(const std::string&, const eng::ads::AdRecord& ad) {
  AdCallbacks::RewardVideo::OnRevenuePaid(CreateAdInfo(ad, AdUnitType::RewardVideo));
}
// May arrive before the reward event; the wait in ShowRewardVideo covers that order.
void MaxMediation::onRewardedHidden(const std::string&, const eng::ads::AdRecord&) {
  AdCallbacks::RewardVideo::OnDismissed();
}

}  // namespace Quorvex::Platform::Advertisement
