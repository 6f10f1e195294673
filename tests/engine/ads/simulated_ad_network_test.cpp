#include "engine/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/testing/Harness.h"

namespace {

using namespace eng::ads;

// Writes every event as one line and notes whether any arrived on the caller's thread.
class Recorder final : public AdNetworkListener {
 public:
  std::vector<std::string> lines() const {
    std::lock_guard lock(m_);
    return lines_;
  }
  bool anyOnMainThread() const { return onMain_.load(); }

  void onSdkInitialized() override { note("init"); }
  void onBannerClicked(const std::string& u, const AdRecord&) override {
    note("banner clicked " + u);
  }
  void onBannerLoaded(const std::string& u, const AdRecord&) override {
    note("banner loaded " + u);
  }
  void onBannerLoadFailed(const std::string& u, int) override { note("banner failed " + u); }
  void onBannerRevenuePaid(const std::string& u, const AdRecord& ad) override {
    note(fmt::format("banner paid {} {}", u, ad.revenue));
  }
  void onInterstitialClicked(const std::string& u, const AdRecord&) override {
    note("i clicked " + u);
  }
  void onInterstitialLoaded(const std::string& u, const AdRecord&) override {
    note("i loaded " + u);
  }
  void onInterstitialLoadFailed(const std::string& u, int) override { note("i load failed " + u); }
  void onInterstitialDisplayed(const std::string& u, const AdRecord&) override {
    note("i displayed " + u);
  }
  void onInterstitialDisplayFailed(const std::string& u, int, const AdRecord&) override {
    note("i display failed " + u);
  }
  void onInterstitialRevenuePaid(const std::string& u, const AdRecord&) override {
    note("i paid " + u);
  }
  void onInterstitialHidden(const std::string& u, const AdRecord&) override {
    note("i hidden " + u);
  }
  void onRewardedClicked(const std::string& u, const AdRecord&) override { note("r clicked " + u); }
  void onRewardedLoaded(const std::string& u, const AdRecord& ad) override {
    note(fmt::format("r loaded {} by {}", u, ad.networkName));
  }
  void onRewardedLoadFailed(const std::string& u, int) override { note("r load failed " + u); }
  void onRewardedDisplayed(const std::string& u, const AdRecord&) override {
    note("r displayed " + u);
  }
  void onRewardedDisplayFailed(const std::string& u, int, const AdRecord&) override {
    note("r display failed " + u);
  }
  void onRewardedReceivedReward(const std::string& u, const std::string&, int,
                                const AdRecord&) override {
    note("r reward " + u);
  }
  void onRewardedRevenuePaid(const std::string& u, const AdRecord&) override {
    note("r paid " + u);
  }
  void onRewardedHidden(const std::string& u, const AdRecord&) override { note("r hidden " + u); }

 private:
  void note(std::string s) {
    if (std::this_thread::get_id() == main_) onMain_ = true;
    std::lock_guard lock(m_);
    lines_.push_back(std::move(s));
  }
  const std::thread::id main_ = std::this_thread::get_id();
  mutable std::mutex m_;
  std::vector<std::string> lines_;
  std::atomic<bool> onMain_{false};
};

SimulatedAdOutcomes instant() {
  SimulatedAdOutcomes o;
  o.initMs = 0;
  for (auto* u : {&o.banner, &o.interstitial, &o.rewarded}) {
    u->loadMs = 0;
    u->showSeconds = 0;
    u->rewardAfterCloseMs = 0;
  }
  return o;
}

using Lines = std::vector<std::string>;

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { net.setListener(&rec); }
  void TearDown() override { net.setListener(nullptr); }
  Recorder rec;
  SimulatedAdNetwork net{instant()};
};

TEST_F(SimulatedAdNetworkTest, StartRaisesInitialisedOnTheNetworksThread) {
  net.setSdkKey("key-1");
  net.start();
  net.waitIdle();
  EXPECT_EQ(rec.lines(), (Lines{"init"}));
  EXPECT_FALSE(rec.anyOnMainThread());
  EXPECT_EQ(net.sdkKey(), "key-1");
  EXPECT_TRUE(net.started());
}

TEST_F(SimulatedAdNetworkTest, RewardedRunsLoadedDisplayedPaidRewardHiddenAndIsUsedUp) {
  net.loadRewardedAd("r1");
  net.waitIdle();
  EXPECT_TRUE(net.isRewardedAdReady("r1"));
  EXPECT_FALSE(net.isRewardedAdReady("other"));
  net.showRewardedAd("r1");
  EXPECT_FALSE(net.isRewardedAdReady("r1")) << "the show uses the ad up at once";
  net.waitIdle();
  EXPECT_EQ(rec.lines(), (Lines{"r loaded r1 by Simulated", "r displayed r1", "r paid r1",
                                "r reward r1", "r hidden r1"}));
  EXPECT_FALSE(rec.anyOnMainThread());
}

