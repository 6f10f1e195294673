/*
 * Checks the static ad events through which ad results reach the game. Raising an event fixes the
 * list of subscribers at that moment and hands the delivery to the dispatcher as one foreground
 * action, so listeners run on the main thread in a later step and each raise takes one frame,
 * however many listeners it has. The view lock pair is the exception and runs directly on the
 * calling thread.
 */
#include "quorvex.platform.advertisement/Runtime/AdCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "helpers/AdTestFixture.h"

namespace {

using Quorvex::Platform::Advertisement::AdCallbacks;
using Quorvex::Platform::Advertisement::AdInfo;
using Quorvex::Platform::Advertisement::AdUnitType;
using Quorvex::Utils::Action;
using Strings = std::vector<std::string>;
using RV = AdCallbacks::RewardVideo;

class Listener : public eng::Component {
 public:
  // Both handlers use this without a check, so it must be set before an event is delivered.
  Strings* log = nullptr;
  void OnLoaded(bool ok) { log->push_back(ok ? "loaded" : "failed"); }
  void OnDismissed() { log->push_back("dismissed"); }
};

class AdCallbacksTest : public testutil::AdTestFixture {
 protected:
  Strings log;
  // Creates a new object on each call, so a test that needs the same target twice has to keep the
  // returned reference.
  Listener& listener() {
    auto& l = t.world().createObject("listener").addComponent<Listener>();
    l.log = &log;
    return l;
  }
};

TEST_F(AdCallbacksTest, AddingTheSameCallbackTwiceKeepsItOnce) {
  Listener& l = listener();
  RV::OnLoadedEvent.Add(Action<bool>::Bind<&Listener::OnLoaded>(l));
  RV::OnLoadedEvent.Add(Action<bool>::Bind<&Listener::OnLoaded>(l));
  // Kept in a variable because only copies of one closure compare equal; two separate lambdas
  // would both be added and make the count 3.
  const Action<bool> closure = [this](bool) { log.push_back("closure"); };
  RV::OnLoadedEvent.Add(closure);
  RV::OnLoadedEvent.Add(closure);
  EXPECT_EQ(RV::OnLoadedEvent.Count(), 2u);
  RV::OnLoaded(true);
  t.step();
  EXPECT_EQ(log, (Strings{"loaded", "closure"})) << "subscription order";
  // A newly bound action still finds the stored one, because equality looks at the target and the
  // method.
  RV::OnLoadedEvent.Remove(Action<bool>::Bind<&Listener::OnLoaded>(l));
  EXPECT_EQ(RV::OnLoadedEvent.Count(), 1u);
  RV::OnLoadedEvent.Add(nullptr);
  EXPECT_EQ(RV::OnLoadedEvent.Count(), 1u) << "a null callback is not added";
}

TEST_F(AdCallbacksTest, ARaiseDeliversTheListOfItsMoment) {
  const Action<> early = [this] { log.push_back("early"); };
  const Action<> late = [this] { log.push_back("late"); };
  RV::OnDismissedEvent.Add(early);
  RV::OnDismissed();
  RV::OnDismissedEvent.Add(late);      // added after the raise: misses it
  RV::OnDismissedEvent.Remove(early);  // removed after the raise: still gets it
  t.step();
  EXPECT_EQ(log, Strings{"early"});
  // By now only late is subscribed, so this raise adds one entry and not two.
  RV::OnDismissed();
  t.step();
  EXPECT_EQ(log, (Strings{"early", "late"}));
}

TEST_F(AdCallbacksTest, RaisesFromTheNetworkThreadArriveOnePerFrameInRaiseOrder) {
  const auto main = std::this_thread::get_id();
  bool allOnMain = true;
  RV::OnLoadedEvent.Add([&](bool ok) {
    // Once false, this stays false, so a single delivery on the wrong thread fails the final
    // check.
    allOnMain &= std::this_thread::get_id() == main;
    log.push_back(ok ? "loaded" : "failed");
  });
  RV::OnReceivedRewardEvent.Add([&] { log.push_back("reward"); });
  RV::OnRevenuePaidEvent.Add([&](AdInfo info) { log.push_back("paid " + info.Id); });
  // The thread is joined before the first step, so all four raises are already queued in a known
  // order and each step releases one.
  std::thread([] {
    RV::OnLoaded(false);
    RV::OnRevenuePaid(AdInfo("MaxMediation", "c1", AdUnitType::RewardVideo, "net", 0.5));
    RV::OnReceivedReward();
    RV::OnLoaded(true);
  }).join();
  const Strings frames[] = {{"failed"},
                            {"failed", "paid c1"},
                            {"failed", "paid c1", "reward"},
                            {"failed", "paid c1", "reward", "loaded"}};
  for (const Strings& expected : frames) {
    t.step();
    EXPECT_EQ(log, expected);
  }
  EXPECT_TRUE(allOnMain);
}

TEST_F(AdCallbacksTest, ARaiseWithoutSubscribersIsHarmlessAndStillTakesItsFrame) {
  AdCallbacks::Interstitial::OnClicked();
  AdCallbacks::Banner::OnRevenuePaid(AdInfo{});
  AdCallbacks::Interstitial::OnDismissedEvent.Add([this] { log.push_back("closed"); });
  AdCallbacks::Interstitial::OnDismissed();
  // The two raises without subscribers use up these frames, which leaves "closed" for the third.
  t.step(2);
  EXPECT_TRUE(log.empty());
  t.step();
  EXPECT_EQ(log, Strings{"closed"});
}

TEST_F(AdCallbacksTest, CallbacksOfObjectsDestroyedByAReloadOfMainAreSkippedAndDropped) {
  t.addScene(1, "Main", [](eng::World& w) { w.createObject("Button").addComponent<Listener>(); });
  t.loadSceneNow(1);
  Listener* l = t.world().findComponent<Listener>();
  l->log = &log;
  RV::OnLoadedEvent.Add(Action<bool>::Bind<&Listener::OnLoaded>(*l));
  RV::OnDismissedEvent.Add(Action<>(*l, [this] { log.push_back("closure"); }));
  RV::OnLoaded(true);
  RV::OnDismissed();
  // The reload falls between raise and delivery: the listener was alive when the events were
  // raised and is gone when their turn comes.
  t.loadSceneNow(1);
  t.step(3);
  EXPECT_TRUE(log.empty());
  // Nobody calls Remove here; the counts fall to zero because subscriptions with a destroyed
  // target are discarded.
  EXPECT_EQ(RV::OnLoadedEvent.Count(), 0u) << "dead subscriptions do not pile up across reloads";
  EXPECT_EQ(RV::OnDismissedEvent.Count(), 0u);
}

TEST_F(AdCallbacksTest, ViewLockActionsRunAtOnceOnTheCallingThread) {
  AdCallbacks::OnLockView();  // unset: nothing
  AdCallbacks::SetViewLockEvents([this] { log.push_back("lock"); },
                                 [this] { log.push_back("unlock"); });
  // No step follows before the check, so an action that went through the queue would not have run
  // yet.
  AdCallbacks::OnLockView();
  EXPECT_EQ(log, Strings{"lock"}) << "not through the dispatcher";
  AdCallbacks::OnUnlockView();
  EXPECT_EQ(log, (Strings{"lock", "unlock"}));
}

}  // namespace
