/*
 * Drives the mediation over a recording network and checks both directions: which calls reach the
 * network, and which callbacks the game gets back. A test installs a back end, raises network
 * events through the listener, some from a second thread, and then steps or drains the main
 * thread, where those events are delivered. Nothing but the initialised flag is expected before
 * that step. Time comes from the test's clock, so back-off delays and the grace for a late reward
 * are exact and cost no real waiting.
 */
#include "quorvex.platform.advertisement/ThirdPartyMediation/quorvex.platform.advertisement.maxmediation/Runtime/MaxMediation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "helpers/AdTestFixture.h"
#include "helpers/FakeAdNetwork.h"

namespace {

using namespace Quorvex::Platform::Advertisement;
using Quorvex::Utils::Action;
using Strings = std::vector<std::string>;

// Without units only the key is present, which leaves the ad unit ids empty. The ids differ by
// platform, so a mix-up shows in the recorded text.
MaxMediationSettings settings(bool withUnits = true) {
  eng::Json j = {{"maxSdkKey", "key-from-settings"}};
  if (withUnits) {
    j["bannerAdUnitIdAndroid"] = "ban-a";
    j["interstitialAdUnitIdAndroid"] = "int-a";
    j["rewardVideoAdUnitIdAndroid"] = "rew-a";
    j["bannerAdUnitIdIOS"] = "ban-i";
    j["interstitialAdUnitIdIOS"] = "int-i";
    j["rewardVideoAdUnitIdIOS"] = "rew-i";
  }
  return MaxMediationSettings::FromJson(j);
}

class MaxMediationTest : public testutil::AdTestFixture {
 protected:
  void install(bool withUnits = true) {
    // The fake shares the test's clock, so the time of a recorded call can be compared with a time
    // read in the test.
    auto n = std::make_unique<testutil::FakeAdNetwork>(&t.clock());
    net = n.get();
    // The manager takes ownership of the mediation, and with it the fake. The pointers net and max
    // are borrowed and end with AdManager::Shutdown.
    AdManager::Initialize(std::make_unique<MaxMediation>(std::move(n), settings(withUnits)));
    // The cast holds because the line before installed exactly this type.
    max = static_cast<MaxMediation*>(&AdManager::Instance().mediation());
    AdCallbacks::SetViewLockEvents([this] { ++locks; }, [this] { ++unlocks; });
  }
  // The network reports that it is up, on its own thread.
  void networkUp() {
    // Joined at once: when this returns the handler has run on another thread, while the main
    // thread has not yet taken a step.
    std::thread([this] { net->listener().onSdkInitialized(); }).join();
  }
  eng::ads::AdNetworkListener& network() { return net->listener(); }

