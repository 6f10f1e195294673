// The whole ad road over the simulated network and its own thread: start-up, first loads,
// rewarded and interstitial shows, as the game drives them frame by frame.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Resources.h"
#include "helpers/AdTestFixture.h"
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

namespace {

namespace fs = std::filesystem;
using namespace Quorvex::Platform::Advertisement;
using eng::ads::RewardTiming;
using eng::ads::SimulatedAdNetwork;
using eng::ads::SimulatedAdOutcomes;

// Gives each test a temporary resource root with its own settings file, since
// MaxMediation::InjectDependency is not handed any settings here.
class AdRoad : public testutil::AdTestFixture {
 protected:
  void SetUp() override {
    saved_ = eng::resources::root();
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("ft-adroad-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "PlatformAdvertisement");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the root points to it.
    std::ofstream(dir_ / "PlatformAdvertisement" / "MaxMediationSettings.json")
        << R"({"maxSdkKey": "test-key", "interstitialAdUnitIdAndroid": "int",
               "rewardVideoAdUnitIdAndroid": "rew", "bannerAdUnitIdAndroid": "ban"})";
    eng::resources::setRoot(dir_);
  }
  void TearDown() override {
    AdManager::Shutdown();  // stops the network's thread before the files go
    eng::resources::setRoot(saved_);
    fs::remove_all(dir_);
  }

  void start(SimulatedAdOutcomes o) {
    auto n = std::make_unique<SimulatedAdNetwork>(o);
    // Ownership moves to the mediation on the next line. This pointer is only borrowed and is dead
    // after AdManager::Shutdown.
    net = n.get();
    MaxMediation::InjectDependency(t.world(), std::move(n));
  }
  // Until the network has nothing left to raise and every delivery has run.
  void settle() {
    // A delivery may ask the network for more, such as a load after start-up, so waiting and
    // draining repeat until both sides are quiet. The cap of 50 rounds keeps an endless exchange
    // from hanging the test.
    for (int i = 0; i < 50; ++i) {
      net->waitIdle();
      if (queueEmpty()) return;
      drain();
    }
  }

  // No waiting for start-up, loads or late rewards, and shows of 10 ms, so that the delays left
  // are those of the mediation.
  static SimulatedAdOutcomes instant() {
    SimulatedAdOutcomes o;
    o.initMs = 0;
    for (auto* u : {&o.banner, &o.interstitial, &o.rewarded}) {
      u->loadMs = 0;
      u->showSeconds = 0.01;
      u->rewardAfterCloseMs = 0;
    }
    return o;
  }

  SimulatedAdNetwork* net = nullptr;
  fs::path saved_, dir_;
};

TEST_F(AdRoad, StartUpBringsTheFirstAdsWithoutTheGameAsking) {
  bool initialised = false;
  AdCallbacks::OnInitializedEvent.Add([&](bool ok) { initialised = ok; });
  start(instant());
  // Read before settle: the key and the two privacy flags must already be set when
  // InjectDependency returns.
  EXPECT_EQ(net->sdkKey(), "test-key");
  EXPECT_EQ(net->hasUserConsent(), false) << "conservative until the boot passes the answers";
  EXPECT_EQ(net->doNotSell(), true);
  settle();
  EXPECT_TRUE(AdManager::IsInitialized());
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(AdManager::Instance().CanShowRewardVideo());
  EXPECT_TRUE(AdManager::Instance().CanShowInterstitial());
  AdManager::Instance().SetUserPrivacyCollection(true, "de");
  EXPECT_EQ(net->hasUserConsent(), true);
}

TEST_F(AdRoad, RewardedVideoAnswersByTheNetworksOutcome) {
  struct Case {
    const char* name;
    RewardTiming reward;
    bool displayFails;
    bool answer;
  };
  const Case cases[] = {
      {"reward before the close", RewardTiming::BeforeClose, false, true},
      {"reward just after the close", RewardTiming::AfterClose, false, true},
      {"no reward", RewardTiming::Never, false, false},
      {"display failure", RewardTiming::BeforeClose, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the back end of the previous case, so each case starts with a new network and no show
    // left open.
    AdManager::Shutdown();
    auto o = instant();
    o.rewarded.reward = c.reward;
    o.rewarded.displayFails = c.displayFails;
    start(o);
    settle();
    ASSERT_TRUE(AdManager::Instance().CanShowRewardVideo());
    std::vector<bool> answers;
    AdManager::Instance().ShowRewardVideo("", [&](bool r) { answers.push_back(r); });
    settle();
    // Without a reward the close alone does not decide the answer; false comes once the grace has
    // run out. The wait also gives a wrong second answer time to appear.
    t.stepSeconds(1.1);  // past the grace for a late reward
    settle();
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
  }
}

TEST_F(AdRoad, AShowIsFollowedByTheNextLoad) {
  start(instant());
  settle();
  int closed = 0;
  AdManager::Instance().ShowInterstitial("", [&] { ++closed; });
  settle();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AdManager::Instance().CanShowInterstitial()) << "used up by the show";
  // The first delay is 2000 ms, so 2.1 s is just past it.
  t.stepSeconds(2.1);  // the reload waits out the back-off
  settle();
  EXPECT_TRUE(AdManager::Instance().CanShowInterstitial());
}

TEST_F(AdRoad, NoFillRetriesWithTheBackOff) {
  auto o = instant();
  o.rewarded.fill = false;
  start(o);
  settle();
  EXPECT_FALSE(AdManager::Instance().CanShowRewardVideo());
  // The first failed load waits 2000 ms and the second 4000 ms; each wait here goes 0.1 s beyond.
  // The third failure then logs 8000.
  t.stepSeconds(2.1);
  settle();
  t.stepSeconds(4.1);
  settle();
  EXPECT_TRUE(t.logs().contains(
      "Quorvex [AdManager] MaxMediation.ReloadRewardVideo:: ReloadDelayMs: 8000"));
}

using AdShippedSettings = testutil::AdTestFixture;

TEST_F(AdShippedSettings, StartTheNetworkOfThisBuild) {
  MaxMediation::InjectDependency(t.world());
  EXPECT_EQ(AdManager::Instance().MediationName(), "MaxMediation");
  EXPECT_FALSE(t.logs().contains("is missing"));
  // Up to 300 waits of 10 ms, about 3 s. No frame is stepped, because the flag is set without help
  // from the main thread.
  for (int i = 0; i < 300 && !AdManager::IsInitialized(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(AdManager::IsInitialized());
}

}  // namespace