TEST_F(SimulatedAdNetworkTest, OutcomesDecideTheEventSequence) {
  struct Case {
    const char* name;
    void (*setup)(SimulatedAdOutcomes&);
    Lines expected;
  };
  const Case cases[] = {
      {"reward after the close",
       [](SimulatedAdOutcomes& o) { o.rewarded.reward = RewardTiming::AfterClose; },
       {"r loaded u by Simulated", "r displayed u", "r paid u", "r hidden u", "r reward u"}},
      {"no reward",
       [](SimulatedAdOutcomes& o) { o.rewarded.reward = RewardTiming::Never; },
       {"r loaded u by Simulated", "r displayed u", "r paid u", "r hidden u"}},
      {"display failure",
       [](SimulatedAdOutcomes& o) { o.rewarded.displayFails = true; },
       {"r loaded u by Simulated", "r display failed u"}},
      {"no fill",
       [](SimulatedAdOutcomes& o) { o.rewarded.fill = false; },
       {"r load failed u", "r display failed u"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    SimulatedAdOutcomes o = instant();
    c.setup(o);
    SimulatedAdNetwork n(o);
    n.setListener(&r);
    n.loadRewardedAd("u");
    n.waitIdle();
    n.showRewardedAd("u");
    n.waitIdle();
    EXPECT_EQ(r.lines(), c.expected) << c.name;
    n.setListener(nullptr);
  }
}

TEST_F(SimulatedAdNetworkTest, InterstitialShowsForItsTimeThenHides) {
  auto o = instant();
  o.interstitial.showSeconds = 0.03;
  net.setOutcomes(o);
  net.loadInterstitial("i1");
  net.waitIdle();
  const auto start = std::chrono::steady_clock::now();
  net.showInterstitial("i1");
  net.waitIdle();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  EXPECT_EQ(rec.lines(), (Lines{"i loaded i1", "i displayed i1", "i paid i1", "i hidden i1"}));
}

TEST_F(SimulatedAdNetworkTest, BannersLoadAtTheirPlaceAndPayWhenShown) {
  net.createBanner("b", BannerPosition::TopLeft);
  net.waitIdle();
  ASSERT_TRUE(net.banner("b"));
  EXPECT_EQ(net.banner("b")->position, BannerPosition::TopLeft);
  EXPECT_TRUE(net.banner("b")->loaded);
  net.showBanner("b");
  net.showBanner("b");  // already visible: not paid twice
  net.waitIdle();
  EXPECT_EQ(rec.lines(), (Lines{"banner loaded b", "banner paid b 0.01"}));
  net.createBanner("p", 1.5f, 2.5f);
  net.waitIdle();
  EXPECT_FALSE(net.banner("p")->position);
  EXPECT_FLOAT_EQ(net.banner("p")->x, 1.5f);
  net.destroyBanner("b");
  EXPECT_FALSE(net.banner("b"));
}

TEST_F(SimulatedAdNetworkTest, PrivacyFlagsAreUnsetUntilSet) {
  EXPECT_FALSE(net.hasUserConsent());
  EXPECT_FALSE(net.doNotSell());
  net.setHasUserConsent(true);
  net.setDoNotSell(false);
  EXPECT_EQ(net.hasUserConsent(), true);
  EXPECT_EQ(net.doNotSell(), false);
}

TEST_F(SimulatedAdNetworkTest, DestroyingWhileAnAdIsUpIsSafe) {
  auto o = instant();
  o.rewarded.showSeconds = 0.02;
  Recorder r;
  {
    SimulatedAdNetwork n(o);
    n.setListener(&r);
    n.loadRewardedAd("u");
    n.waitIdle();
    n.showRewardedAd("u");
  }  // the headless close may fire after this point: it must find no network
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  for (const auto& l : r.lines())
    EXPECT_NE(l, "r hidden u");
}

TEST(SimulatedAdOutcomes, ReadsTheFileFormatAndKeepsDefaultsForTheRest) {
  eng::testing::LogCapture logs;
  const auto o = SimulatedAdOutcomes::fromJson(eng::Json::parse(R"({
    "initMs": 7, "networkName": "Other",
    "rewarded": {"fill": false, "reward": "after_close", "rewardAfterCloseMs": 900, "loadMs": "x"},
    "interstitial": {"displayFails": true, "showSeconds": 1.5, "reward": "sometimes"}
  })"));
  EXPECT_EQ(o.initMs, 7);
  EXPECT_EQ(o.networkName, "Other");
  EXPECT_FALSE(o.rewarded.fill);
  EXPECT_EQ(o.rewarded.reward, RewardTiming::AfterClose);
  EXPECT_EQ(o.rewarded.rewardAfterCloseMs, 900);
  EXPECT_EQ(o.rewarded.loadMs, SimulatedUnitOutcome{}.loadMs) << "wrong kind keeps the default";
  EXPECT_TRUE(o.interstitial.displayFails);
  EXPECT_DOUBLE_EQ(o.interstitial.showSeconds, 1.5);
  EXPECT_EQ(o.interstitial.reward, RewardTiming::BeforeClose);
  EXPECT_TRUE(o.banner.fill);
  EXPECT_TRUE(logs.contains("\"loadMs\" has the wrong kind", eng::LogLevel::Warning));
  EXPECT_TRUE(logs.contains("unknown reward timing \"sometimes\"", eng::LogLevel::Warning));
}

TEST(SimulatedAdOutcomes, TheShippedFileLoads) {
  eng::testing::LogCapture logs;
  const auto o = SimulatedAdOutcomes::load();
  EXPECT_FALSE(logs.contains("no outcome file"));
  EXPECT_TRUE(o.rewarded.fill);
}

}  // namespace
