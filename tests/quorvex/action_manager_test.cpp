/*
 * Exercises the frame-driven dispatcher: work pushed with a true flag waits in a foreground queue
 * that gives up one entry per engine step, while work pushed with false goes to pool threads
 * behind a pause gate. Most actions append to the fixture's shared list, so stepping the engine
 * and comparing that list shows both order and timing. Delayed requests join the foreground queue
 * once they are due. The last group builds its own engine instead of using the fixture, because it
 * looks at the time when no dispatcher exists yet.
 */
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using Quorvex::Utils::Action;
using Quorvex::Utils::ActionManager;
using Strings = std::vector<std::string>;

class Dispatcher : public ::testing::Test {
 protected:
  eng::testing::TestEngine t;
  // Has to be declared after t, because members are initialised in declaration order and this one
  // needs a live world.
  ActionManager& am = ActionManager::Instance(t.world());
  Strings ran;
  // The action copies s but reaches the list through this, so it may run many frames later as long
  // as the fixture is alive.
  Action<> note(std::string s) {
    return [this, s] { ran.push_back(s); };
  }
};

TEST_F(Dispatcher, StartUpCreatesOneDispatcherObjectKeptAcrossScenes) {
  t.addScene(1, "Main", [](eng::World& w) { w.createObject("Lobby"); });
  EXPECT_EQ(&ActionManager::Instance(t.world()), &am);
  // The form without a world only looks up an existing dispatcher, so it returns a pointer that
  // can be null.
  EXPECT_EQ(ActionManager::Instance(), &am);
  EXPECT_NE(t.world().find("ActionManager"), nullptr);
  t.loadSceneNow(1);
  // Loading the same scene twice checks that a reload neither replaces the dispatcher nor leaves a
  // second one behind.
  t.loadSceneNow(1);
  EXPECT_EQ(ActionManager::Instance(), &am) << "it survives scene loads";
  EXPECT_EQ(t.world().findComponents<ActionManager>().size(), 1u);
}

TEST_F(Dispatcher, ASecondDispatcherInASceneDestroysItsOwnObject) {
  t.addScene(1, "Main", [](eng::World& w) {
    w.createObject("ExtraDispatcher").addComponent<ActionManager>();
  });
  t.loadSceneNow(1);
  t.step();
  EXPECT_EQ(t.world().find("ExtraDispatcher"), nullptr);
  EXPECT_EQ(ActionManager::Instance(), &am);
}

TEST_F(Dispatcher, EmptyQueuePollDoesNothing) {
  EXPECT_TRUE(am.actionQueue().IsForegroundActionEmpty());
  t.step(3);
  EXPECT_TRUE(ran.empty());
  // Taking from an empty queue gives a value that tests false; it neither blocks nor throws.
  EXPECT_FALSE(am.actionQueue().DequeueForegroundAction());
}

TEST_F(Dispatcher, ThreeActionsPushedInOneFrameRunInThreeFramesInPushOrder) {
  am.Enqueue(note("a"), true);
  am.Enqueue(note("b"), true);
  am.Enqueue(note("c"), true);
  // The fourth entry repeats the third: once the three actions are used up, a further frame adds
  // nothing.
  const Strings expected[] = {{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}};
  for (const Strings& afterFrame : expected) {
    t.step();
    EXPECT_EQ(ran, afterFrame);
  }
}

TEST_F(Dispatcher, AThrowingActionIsLoggedAndTheNextRunsInTheNextFrame) {
  am.Enqueue([] { throw std::runtime_error("broken reward"); }, true);
  am.Enqueue(note("next"), true);
  t.step();
  // The throwing action has used up this frame's single slot, so "next" must wait although it was
  // already queued.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(t.logs().count("Quorvex [ActionManager] ActionManager.PollForegroundAction:: "
                           "ActionManager throw Exception broken reward"),
            1);
  // Foreground failures are logged at Info level, unlike background ones, which the later test
  // expects at Error.
  EXPECT_TRUE(t.logs().contains("ActionManager throw Exception", eng::LogLevel::Info));
  t.step();
  EXPECT_EQ(ran, Strings{"next"});
}

TEST_F(Dispatcher, ExceptionsAreNotLoggedWhenLoggingIsOff) {
  am.isEnableLog = false;
  am.Enqueue([] { throw std::runtime_error("quiet"); }, true);
  // The exception is still caught with logging off, otherwise it would leave step() and fail the
  // test here.
  t.step();
  EXPECT_FALSE(t.logs().contains("ActionManager throw Exception"));
}

TEST_F(Dispatcher, ANullActionTakesItsFrameSilently) {
  am.Enqueue(nullptr, true);
  am.Enqueue<int>(nullptr, 3, true);
  am.Enqueue(note("after"), true);
  // The two null actions take one frame each, so these two steps run nothing and the third reaches
  // "after".
  t.step(2);
  EXPECT_TRUE(ran.empty());
  t.step();
  EXPECT_EQ(ran, Strings{"after"});
}

