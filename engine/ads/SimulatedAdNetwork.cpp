/*
 * Plays the part of an ad network by turning each request into delayed events for one listener.
 * Public calls read or change state_ under its lock, copy the outcomes they need and post a task
 * to events_, whose thread builds the AdRecord and calls the listener through raise. Full-screen
 * ads go from load to a ready flag, then through show to the presentation, whose close callback
 * posts closed back to events_. Since outcomes are copied at the request, a later setOutcomes does
 * not change work already posted.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "engine/ads/HeadlessAdPresentation.h"
#include "engine/ads/WindowAdPresentation.h"

namespace eng::ads {
namespace {

constexpr int kNoFill = 204;
constexpr int kDisplayFailed = -1;
constexpr int kNotReady = -24;
constexpr const char* kRewardLabel = "Reward";
constexpr int kRewardAmount = 1;

// A negative delay is treated as none.
std::chrono::milliseconds ms(int v) {
  return std::chrono::milliseconds(v < 0 ? 0 : v);
}

}  // namespace

std::unique_ptr<AdNetwork> createAdNetwork() {
  return std::make_unique<SimulatedAdNetwork>(SimulatedAdOutcomes::load());
}

// Creates the overlay object in the world as well, so it belongs on the main thread.
std::unique_ptr<AdNetwork> createWindowedAdNetwork(World& world) {
  return std::make_unique<SimulatedAdNetwork>(SimulatedAdOutcomes::load(),
                                              WindowAdPresentation::create(world));
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdOutcomes outcomes,
                                       std::shared_ptr<AdPresentation> presentation)
    : self_(std::make_shared<thread::Synchronized<SimulatedAdNetwork*>>(this)),
      events_("SimulatedAdNetwork") {
  if (!presentation) presentation = std::make_shared<HeadlessAdPresentation>();
  state_.with([&](State& s) {
    s.outcomes = std::move(outcomes);
    s.presentation = std::move(presentation);
  });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Close callbacks hold their own share of self_, so the cell outlives the network and they read
  // null from it instead of a dangling pointer.
  self_->set(nullptr);
}

template <typename F>
void SimulatedAdNetwork::raise(F fn) {
  // The pointer is copied under the lock but called outside it, so a listener may call back into
  // the network from its handler.
  AdNetworkListener* listener = state_.with([](const State& s) { return s.listener; });
  if (listener) fn(*listener);
}

AdRecord SimulatedAdNetwork::makeRecord(const std::string& networkName,
                                        const SimulatedUnitOutcome& o, const char* kind) {
  // One counter serves all kinds of ad: a banner and then an interstitial get "sim-banner-1" and
  // "sim-interstitial-2". It has no lock, so this must stay on the network's thread.
  return {fmt::format("sim-{}-{}", kind, ++nextAd_), networkName, o.revenue};
}

void SimulatedAdNetwork::setListener(AdNetworkListener* listener) {
  state_.with([&](State& s) { s.listener = listener; });
}

void SimulatedAdNetwork::setSdkKey(const std::string& key) {
  state_.with([&](State& s) { s.sdkKey = key; });
}

void SimulatedAdNetwork::start() {
  const int delay = state_.with([](State& s) {
    // started() is true from here on, while the listener hears of it only after initMs.
    s.started = true;
    return s.outcomes.initMs;
  });
  events_.postAfter(ms(delay),
                    [this] { raise([](AdNetworkListener& l) { l.onSdkInitialized(); }); });
}

void SimulatedAdNetwork::setHasUserConsent(bool consent) {
  state_.with([&](State& s) { s.consent = consent; });
}

void SimulatedAdNetwork::setDoNotSell(bool doNotSell) {
  state_.with([&](State& s) { s.doNotSell = doNotSell; });
}

// --- Banners --------------------------------------------------------------------------------

void SimulatedAdNetwork::createBanner(const std::string& unitId, BannerPosition position) {
  Banner b;
  b.position = position;
  createBannerAt(unitId, b);
}

void SimulatedAdNetwork::createBanner(const std::string& unitId, float x, float y) {
  Banner b;
  b.x = x;
  b.y = y;
  createBannerAt(unitId, b);
}

void SimulatedAdNetwork::createBannerAt(const std::string& unitId, Banner banner) {
  const auto [o, name] = state_.with([&](State& s) {
    // Creating a banner again under the same id replaces the entry, so it starts out neither
    // loaded nor visible.
    s.banners[unitId] = banner;
    return std::pair{s.outcomes.banner, s.outcomes.networkName};
  });
  // Structured bindings are copied by name (o = o) because C++17 does not let a lambda capture
  // them directly.
  events_.postAfter(ms(o.loadMs), [this, unitId, o = o, name = name] {
    const bool exists = state_.with([&](State& s) {
      // Looked up afresh, since the banner may have been destroyed during the delay and no
      // iterator is kept across the lock.
      auto it = s.banners.find(unitId);
      if (it == s.banners.end()) return false;
      it->second.loaded = o.fill;
      return true;
    });
    if (!exists) return;  // destroyed before it loaded
    if (o.fill) {
      const AdRecord ad = makeRecord(name, o, "banner");
      raise([&](AdNetworkListener& l) { l.onBannerLoaded(unitId, ad); });
    } else {
      raise([&](AdNetworkListener& l) { l.onBannerLoadFailed(unitId, kNoFill); });
    }
  });
}

// Revenue is paid for each change from hidden to visible of a loaded banner. A second show while
// it is visible pays nothing; hiding and showing it again pays once more. An unknown id does
// nothing.
void SimulatedAdNetwork::showBanner(const std::string& unitId) {
  const auto [paid, o, name] = state_.with([&](State& s) {
    auto it = s.banners.find(unitId);
    if (it == s.banners.end()) return std::tuple{false, s.outcomes.banner, s.outcomes.networkName};
    const bool wasHidden = !it->second.visible;
    it->second.visible = true;
    return std::tuple{wasHidden && it->second.loaded, s.outcomes.banner, s.outcomes.networkName};
  });
  if (!paid) return;
  events_.post([this, unitId, o = o, name = name] {
    const AdRecord ad = makeRecord(name, o, "banner");
    raise([&](AdNetworkListener& l) { l.onBannerRevenuePaid(unitId, ad); });
  });
}

void SimulatedAdNetwork::hideBanner(const std::string& unitId) {
  state_.with([&](State& s) {
    if (auto it = s.banners.find(unitId); it != s.banners.end()) it->second.visible = false;
  });
}

void SimulatedAdNetwork::destroyBanner(const std::string& unitId) {
  state_.with([&](State& s) { s.banners.erase(unitId); });
}

// --- Full-screen ads ------------------------------------------------------------------------

void SimulatedAdNetwork::loadInterstitial(const std::string& unitId) {
  load(AdFormat::Interstitial, unitId);
}

void SimulatedAdNetwork::loadRewardedAd(const std::string& unitId) {
  load(AdFormat::Rewarded, unitId);
}

bool SimulatedAdNetwork::isInterstitialReady(const std::string& unitId) const {
  return state_.with([&](const State& s) {
    // find instead of [], so that asking about an unknown unit adds no entry; such a unit is
    // simply not ready.
    auto it = s.interstitialReady.find(unitId);
    return it != s.interstitialReady.end() && it->second;
  });
}

bool SimulatedAdNetwork::isRewardedAdReady(const std::string& unitId) const {
  return state_.with([&](const State& s) {
    auto it = s.rewardedReady.find(unitId);
    return it != s.rewardedReady.end() && it->second;
  });
}

void SimulatedAdNetwork::showInterstitial(const std::string& unitId) {
  show(AdFormat::Interstitial, unitId);
}

void SimulatedAdNetwork::showRewardedAd(const std::string& unitId) {
  show(AdFormat::Rewarded, unitId);
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& unitId) {
  const bool rewarded = format == AdFormat::Rewarded;
  const auto [o, name] = state_.with([&](const State& s) {
    return std::pair{rewarded ? s.outcomes.rewarded : s.outcomes.interstitial,
                     s.outcomes.networkName};
  });
  events_.postAfter(ms(o.loadMs), [this, rewarded, unitId, o = o, name = name] {
    // The flag is set before the event is raised, so a listener can show the ad straight from its
    // loaded handler. The lock is released again before raise, which takes it itself.
    state_.with(
        [&](State& s) { (rewarded ? s.rewardedReady : s.interstitialReady)[unitId] = o.fill; });
    if (!o.fill) {
      raise([&](AdNetworkListener& l) {
        rewarded ? l.onRewardedLoadFailed(unitId, kNoFill)
                 : l.onInterstitialLoadFailed(unitId, kNoFill);
      });
      return;
    }
    const AdRecord ad = makeRecord(name, o, rewarded ? "rewarded" : "interstitial");
    raise([&](AdNetworkListener& l) {
      rewarded ? l.onRewardedLoaded(unitId, ad) : l.onInterstitialLoaded(unitId, ad);
    });
  });
}

void SimulatedAdNetwork::show(AdFormat format, const std::string& unitId) {
  const bool rewarded = format == AdFormat::Rewarded;
  // The ad is used up by the show itself, so a ready check right after it is already false.
  const auto [wasReady, o, name, presentation] = state_.with([&](State& s) {
    auto& ready = rewarded ? s.rewardedReady : s.interstitialReady;
    // For a unit that was never loaded, [] adds a false entry, and the show then fails as not
    // ready.
    const bool was = ready[unitId];
    ready[unitId] = false;
    // The presentation is copied along with the outcome, so this show keeps the one it started
    // with even if setPresentation is called before the task runs.
    return std::tuple{was, rewarded ? s.outcomes.rewarded : s.outcomes.interstitial,
                      s.outcomes.networkName, s.presentation};
  });
  events_.post([this, format, rewarded, unitId, wasReady = wasReady, o = o, name = name,
                presentation = presentation] {
    const AdRecord ad = makeRecord(name, o, rewarded ? "rewarded" : "interstitial");
    if (!wasReady || o.displayFails) {
      // Not being ready takes precedence: a unit that was not loaded reports kNotReady even when
      // displayFails is set.
      const int code = wasReady ? kDisplayFailed : kNotReady;
      raise([&](AdNetworkListener& l) {
        rewarded ? l.onRewardedDisplayFailed(unitId, code, ad)
                 : l.onInterstitialDisplayFailed(unitId, code, ad);
      });
      return;
    }
    // Displayed and revenue events go out before present, so they come ahead of the hidden event
    // even when the presentation closes the ad at once.
    raise([&](AdNetworkListener& l) {
      if (rewarded) {
        l.onRewardedDisplayed(unitId, ad);
        l.onRewardedRevenuePaid(unitId, ad);
      } else {
        l.onInterstitialDisplayed(unitId, ad);
        l.onInterstitialRevenuePaid(unitId, ad);
      }
    });
    presentation->present(format, o.showSeconds,
                          [self = self_, format, unitId, o, ad](bool watchedToEnd) {
                            // The post is made while the cell is locked, so the destructor cannot
                            // clear the pointer between the test and the post. The callback may
                            // come on any thread; closed itself runs on the network's.
                            self->with([&](SimulatedAdNetwork* n) {
                              if (!n) return;  // the network is gone: nothing left to tell
                              n->events_.post([n, format, unitId, o, ad, watchedToEnd] {
                                n->closed(format, unitId, o, ad, watchedToEnd);
                              });
                            });
                          });
  });
}

void SimulatedAdNetwork::closed(AdFormat format, const std::string& unitId,
                                const SimulatedUnitOutcome& o, const AdRecord& ad,
                                bool watchedToEnd) {
  if (format == AdFormat::Interstitial) {
    raise([&](AdNetworkListener& l) { l.onInterstitialHidden(unitId, ad); });
    return;
  }
  // Captures copies, not references, because with AfterClose the reward runs from a later task,
  // when the arguments of closed are gone.
  const auto reward = [this, unitId, ad] {
    raise([&](AdNetworkListener& l) {
      l.onRewardedReceivedReward(unitId, kRewardLabel, kRewardAmount, ad);
    });
  };
  // A rewarded ad closed early earns nothing, whatever the outcome says. Watched to the end,
  // BeforeClose raises reward then hidden; AfterClose raises hidden, then the reward after
  // rewardAfterCloseMs, 200 ms by default.
  const RewardTiming timing = watchedToEnd ? o.reward : RewardTiming::Never;
  if (timing == RewardTiming::BeforeClose) reward();
  raise([&](AdNetworkListener& l) { l.onRewardedHidden(unitId, ad); });
  if (timing == RewardTiming::AfterClose) events_.postAfter(ms(o.rewardAfterCloseMs), reward);
}

// --- Set-up and inspection ------------------------------------------------------------------

void SimulatedAdNetwork::setOutcomes(const SimulatedAdOutcomes& outcomes) {
  state_.with([&](State& s) { s.outcomes = outcomes; });
}

void SimulatedAdNetwork::setPresentation(std::shared_ptr<AdPresentation> presentation) {
  // Null brings back the headless presentation, so state_ always holds one and show and waitIdle
  // can use it untested.
  if (!presentation) presentation = std::make_shared<HeadlessAdPresentation>();
  state_.with([&](State& s) { s.presentation = std::move(presentation); });
}

void SimulatedAdNetwork::waitIdle() {
  for (;;) {
    events_.waitIdle();
    const auto presentation = state_.with([](const State& s) { return s.presentation; });
    // The order of the two tests matters. A presentation lowers its count after the close callback
    // has posted its event, so once the count reads 0 that event is already in events_ for the
    // second test to find.
    if (presentation->inProgress() == 0 && events_.pending() == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string SimulatedAdNetwork::sdkKey() const {
  return state_.with([](const State& s) { return s.sdkKey; });
}

bool SimulatedAdNetwork::started() const {
  return state_.with([](const State& s) { return s.started; });
}

std::optional<bool> SimulatedAdNetwork::hasUserConsent() const {
  return state_.with([](const State& s) { return s.consent; });
}

std::optional<bool> SimulatedAdNetwork::doNotSell() const {
  return state_.with([](const State& s) { return s.doNotSell; });
}

std::optional<SimulatedAdNetwork::Banner> SimulatedAdNetwork::banner(
    const std::string& unitId) const {
  // The return type is spelled out because the two returns, nullopt and a Banner, have different
  // types. The caller gets a copy that later changes do not touch.
  return state_.with([&](const State& s) -> std::optional<Banner> {
    auto it = s.banners.find(unitId);
    if (it == s.banners.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace eng::ads
