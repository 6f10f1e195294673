#pragma once
// An ad-mediation network of our own for machines without one. It keeps one ad per unit id,
// raises every event on its own thread, and behaves as its outcomes say (fill or no fill, display
// failure, reward before or after the close, delays). Full-screen ads go through an
// AdPresentation (headless by default).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdPresentation.h"
#include "engine/ads/SimulatedAdOutcomes.h"
#include "engine/thread/EventThread.h"
#include "engine/thread/Synchronized.h"

namespace eng::ads {

class SimulatedAdNetwork final : public AdNetwork {
 public:
  explicit SimulatedAdNetwork(SimulatedAdOutcomes outcomes = {},
                              std::shared_ptr<AdPresentation> presentation = nullptr);
  ~SimulatedAdNetwork() override;

  void setListener(AdNetworkListener* listener) override;
  void setSdkKey(const std::string& key) override;
  void start() override;
  void setHasUserConsent(bool consent) override;
  void setDoNotSell(bool doNotSell) override;
  void createBanner(const std::string& unitId, BannerPosition position) override;
  void createBanner(const std::string& unitId, float x, float y) override;
  void showBanner(const std::string& unitId) override;
  void hideBanner(const std::string& unitId) override;
  void destroyBanner(const std::string& unitId) override;
  void loadInterstitial(const std::string& unitId) override;
  bool isInterstitialReady(const std::string& unitId) const override;
  void showInterstitial(const std::string& unitId) override;
  void loadRewardedAd(const std::string& unitId) override;
  bool isRewardedAdReady(const std::string& unitId) const override;
  void showRewardedAd(const std::string& unitId) override;

  // --- Set-up and inspection (tools and tests) ----------------------------------------------
  void setOutcomes(const SimulatedAdOutcomes& outcomes);
  // The window build replaces the headless presentation with its overlay.
  void setPresentation(std::shared_ptr<AdPresentation> presentation);
  // Blocks until no event is waiting and no ad is on screen (a windowed ad waits for the player).
  void waitIdle();
  std::string sdkKey() const;
  bool started() const;
  std::optional<bool> hasUserConsent() const;  // nullopt until set
  std::optional<bool> doNotSell() const;
  struct Banner {
    std::optional<BannerPosition> position;  // created at a position, or
    float x = 0, y = 0;                      // at a point
    bool loaded = false;
    bool visible = false;
  };
  std::optional<Banner> banner(const std::string& unitId) const;

 private:
  struct State {
    SimulatedAdOutcomes outcomes;
    std::shared_ptr<AdPresentation> presentation;
    AdNetworkListener* listener = nullptr;
    std::string sdkKey;
    bool started = false;
    std::optional<bool> consent;
    std::optional<bool> doNotSell;
    std::map<std::string, bool> interstitialReady;
    std::map<std::string, bool> rewardedReady;
    std::map<std::string, Banner> banners;
  };
  using Self = std::shared_ptr<thread::Synchronized<SimulatedAdNetwork*>>;

  // Network thread only.
  AdRecord makeRecord(const std::string& networkName, const SimulatedUnitOutcome& o,
                      const char* kind);
  void createBannerAt(const std::string& unitId, Banner banner);
  void load(AdFormat format, const std::string& unitId);
  void show(AdFormat format, const std::string& unitId);
  void closed(AdFormat format, const std::string& unitId, const SimulatedUnitOutcome& o,
              const AdRecord& ad, bool watchedToEnd);
  // Runs fn(listener) on the network's thread when a listener is set.
  template <typename F>
  void raise(F fn);

  thread::Synchronized<State> state_;
  Self self_;       // cleared first at destruction: late presentation closes find no network
  int nextAd_ = 0;  // network thread only
  thread::EventThread events_;  // last: stops before everything above goes
};

}  // namespace eng::ads