  testutil::FakeAdNetwork* net = nullptr;
  MaxMediation* max = nullptr;
  int locks = 0, unlocks = 0;
};

TEST_F(MaxMediationTest, InitializeStartsTheNetworkWithConservativePrivacyFlagsFirst) {
  install();
  // The order matters: the privacy flags have to be in place before the network starts, or it
  // could run with its own defaults.
  EXPECT_EQ(net->callTexts(), (Strings{"setHasUserConsent(false)", "setDoNotSell(true)",
                                       "setSdkKey(key-from-settings)", "start"}));
  EXPECT_TRUE(net->hasListener());
  EXPECT_FALSE(max->IsInitialized());
  EXPECT_EQ(max->MediationName(), "MaxMediation");
  max->Initialize();
  EXPECT_EQ(net->count("start"), 2) << "before the network is up a second start is allowed";
}

TEST_F(MaxMediationTest, TheNetworksInitialisedHandlerOnlySetsTheFlagOffTheMainThread) {
  install();
  bool initialised = false;
  AdCallbacks::OnInitializedEvent.Add([&](bool ok) { initialised = ok; });
  // Removes the start-up calls, so that the lists below hold just what follows the network's
  // report.
  net->clearCalls();
  networkUp();
  EXPECT_TRUE(max->IsInitialized()) << "set at once, on the network's thread";
  EXPECT_TRUE(AdManager::IsInitialized());
  EXPECT_TRUE(net->callTexts().empty()) << "the first loads wait for the main thread";
  t.step();  // main thread: the raise and the first loads
  EXPECT_EQ(net->callTexts(), (Strings{"loadInterstitial(int-a)", "loadRewardedAd(rew-a)"}));
  // The raise was only queued during that step, so the game hears of it one frame after the first
  // loads were asked for.
  EXPECT_FALSE(initialised);
  t.step();  // the raise is delivered
  EXPECT_TRUE(initialised);

  // Once the network is up, another Initialize is turned away with an info line.
  max->Initialize();
  EXPECT_TRUE(t.logs().contains("Quorvex [AdManager] MaxMediation.Initialize:: Already Initialized",
                                eng::LogLevel::Info));
}

TEST_F(MaxMediationTest, EmptyUnitIdsSkipTheFirstLoads) {
  install(false);
  net->clearCalls();
  networkUp();
  // Two steps, as long as the initialised report needs to be handled and raised, so loads would
  // have shown by now.
  t.step(2);
  EXPECT_TRUE(net->callTexts().empty());
}

TEST_F(MaxMediationTest, UnitIdsFollowThePlatform) {
  // Built directly and not through the manager, so two platforms can be compared side by side.
  // Leaving out the platform selects the Android ids here.
  const MaxMediation android(std::make_unique<testutil::FakeAdNetwork>(), settings());
  const MaxMediation iphone(std::make_unique<testutil::FakeAdNetwork>(), settings(),
                            MaxMediation::Platform::IPhone);
  EXPECT_EQ(android.BannerAdUnitId, "ban-a");
  EXPECT_EQ(android.InterstitialAdUnitId, "int-a");
  EXPECT_EQ(android.RewardVideoAdUnitId, "rew-a");
  EXPECT_EQ(iphone.BannerAdUnitId, "ban-i");
  EXPECT_EQ(iphone.InterstitialAdUnitId, "int-i");
  EXPECT_EQ(iphone.RewardVideoAdUnitId, "rew-i");
  // The delay before any failure, from which the back-off starts.
  EXPECT_EQ(android.interstitialReloadDelayMs(), 2000);
}

TEST_F(MaxMediationTest, PrivacyFlagsByRegion) {
  struct Case {
    const char* region;
    bool collect;
    Strings calls;  // what reaches the network
  };
  // In the US the answer is inverted, as collecting means not "do not sell"; in the European
  // regions it is passed on as consent. Case and surrounding blanks do not matter, so " no "
  // counts as NO. "KR" and "Germany" match no rule and send nothing, so the flags keep their
  // earlier values.
  const Case cases[] = {
      {"US", false, {"setDoNotSell(true)"}},
      {"US", true, {"setDoNotSell(false)"}},
      {"DE", true, {"setHasUserConsent(true)"}},
      {"DE", false, {"setHasUserConsent(false)"}},
      {"KR", true, {}},
      {"de", true, {"setHasUserConsent(true)"}},
      {" no ", true, {"setHasUserConsent(true)"}},
      {"EU", true, {"setHasUserConsent(true)"}},
      {"Germany", true, {}},
  };
  install();
  for (const Case& c : cases) {
    // Cleared for each row, because the list must show that the other flag was left alone.
    net->clearCalls();
    max->SetUserPrivacyCollection(c.collect, c.region);
    EXPECT_EQ(net->callTexts(), c.calls) << c.region << " " << c.collect;
  }
}

// A failed load of each attempt: the next one waits 2000, 4000, 8000, 16000, 30000, 30000 ms.
TEST_F(MaxMediationTest, FailedLoadsBackOffAndASuccessResetsTheDelay) {
  install();
  // The delay doubles up to 16000; the next doubling would be 32000 and is cut to 30000, where it
  // stays.
  const int expected[] = {2000, 4000, 8000, 16000, 30000, 30000};
  const std::string load = "loadInterstitial(int-a)";
  max->LoadInterstitial(nullptr);
  for (int delay : expected) {
    const int loadsBefore = net->count(load);
    // Cleared so that the count of 1 below belongs to this failure; 30000 comes up twice in the
    // table.
    t.logs().clear();
    network().onInterstitialLoadFailed("int-a", 204);
    t.step();  // delivered: the back-off schedules the reload
    const double failedAt = t.clock().monotonicSeconds();
    EXPECT_EQ(
        t.logs().count(fmt::format(
            "Quorvex [AdManager] MaxMediation.ReloadInterstitial:: ReloadDelayMs: {}", delay)),
        1);
    // Looks on both sides of the due time: for 2000 ms there must be no load at about 1.95 s and
    // exactly one at about 2.05 s.
    t.stepSeconds(delay / 1000.0 - 0.05);
    EXPECT_EQ(net->count(load), loadsBefore) << "not before " << delay << " ms";
    t.stepSeconds(0.1);
    ASSERT_EQ(net->count(load), loadsBefore + 1) << "after " << delay << " ms";
    // Uses the time stamped on the call itself, which is tighter than the 0.1 s window stepped
    // above.
    EXPECT_GE(net->calls().back().at - failedAt, delay / 1000.0);
  }
  network().onInterstitialLoaded("int-a", {});
  t.step();
  EXPECT_EQ(max->interstitialReloadDelayMs(), 2000);
  t.logs().clear();
  // Fails once more after the success, to prove that the reset delay is really used and not just
  // reported.
  network().onInterstitialLoadFailed("int-a", 204);
  t.step();
  EXPECT_TRUE(t.logs().contains("ReloadDelayMs: 2000"));
}

TEST_F(MaxMediationTest, EachKindHasItsOwnBackOff) {
  install();
  network().onRewardedLoadFailed("rew-a", 204);
  network().onRewardedLoadFailed("rew-a", 204);
  network().onBannerLoadFailed("ban-a", 204);
  t.step(3);
  // The getter gives the delay for the next failure, while the log gives the one just used. Two
  // rewarded failures use 2000 and 4000 and leave 8000; one banner failure uses 2000 and leaves
  // 4000.
  EXPECT_EQ(max->rewardVideoReloadDelayMs(), 8000);
  EXPECT_EQ(max->bannerReloadDelayMs(), 4000);
  EXPECT_EQ(max->interstitialReloadDelayMs(), 2000);
  EXPECT_TRUE(t.logs().contains(
      "Quorvex [AdManager] MaxMediation.ReloadRewardVideo:: ReloadDelayMs: 4000"));
  EXPECT_TRUE(
      t.logs().contains("Quorvex [AdManager] MaxMediation.ReloadBanner:: ReloadDelayMs: 2000"));
  t.stepSeconds(2.1);
  EXPECT_EQ(net->count("createBanner(ban-a,7)"), 1) << "a banner reload is a bottom-centre banner";
}

TEST_F(MaxMediationTest, EveryDisplayResultAsksForTheNextAd) {
  install();
  // The load brings the delay back to 2000. The display then schedules a reload with that value
  // and doubles it, which gives the 4000 checked below.
  network().onRewardedLoaded("rew-a", {});
  network().onRewardedDisplayed("rew-a", {});
  t.step(2);
  EXPECT_EQ(max->rewardVideoReloadDelayMs(), 4000) << "the reload after a show uses the back-off";
  t.stepSeconds(2.1);
  EXPECT_EQ(net->count("loadRewardedAd(rew-a)"), 1);
  network().onRewardedLoaded("rew-a", {});
  t.step();
  EXPECT_EQ(max->rewardVideoReloadDelayMs(), 2000);
  // A failed display has to ask for the next ad as well, otherwise one bad show would end
  // interstitials for the session.
  network().onInterstitialDisplayFailed("int-a", -1, {});
  t.step();
  t.stepSeconds(2.1);
  EXPECT_EQ(net->count("loadInterstitial(int-a)"), 1);
}

// --- The reward answer ----------------------------------------------------------------------

enum class Ev { Displayed, DisplayFailed, Reward, Hidden, Wait500ms, Wait1200ms, ShowAgain };

// One show played as a script. The field ready is what the network answers when the show is asked
// for, and locks is the expected count of both view locks and unlocks.
struct RewardCase {
  const char* name;
  bool ready;
  std::vector<Ev> events;
  std::vector<bool> answers;  // in the order they came
  int locks;
};

TEST_F(MaxMediationTest, RewardAnswers) {
  // A show gives one answer: true if the reward comes before the close or within 1 s after it,
  // otherwise false. A show with no ad ready gives no answer, just a warning. In "two shows" the
  // second request is refused while the first is open, so its false comes before the first one's
  // true.
  const RewardCase cases[] = {
      {"reward then close", true, {Ev::Displayed, Ev::Reward, Ev::Hidden}, {true}, 1},
      {"close only", true, {Ev::Displayed, Ev::Hidden, Ev::Wait1200ms}, {false}, 1},
      {"display failure", true, {Ev::DisplayFailed}, {false}, 1},
      {"not ready", false, {Ev::Wait1200ms}, {}, 0},
      {"two shows", true, {Ev::ShowAgain, Ev::Displayed, Ev::Reward, Ev::Hidden}, {false, true}, 1},
      {"late reward within 1 s",
       true,
       {Ev::Displayed, Ev::Hidden, Ev::Wait500ms, Ev::Reward},
       {true},
       1},
      {"reward after the grace",
       true,
       {Ev::Displayed, Ev::Hidden, Ev::Wait1200ms, Ev::Reward, Ev::Wait1200ms},
       {false},
       1},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's back end before a new one is installed, so no open show or pending
    // grace carries over.
    AdManager::Shutdown();
    install();
    locks = unlocks = 0;
    std::vector<bool> answers;
    auto answer = [&](bool r) { answers.push_back(r); };
    net->rewardedReady = c.ready;
    t.logs().clear();
    AdManager::Instance().ShowRewardVideo("", answer);
    for (Ev e : c.events) {
      switch (e) {
        case Ev::Displayed:
          network().onRewardedDisplayed("rew-a", {});
          break;
        case Ev::DisplayFailed:
          network().onRewardedDisplayFailed("rew-a", -1, {});
          break;
        case Ev::Reward:
          network().onRewardedReceivedReward("rew-a", "Reward", 1, {});
          break;
        case Ev::Hidden:
          network().onRewardedHidden("rew-a", {});
          break;
        case Ev::Wait500ms:
          t.stepSeconds(0.5);
          break;
        case Ev::Wait1200ms:
          t.stepSeconds(1.2);
          break;
        case Ev::ShowAgain:
          // The first show has cleared the flag. Setting it again makes sure the second request is
          // refused for the open show and not for a lack of ads.
          net->rewardedReady = true;
          AdManager::Instance().ShowRewardVideo("", answer);
          break;
      }
      // Delivers each event before the next is raised, so the events are handled one by one in the
      // order of the script.
      drain();
    }
    // Goes past the grace once more, so that a second answer, which would be wrong, has time to
    // arrive before the comparison.
    t.stepSeconds(1.2);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(locks, c.locks);
    EXPECT_EQ(unlocks, c.locks) << "every lock is undone";
    // Still 1 in "two shows": the refused request must not reach the network.
    EXPECT_EQ(net->count("showRewardedAd(rew-a)"), c.ready ? 1 : 0);
    if (!c.ready) {
      EXPECT_TRUE(t.logs().contains(
          "Quorvex [AdManager] MaxMediation.ShowRewardVideo:: Could not show reward video",
          eng::LogLevel::Warning));
    }
    // A show adds handlers to these shared events and has to take them off again, or an old show
    // would answer for a later one.
    EXPECT_EQ(AdCallbacks::RewardVideo::OnReceivedRewardEvent.Count(), 0u) << "handlers left";
    EXPECT_EQ(AdCallbacks::RewardVideo::OnDismissedEvent.Count(), 0u);
  }
}

TEST_F(MaxMediationTest, AfterAnAnswerANewShowCanStart) {
  install();
  int paid = 0;
  for (int round = 0; round < 2; ++round) {
    // Needed in both rounds, because the fake clears the flag when an ad is shown.
    net->rewardedReady = true;
    AdManager::Instance().ShowRewardVideo("", [&](bool r) { paid += r ? 1 : 0; });
    network().onRewardedDisplayed("rew-a", {});
    network().onRewardedReceivedReward("rew-a", "Reward", 1, {});
    network().onRewardedHidden("rew-a", {});
    drain();
  }
  // The second round pays only if the first released its hold on the single open show.
  EXPECT_EQ(paid, 2);
}

TEST_F(MaxMediationTest, TheAnswerOfAShowFromAScreenGoneByThenIsDropped) {
  class Screen : public eng::Component {
   public:
    int answers = 0;
    void OnRewarded(bool) { ++answers; }
  };
  install();
  auto& obj = t.world().createObject("screen");
  auto& screen = obj.addComponent<Screen>();
  net->rewardedReady = true;
  // Bound to the component and not to a bare lambda, so the action can tell that its target is
  // gone.
  AdManager::Instance().ShowRewardVideo("", Action<bool>::Bind<&Screen::OnRewarded>(screen));
  t.world().destroy(obj);
  // Carries out the destruction now, so the screen is really gone before the network reports.
  t.world().flush();
  network().onRewardedDisplayed("rew-a", {});
  network().onRewardedReceivedReward("rew-a", "Reward", 1, {});
  network().onRewardedHidden("rew-a", {});
  drain();  // must not call into the destroyed screen
  // The lock belongs to the show and not to the screen, so it has to be undone even when nobody
  // takes the answer.
  EXPECT_EQ(unlocks, 1);
}

TEST_F(MaxMediationTest, InterstitialClosesOnceAndLogsItsDisplay) {
  struct Case {
    const char* name;
    bool failDisplay;
    const char* logged;
  };
  const Case cases[] = {{"shown and closed", false, "Is interstitial displayed : True"},
                        {"display failure", true, "Is interstitial displayed : False"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdManager::Shutdown();
    install();
    locks = unlocks = 0;
    t.logs().clear();
    int closed = 0;
    net->interstitialReady = true;
    AdManager::Instance().ShowInterstitial("", [&] { ++closed; });
    // The view is locked inside the call itself, before the network reports anything.
    EXPECT_EQ(locks, 1);
    if (c.failDisplay) {
      // No hidden event follows a failed display here, so the failure alone must close the show
      // and undo the lock.
      network().onInterstitialDisplayFailed("int-a", -1, {});
    } else {
      network().onInterstitialDisplayed("int-a", {});
      network().onInterstitialHidden("int-a", {});
    }
    drain();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(t.logs().contains(
        std::string("Quorvex [AdManager] MaxMediation.ShowInterstitial:: ") + c.logged,
        eng::LogLevel::Info));
  }
  // With no ad ready and no callback given, the request must end in a warning without calling
  // anything.
  net->interstitialReady = false;
  AdManager::Instance().ShowInterstitial("", nullptr);
  EXPECT_TRUE(t.logs().contains("Could not show interstitial", eng::LogLevel::Warning));
}

TEST_F(MaxMediationTest, LoadCallbacksAnswerOnceOnTheMainThread) {
  install();
  std::vector<bool> results;
  max->LoadRewardVideo([&](bool ok) { results.push_back(ok); });
  // Both results are queued before the main thread sees either. The callback must take the first,
  // a failure, and be gone when the second is delivered.
  std::thread([this] {
    network().onRewardedLoadFailed("rew-a", 204);
    network().onRewardedLoaded("rew-a", {});  // raised before the first was delivered
  }).join();
  drain();
  EXPECT_EQ(results, std::vector<bool>{false});
  // The back-off keeps a permanent handler on this event, so 1 and not 0 means that the load's own
  // handler was removed.
  EXPECT_EQ(AdCallbacks::RewardVideo::OnLoadedEvent.Count(), 1u) << "only the back-off is left";
}

TEST_F(MaxMediationTest, BannerLoads) {
  install();
  std::vector<bool> results;
  auto note = [&](bool ok) { results.push_back(ok); };
  max->LoadBanner(note);
  // 12 lies outside the known positions and falls back to bottom centre, number 7, the same as the
  // form without a position.
  max->LoadBanner(BannerType::SmartBanner, static_cast<AdPosition>(12), note);
  // Passing null is allowed and adds no answer, which is why four loads end in three results.
  max->LoadBanner(BannerType::SmartBanner, AdPosition::TopLeft, nullptr);
  max->LoadBanner(BannerType::AnchoredAdaptive, 10.5f, 20, note);
  max->ShowBanner();
  max->HideBanner();
  max->DestroyBanner();
  EXPECT_EQ(net->count("createBanner(ban-a,7)"), 2) << "default and out-of-range: bottom centre";
  EXPECT_EQ(net->count("createBanner(ban-a,0)"), 1);
  EXPECT_EQ(net->count("createBanner(ban-a,10.5,20)"), 1);
  EXPECT_EQ(net->count("showBanner(ban-a)"), 1);
  EXPECT_EQ(net->count("hideBanner(ban-a)"), 1);
  EXPECT_EQ(net->count("destroyBanner(ban-a)"), 1);
  // One loaded event answers all the waiting callbacks, as banner loads are not told apart by
  // request.
  network().onBannerLoaded("ban-a", {});
  drain();
  EXPECT_EQ(results, (std::vector<bool>{true, true, true})) << "the point form calls back too";
}

TEST_F(MaxMediationTest, EveryNetworkEventBecomesItsRaise) {
  install();
  Strings seen;
  auto flag = [&](std::string name) {
    // The name is copied into the handler because the parameter ends with this call; seen is
    // shared by reference so that all handlers write to one list.
    return [&seen, name](bool ok) { seen.push_back(name + (ok ? "(true)" : "(false)")); };
  };
  auto plain = [&](std::string name) { return [&seen, name] { seen.push_back(name); }; };
  auto paid = [&](std::string name) {
    return [&seen, name](AdInfo i) {
      // Writes the ad type as its number, so the expected texts carry 0 for banner, 1 for
      // interstitial and 2 for rewarded.
      seen.push_back(fmt::format("{}({},{},{},{},{})", name, i.MediationName, i.Id, i.NetworkName,
                                 static_cast<int>(i.AdUnitType), i.Revenue));
    };
  };
  using B = AdCallbacks::Banner;
  using I = AdCallbacks::Interstitial;
  using R = AdCallbacks::RewardVideo;
  B::OnClickedEvent.Add(plain("B.Clicked"));
  B::OnLoadedEvent.Add(flag("B.Loaded"));
  B::OnRevenuePaidEvent.Add(paid("B.Paid"));
  I::OnClickedEvent.Add(plain("I.Clicked"));
  I::OnLoadedEvent.Add(flag("I.Loaded"));
  I::OnDisplayedEvent.Add(flag("I.Displayed"));
  I::OnRevenuePaidEvent.Add(paid("I.Paid"));
  I::OnDismissedEvent.Add(plain("I.Dismissed"));
  R::OnClickedEvent.Add(plain("R.Clicked"));
  R::OnLoadedEvent.Add(flag("R.Loaded"));
  R::OnDisplayedEvent.Add(flag("R.Displayed"));
  R::OnReceivedRewardEvent.Add(plain("R.Reward"));
  R::OnRevenuePaidEvent.Add(paid("R.Paid"));
  R::OnDismissedEvent.Add(plain("R.Dismissed"));

  // The revenue 0.25 is exact in binary, so it prints as 0.25 without rounding digits.
  const eng::ads::AdRecord ad{"creative", "NetX", 0.25};
  // All events are raised from one other thread before any is delivered. The list is compared in
  // order, so the test also proves that the queue keeps the order of raising. Loaded and failed
  // share one event, told apart by the flag, and so do displayed and display failed.
  std::thread([&] {
    auto& l = network();
    l.onBannerClicked("ban-a", ad);
    l.onBannerLoaded("ban-a", ad);
    l.onBannerLoadFailed("ban-a", 1);
    l.onBannerRevenuePaid("ban-a", ad);
    l.onInterstitialClicked("int-a", ad);
    l.onInterstitialLoaded("int-a", ad);
    l.onInterstitialLoadFailed("int-a", 1);
    l.onInterstitialDisplayed("int-a", ad);
    l.onInterstitialDisplayFailed("int-a", 1, ad);
    l.onInterstitialRevenuePaid("int-a", ad);
    l.onInterstitialHidden("int-a", ad);
    l.onRewardedClicked("rew-a", ad);
    l.onRewardedLoaded("rew-a", ad);
    l.onRewardedLoadFailed("rew-a", 1);
    l.onRewardedDisplayed("rew-a", ad);
    l.onRewardedDisplayFailed("rew-a", 1, ad);
    l.onRewardedReceivedReward("rew-a", "Reward", 1, ad);
    l.onRewardedRevenuePaid("rew-a", ad);
    l.onRewardedHidden("rew-a", ad);
  }).join();
  // The handlers run here on the main thread, after the join, so seen needs no lock.
  drain();
  EXPECT_EQ(seen,
            (Strings{"B.Clicked", "B.Loaded(true)", "B.Loaded(false)",
                     "B.Paid(MaxMediation,creative,NetX,0,0.25)", "I.Clicked", "I.Loaded(true)",
                     "I.Loaded(false)", "I.Displayed(true)", "I.Displayed(false)",
                     "I.Paid(MaxMediation,creative,NetX,1,0.25)", "I.Dismissed", "R.Clicked",
                     "R.Loaded(true)", "R.Loaded(false)", "R.Displayed(true)", "R.Displayed(false)",
                     "R.Reward", "R.Paid(MaxMediation,creative,NetX,2,0.25)", "R.Dismissed"}));
}

TEST_F(MaxMediationTest, AfterShutdownQueuedDeliveriesFindNoBackEnd) {
  install();
  // Queues two kinds of work that would use the back end: a failure that schedules a reload, and
  // the initialised report that starts the first loads.
  network().onRewardedLoadFailed("rew-a", 204);
  network().onSdkInitialized();
  AdManager::Shutdown();  // the back end goes with deliveries still queued
  drain();
  // Longer than the first reload delay of 2000 ms, so a reload that had still been scheduled would
  // come due and reach for the destroyed back end.
  t.stepSeconds(3);
  // The network's report had set the flag at once, so false here shows that the shutdown took it
  // back and no late delivery set it again.
  EXPECT_FALSE(AdManager::IsInitialized());
}

}  // namespace