TEST_F(Dispatcher, ParameterisedRequestsKeepTheValuesOfTheMomentOfTheRequest) {
  std::string text = "first";
  am.Enqueue<std::string>([this](std::string s) { ran.push_back(s); }, text, true);
  // Changing the variable after the request must not matter: the queue holds its own copy, so the
  // first frame still pushes "first".
  text = "changed";
  am.Enqueue<int, bool>(
      [this](int n, bool b) { ran.push_back(std::to_string(n) + (b ? "y" : "n")); }, 4, true, true);
  am.Enqueue<int, int, int>(
      [this](int a, int b, int c) { ran.push_back(std::to_string(a + b + c)); }, 1, 2, 3, true);
  am.Enqueue<char, char, char, char>(
      [this](char a, char b, char c, char d) {
        ran.push_back({a, b, c, d});
      },
      'w', 'x', 'y', 'z', true);
  t.step(4);
  // One request runs per step: 4 with true gives "4y", 1 + 2 + 3 gives "6", and the four
  // characters are joined into one string.
  EXPECT_EQ(ran, (Strings{"first", "4y", "6", "wxyz"}));
}

TEST_F(Dispatcher, ADelayedActionRunsOnTheMainThreadNoEarlierThanItsDelay) {
  const double start = t.clock().monotonicSeconds();
  // A negative value means "not run yet", which the checks below use to tell the two states apart.
  double ranAt = -1;
  am.EnqueueWithDelay(2000, [&] { ranAt = t.clock().monotonicSeconds(); });
  t.stepSeconds(1.9);
  EXPECT_LT(ranAt, 0);
  t.stepSeconds(0.2);
  ASSERT_GE(ranAt, 0);
  EXPECT_GE(ranAt - start, 2.0);
  // The upper bound allows two sixtieths of a second, about 33 ms, beyond the delay: a run at 2.02
  // s passes and one at 2.04 s fails.
  EXPECT_LT(ranAt - start, 2.0 + 2.0 / 60);
  EXPECT_EQ(am.DelayedCount(), 0u);
}

TEST_F(Dispatcher, ADueDelayedActionQueuesBehindWhatIsAlreadyWaiting) {
  // Although requested first and with no delay, this isn't put in the queue at once. When it
  // becomes due, "a" and "b" are already waiting, so it runs in the third frame.
  am.EnqueueWithDelay(0, note("delayed"));
  am.Enqueue(note("a"), true);
  am.Enqueue(note("b"), true);
  t.step(3);
  EXPECT_EQ(ran, (Strings{"a", "b", "delayed"}));
}

TEST_F(Dispatcher, DelayedRequestFromAnotherThreadIsCountedFromTheMainThread) {
  std::thread([this] { am.EnqueueWithDelay(500, note("late")); }).join();
  t.step();  // the main thread takes the request
  // 0.45 s stays below the 500 ms delay and the next 0.1 s goes past it, so "late" may appear only
  // in the second stretch.
  t.stepSeconds(0.45);
  EXPECT_TRUE(ran.empty());
  t.stepSeconds(0.1);
  EXPECT_EQ(ran, Strings{"late"});
}

class Target : public eng::Component {
 public:
  // The scene builder can't reach the fixture's list, so the test sets this pointer after loading;
  // Hit() must not run before that.
  Strings* ran = nullptr;
  void Hit() { ran->push_back("hit"); }
};

TEST_F(Dispatcher, ActionsOfObjectsThatAReloadOfMainDestroyedAreSkipped) {
  t.addScene(1, "Main", [](eng::World& w) { w.createObject("Screen").addComponent<Target>(); });
  t.loadSceneNow(1);
  auto* target = t.world().findComponent<Target>();
  ASSERT_NE(target, nullptr);
  target->ran = &ran;
  am.Enqueue(Action<>::Bind<&Target::Hit>(*target), true);
  // This closure touches only the fixture and never the target. That it is skipped too shows that
  // the owner's life decides, not what the body uses.
  am.Enqueue(Action<>(*target, [this] { ran.push_back("closure"); }), true);
  am.EnqueueWithDelay(100, Action<>::Bind<&Target::Hit>(*target));
  t.loadSceneNow(1);  // the climb ends: "Main" again
  // Half a second is well past the 100 ms delay and spans many frames, so an empty list means the
  // actions were skipped and aren't still waiting.
  t.stepSeconds(0.5);
  EXPECT_TRUE(ran.empty());
}

