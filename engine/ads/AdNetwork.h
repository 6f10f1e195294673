#pragma once
// The ad-mediation network as the SDK's mediation back end sees it: an SDK key and a start, then
// one banner, interstitial and rewarded unit each, named by unit id. The network raises its
// events on a thread of its own through the listener given before start(); the listener must
// only hand them on (it must not touch game objects there).

#include <memory>
#include <string>

namespace eng {
class World;
}

namespace eng::ads {

// The network's record of one ad, as its events carry it.
struct AdRecord {
  std::string creativeId;
  std::string networkName;  // the network that served the ad
  double revenue = 0;
};

// Where a banner sits on the screen.
enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// Every event carries the unit id it concerns. Called on the network's thread.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void onSdkInitialized() = 0;

  virtual void onBannerClicked(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onBannerLoaded(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onBannerLoadFailed(const std::string& unitId, int errorCode) = 0;
  virtual void onBannerRevenuePaid(const std::string& unitId, const AdRecord& ad) = 0;

  virtual void onInterstitialClicked(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onInterstitialLoaded(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onInterstitialLoadFailed(const std::string& unitId, int errorCode) = 0;
  virtual void onInterstitialDisplayed(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onInterstitialDisplayFailed(const std::string& unitId, int errorCode,
                                           const AdRecord& ad) = 0;
  virtual void onInterstitialRevenuePaid(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onInterstitialHidden(const std::string& unitId, const AdRecord& ad) = 0;

  virtual void onRewardedClicked(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onRewardedLoaded(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onRewardedLoadFailed(const std::string& unitId, int errorCode) = 0;
  virtual void onRewardedDisplayed(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onRewardedDisplayFailed(const std::string& unitId, int errorCode,
                                       const AdRecord& ad) = 0;
  virtual void onRewardedReceivedReward(const std::string& unitId, const std::string& label,
                                        int amount, const AdRecord& ad) = 0;
  virtual void onRewardedRevenuePaid(const std::string& unitId, const AdRecord& ad) = 0;
  virtual void onRewardedHidden(const std::string& unitId, const AdRecord& ad) = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Non-owning; set before start(). nullptr stops the events.
  virtual void setListener(AdNetworkListener* listener) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  // Starts the SDK; onSdkInitialized follows on the network's thread.
  virtual void start() = 0;

  virtual void setHasUserConsent(bool consent) = 0;
  virtual void setDoNotSell(bool doNotSell) = 0;

  virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void createBanner(const std::string& unitId, float x, float y) = 0;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void hideBanner(const std::string& unitId) = 0;
  virtual void destroyBanner(const std::string& unitId) = 0;

  virtual void loadInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady(const std::string& unitId) const = 0;
  virtual void showInterstitial(const std::string& unitId) = 0;

  virtual void loadRewardedAd(const std::string& unitId) = 0;
  virtual bool isRewardedAdReady(const std::string& unitId) const = 0;
  virtual void showRewardedAd(const std::string& unitId) = 0;
};

// The network this build has: the simulated one, with its outcomes read from the data file
// "ads/SimulatedAdNetwork" (defaults when the file is missing) and headless presentation.
std::unique_ptr<AdNetwork> createAdNetwork();
// The same network for a build with a window (main thread): its full-screen ads are shown by an
// overlay put into `world` (see WindowAdPresentation) and wait for the player to close them.
std::unique_ptr<AdNetwork> createWindowedAdNetwork(World& world);

}  // namespace eng::ads
