/*
 * Sends ad requests to the simulated network and compares the recorded event lines with the
 * expected order, then checks how outcome settings are read from JSON. Events are raised on the
 * network's own thread, so waitIdle() stands between a request and the check of its lines. It also
 * separates a load from the show that needs it. Settings start from instant(), and a test that
 * needs a delay or a failure changes just those fields. The JSON tests use no network and look at
 * the resulting fields and the captured log.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/helpers/AdEventRecorder.h"
#include "engine/testing/Harness.h"

namespace {

using namespace eng::ads;
using eng::ads::testing::instant;
using eng::ads::testing::Recorder;

using Lines = std::vector<std::string>;

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { net.setListener(&rec); }
  // Detaches the recorder before the members are destroyed, so no late event is sent to it.
  void TearDown() override { net.setListener(nullptr); }
  Recorder rec;
  // Declared after rec and therefore destroyed first, while the recorder still exists.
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
  // Readiness is kept for each ad unit: loading "r1" says nothing about another name.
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
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(SimulatedAdOutcomes&);
    Lines expected;
  };
  // The reward moves behind the close or drops out, while payment stays right after the display. A
  // failed display ends the sequence with no payment, reward or hide. Without fill the show is
  // still requested, so a display failure follows the load failure.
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
    // The outcomes are set before the network is built, and each case has its own network and
    // recorder, so no lines are left from the case before.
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
  // Replaces the outcomes of a network that already exists, before the load that should use them.
  net.setOutcomes(o);
  net.loadInterstitial("i1");
  net.waitIdle();
  // The clock starts once the load is done, so only the show is measured.
  const auto start = std::chrono::steady_clock::now();
  net.showInterstitial("i1");
  net.waitIdle();
  // 0.03 s is 30 ms. Only the lower bound is checked, since a busy machine may take longer.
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
  // A banner placed by coordinates has no named position, so this field is empty and x and y hold
  // the place.
  EXPECT_FALSE(net.banner("p")->position);
  EXPECT_FLOAT_EQ(net.banner("p")->x, 1.5f);
  net.destroyBanner("b");
  // Checked without waitIdle(): the banner must be gone as soon as destroyBanner() returns.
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
  // Lives outside the inner block, so it outlasts the network and can be read afterwards.
  Recorder r;
  {
    SimulatedAdNetwork n(o);
    n.setListener(&r);
    n.loadRewardedAd("u");
    n.waitIdle();
    // There is no waitIdle() here, so the network is destroyed before the 20 ms show has run out.
    // How many earlier events were recorded depends on timing, which is why only the hide is
    // checked below.
    n.showRewardedAd("u");
  }  // the headless close may fire after this point: it must find no network
  // 40 ms is twice the show time, enough for a leftover close to come due.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  for (const auto& l : r.lines())
    EXPECT_NE(l, "r hidden u");
}

// A bad field costs only itself: "loadMs" as text is refused while the other rewarded fields are
// still taken.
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
  // The unknown word "sometimes" leaves the timing at BeforeClose and is reported in the log.
  EXPECT_EQ(o.interstitial.reward, RewardTiming::BeforeClose);
  // The document has no banner section at all, so the unit keeps its defaults.
  EXPECT_TRUE(o.banner.fill);
  EXPECT_TRUE(
      logs.contains("/rewarded/loadMs: \"loadMs\" must be a number", eng::LogLevel::Warning));
  EXPECT_TRUE(logs.contains("unknown reward timing \"sometimes\"", eng::LogLevel::Warning));
}

// Numbers no int or time can hold were cast anyway (undefined behaviour).
TEST(SimulatedAdOutcomes, NumbersOutOfRangeKeepTheDefaultsByName) {
  eng::testing::LogCapture logs;
  // Covers three kinds of refused number: too large (1e300), negative (-5 and -1) and a fraction
  // where whole milliseconds are needed (2.5).
  const auto o = SimulatedAdOutcomes::fromJson(eng::Json::parse(R"({
    "initMs": 1e300, "banner": {"loadMs": -5, "showSeconds": 1e300, "revenue": -1},
    "rewarded": {"rewardAfterCloseMs": 2.5}
  })"));
  // Comparing with a default object keeps the test valid when the defaults change.
  const SimulatedAdOutcomes defaults;
  EXPECT_EQ(o.initMs, defaults.initMs);
  EXPECT_EQ(o.banner.loadMs, defaults.banner.loadMs);
  EXPECT_DOUBLE_EQ(o.banner.showSeconds, defaults.banner.showSeconds);
  EXPECT_DOUBLE_EQ(o.banner.revenue, defaults.banner.revenue);
  EXPECT_EQ(o.rewarded.rewardAfterCloseMs, defaults.rewarded.rewardAfterCloseMs);
  // The path and colon tie each warning to its own field, so one general message could not satisfy
  // all five.
  for (const char* field : {"/initMs:", "/banner/loadMs:", "/banner/showSeconds:",
                            "/banner/revenue:", "/rewarded/rewardAfterCloseMs:"})
    EXPECT_TRUE(logs.contains(field, eng::LogLevel::Warning)) << field;
}

TEST(SimulatedAdOutcomes, TheShippedFileLoads) {
  // Capturing starts before the load, because the check for a missing file relies on the message
  // logged during it.
  eng::testing::LogCapture logs;
  const auto o = SimulatedAdOutcomes::load();
  EXPECT_FALSE(logs.contains("no outcome file"));
  EXPECT_TRUE(o.rewarded.fill);
}

}  // namespace
