/*
 * Checks calls delayed by name, events with plain and owned subscribers, and the seeded random
 * generator. Delayed calls belong to a component and are driven by stepping the test engine, where
 * 30 steps make half a second of scaled time. Event subscribers run in the order they were added.
 * Destroying an object ends both its pending calls and its subscriptions, once a step has flushed
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/testing/Harness.h"

namespace {

class Caller : public eng::Component {
 public:
  // Never ends by itself, so it is still running when stopAllSequences is called.
  eng::Sequence loop() {
    for (;;)
      co_await eng::wait::nextFrame();
  }
};

TEST(DelayedCalls, FireAfterScaledTimeAndSurviveStopAll) {
  eng::testing::TestEngine t;
  auto& c = t.world().createObject("c").addComponent<Caller>();
  int fired = 0;
  c.invoke("Shoot", 0.5f, [&] { ++fired; });
  c.startSequence(c.loop());
  c.stopAllSequences();
  EXPECT_TRUE(c.isInvoking("Shoot"));
  // 0.5 s is 30 steps: nothing may fire after 29, and the next one fires the call.
  t.step(29);
  EXPECT_EQ(fired, 0);
  t.step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(c.isInvoking("Shoot"));
}

TEST(DelayedCalls, CancelByNameRepeatAndDropOnDestroy) {
  eng::testing::TestEngine t;
  auto& o = t.world().createObject("c");
  auto& c = o.addComponent<Caller>();
  int a = 0, b = 0, r = 0;
  c.invoke("A", 0.1f, [&] { ++a; });
  c.invoke("B", 0.1f, [&] { ++b; });
  c.invokeRepeating("R", 0.1f, 0.1f, [&] { ++r; });
  c.cancelInvoke("A");
  t.world().setTimeScale(0);
  t.step(30);
  EXPECT_EQ(b, 0) << "scaled time";
  t.world().setTimeScale(1);
  t.step(30);  // 0.5 s
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, hence five calls.
  EXPECT_EQ(r, 5);
  c.invoke("Late", 0.1f, [&] { ++a; });
  t.world().destroy(o);
  // 20 steps are a third of a second, enough for "Late" and three more repeats had the object
  // lived.
  t.step(20);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(r, 5);
}

TEST(Events, RaiseOverASnapshotAndRemoveByToken) {
  eng::Event<> ev;
  ev.raise();  // empty is safe
  std::vector<int> calls;
  eng::EventToken second;
  ev.add([&] {
    calls.push_back(1);
    ev.add([&] { calls.push_back(3); });  // joins the next raise
  });
  second = ev.add([&] { calls.push_back(2); });
  // The first subscriber adds another while the event is being raised; that one is not in the
  // snapshot, so only 1 and 2 are noted.
  ev.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  ev.remove(second);
  calls.clear();
  ev.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Events, WeakSubscribersAreSkippedOnceTheirOwnerIsGone) {
  eng::testing::TestEngine t;
  auto& o = t.world().createObject("listener");
  auto& c = o.addComponent<Caller>();
  eng::Event<int> ev;
  int got = 0;
  ev.add(c, [&](int v) { got += v; });
  ev.raise(2);
  t.world().destroy(o);
  // Destruction takes effect during a step, so without this one the owner would still be there for
  // the next raise.
  t.step();
  ev.raise(5);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(ev.size(), 0u);
}

TEST(Random, SeededAndWithinRange) {
  // Both generators must make the same calls in the same order: every draw from `a` below is
  // matched by one from `b`, or their values would part in the next round.
  eng::Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 5000; ++i) {
    const float v = a.value();
    EXPECT_EQ(v, b.value());
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    const int n = a.rangeInt(3, 5);
    b.rangeInt(3, 5);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 5);
    sawLow |= n == 3;
    sawHigh |= n == 5;
    const auto p = a.insideUnitCircle();
    b.insideUnitCircle();
    ASSERT_LT(p.x * p.x + p.y * p.y, 1.0f);
    ASSERT_LT(a.index(4), 4);
    b.index(4);
  }
  EXPECT_TRUE(sawLow && sawHigh) << "both ends of an integer range are drawn";
  // An empty range has no valid index; the answer is 0, so a caller must check for emptiness
  // before using it.
  EXPECT_EQ(a.index(0), 0);
  EXPECT_EQ(a.rangeInt(7, 7), 7);
}

}  // namespace