TEST_F(Dispatcher, BackgroundActionsWaitWhileTheApplicationIsPaused) {
  std::atomic<bool> bgRan{false};
  std::atomic<bool> onMain{false};
  const auto main = std::this_thread::get_id();
  am.OnApplicationPause(true);
  EXPECT_TRUE(am.actionQueue().IsBackgroundPaused());
  am.Enqueue(
      [&] {
        // Stored before bgRan, so once the test sees bgRan as true, the value of onMain is settled
        // as well.
        onMain = std::this_thread::get_id() == main;
        bgRan = true;
      },
      false);
  // That something does not happen can only be watched for a while; 50 ms gives a pool thread time
  // to run the action if the gate were open.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(bgRan.load()) << "held back by the gate";
  am.OnApplicationPause(false);
  // Waits in real time, at least 1 ms per turn and 2000 turns at most, because pool threads aren't
  // driven by engine steps.
  for (int i = 0; i < 2000 && !bgRan.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(bgRan.load());
  EXPECT_FALSE(onMain.load()) << "background actions run on a pool thread";
}

TEST_F(Dispatcher, ThePlatformsPauseNotificationWorksTheGate) {
  std::atomic<bool> bgRan{false};
  // Raises the world's event instead of calling OnApplicationPause, which shows that the
  // dispatcher has subscribed to it by itself.
  t.world().applicationPaused.raise(true);
  EXPECT_TRUE(am.actionQueue().IsBackgroundPaused());
  am.Enqueue([&] { bgRan = true; }, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(bgRan.load());
  t.world().applicationPaused.raise(false);
  EXPECT_FALSE(am.actionQueue().IsBackgroundPaused());
  for (int i = 0; i < 2000 && !bgRan.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(bgRan.load());
}

TEST_F(Dispatcher, OnlyTheLiveDispatcherFollowsThePauseNotification) {
  // A second dispatcher placed in a scene removes itself and never subscribes.
  t.addScene(1, "Main", [](eng::World& w) {
    w.createObject("ExtraDispatcher").addComponent<ActionManager>();
  });
  t.loadSceneNow(1);
  t.step();
  EXPECT_EQ(t.world().applicationPaused.size(), 1u);
  t.world().destroy(am.gameObject());
  t.world().flush();
  EXPECT_TRUE(t.world().applicationPaused.empty()) << "a destroyed dispatcher leaves the event";
  t.world().applicationPaused.raise(true);  // nobody left to call
}

TEST_F(Dispatcher, AThrowingBackgroundActionIsLoggedAndTheNextStillRuns) {
  std::atomic<bool> after{false};
  // Closing the gate first lets both actions queue up before either can start, so they are
  // released together.
  am.actionQueue().PauseBackgroundAction();
  am.Enqueue([] { throw std::runtime_error("background trouble"); }, false);
  am.Enqueue([&] { after = true; }, false);
  am.actionQueue().ResumeBackgroundAction();
  // Two pool threads: the two actions may finish in either order.
  const auto logged = [&] {
    return t.logs().contains("ActionManager throw Exception background trouble",
                             eng::LogLevel::Error);
  };
  // Both results come from pool threads, and the flag may be set before the failure is logged, so
  // the loop waits for both.
  for (int i = 0; i < 2000 && !(after.load() && logged()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(after.load());
  EXPECT_TRUE(logged());
}

TEST_F(Dispatcher, ShutdownDropsBackgroundActionsStillAtTheGate) {
  std::atomic<bool> bgRan{false};
  {
    // The block ends the queue's life while its gate is closed, so its destructor has to drop the
    // waiting action instead of running it. The flag is declared outside because the action refers
    // to it.
    Quorvex::Utils::ActionQueue q;
    q.PauseBackgroundAction();
    q.Enqueue([&] { bgRan = true; }, false);
  }
  EXPECT_FALSE(bgRan.load());
}

TEST(DispatcherStartUp, OffTheMainThreadNothingIsEverCreated) {
  eng::testing::TestEngine t;
  ASSERT_EQ(ActionManager::Instance(), nullptr);
  // Starts as true, so the false expected below can only have come from Dispatch.
  bool pushed = true;
  ActionManager* fromThread = nullptr;
  std::thread([&] {
    fromThread = ActionManager::Instance();
    pushed = ActionManager::Dispatch([] {});
  }).join();
  EXPECT_EQ(fromThread, nullptr);
  EXPECT_FALSE(pushed) << "dropped, not queued into nowhere";
  EXPECT_TRUE(t.logs().contains("No dispatcher yet", eng::LogLevel::Error));
  EXPECT_EQ(t.world().find("ActionManager"), nullptr);
}

TEST(DispatcherStartUp, ADestroyedDispatcherIsForgotten) {
  eng::testing::TestEngine t;
  ActionManager::Instance(t.world());
  t.world().destroy(*t.world().find("ActionManager"));
  t.world().flush();
  EXPECT_EQ(ActionManager::Instance(), nullptr);
  // With the dispatcher gone, Dispatch refuses the action even on the main thread; it doesn't
  // create a new dispatcher.
  EXPECT_FALSE(ActionManager::Dispatch([] {}));
}

TEST(DispatcherStartUp, ADispatcherPlacedInTheFirstSceneIsTheOneFound) {
  eng::testing::TestEngine t;
  t.addScene(0, "Boot",
             [](eng::World& w) { w.createObject("Placed").addComponent<ActionManager>(); });
  // The scene has to load before the first Instance(world) call. That call then takes the placed
  // component and creates no object named "ActionManager".
  t.loadSceneNow(0);
  auto* placed = t.world().findComponent<ActionManager>();
  EXPECT_EQ(&ActionManager::Instance(t.world()), placed);
  EXPECT_EQ(t.world().find("ActionManager"), nullptr) << "no second object";
}

}  // namespace
