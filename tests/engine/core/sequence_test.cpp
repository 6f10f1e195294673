/*
 * Runs coroutine routines on components in a test engine stepped frame by frame and checks on
 * which frame each part runs. Walker's routines append "name@frame" to steps, so a test compares
 * that list with the frames it expects after its startSequence and step calls. Frame 0 is the time
 * before the first step, and a step is 1/60 s. Other tests cover ownership: stopping, deactivating
 * or destroying the component that started a sequence ends it.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

using eng::Sequence;
using eng::SequenceHandle;

namespace {

// Records the frame on which each step of its routines ran.
class Walker : public eng::Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;
  SequenceHandle handle;

  void mark(const std::string& what) {
    steps.push_back(what + "@" + std::to_string(time().frameCount));
  }
  Sequence waitScaled(float s) {
    mark("begin");
    co_await eng::wait::seconds(s);
    mark("end");
  }
  Sequence waitReal(float s) {
    co_await eng::wait::realSeconds(s);
    mark("real");
  }
  Sequence frames() {
    mark("f0");
    co_await eng::wait::nextFrame();
    mark("f1");
    co_await eng::wait::nextFrame();
    mark("f2");
  }
  Sequence untilFlag() {
    // The predicate reads flag through this, so a change made by the test between steps is seen in
    // the next step.
    co_await eng::wait::until([this] { return flag; });
    mark("flag");
  }
  Sequence endOfFrame() {
    co_await eng::wait::endOfFrame();
    mark("eof");
  }
  Sequence inner() {
    mark("inner-begin");
    co_await eng::wait::nextFrame();
    mark("inner-end");
  }
  Sequence outer() {
    mark("outer-begin");
    // Awaiting a Sequence runs inner() at once on the same frame; outer() goes on in the frame in
    // which inner() ends, with no extra frame between.
    co_await inner();
    mark("outer-end");
  }
  Sequence forever() {
    for (;;) {
      co_await eng::wait::nextFrame();
      mark("tick");
    }
  }
  Sequence stopsItself() {
    mark("self");
    // This runs while the coroutine's own body is executing, when its frame cannot be destroyed.
    // The body goes on to the next co_await and is not resumed from there.
    stopAllSequences();
    co_await eng::wait::nextFrame();
    mark("never");
  }
  Sequence noWait() {
    mark("instant");
    // Without a co_ keyword the function would not be a coroutine and would have no Sequence to
    // return.
    co_return;
  }
};

class Sequences : public ::testing::Test {
 protected:
  eng::testing::TestEngine t;
  Walker& w = t.world().createObject("walker").addComponent<Walker>();
};

TEST_F(Sequences, FirstSegmentRunsSynchronously) {
  w.startSequence(w.frames());
  EXPECT_EQ(w.steps, (std::vector<std::string>{"f0@0"}));
  t.step(2);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"f0@0", "f1@1", "f2@2"}));
}

TEST_F(Sequences, WaitKinds) {
  struct Case {
    const char* what;
    float seconds;
    int framesToResume;  // counted from the frame the wait began
  };
  // At 60 frames a second: 0.5 s is 30 frames; 0 and negative waits still yield one frame.
  const Case cases[] = {{"half second", 0.5f, 30},
                        {"zero", 0, 1},
                        {"negative", -1, 1},
                        {"one frame's time", 1.0f / 60, 1},
                        {"a bit over", 0.51f, 31}};
  for (const Case& c : cases) {
    w.steps.clear();
    // Cases share one engine, so expected frames count from here: half a second begun at frame 0
    // ends at 30, and the zero wait begun at 30 ends at 31.
    const auto begin = t.world().time().frameCount;
    w.startSequence(w.waitScaled(c.seconds));
    // For a one-frame wait this steps zero frames, so the check below sees the state straight
    // after the start.
    t.step(c.framesToResume - 1);
    EXPECT_EQ(w.steps.size(), 1u) << c.what;
    t.step();
    ASSERT_EQ(w.steps.size(), 2u) << c.what;
    EXPECT_EQ(w.steps[1], "end@" + std::to_string(begin + c.framesToResume)) << c.what;
  }
}

TEST_F(Sequences, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  w.startSequence(w.waitScaled(0.1f));
  w.startSequence(w.waitReal(0.1f));
  // Both waits are 0.1 s, or 6 frames. Scaled time stands still for 60 frames, so that wait still
  // needs all 6 afterwards and ends at 66.
  t.world().setTimeScale(0);
  t.step(60);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin@0", "real@6"}));
  t.world().setTimeScale(1);
  t.step(6);
  EXPECT_EQ(w.steps.back(), "end@66");
}

TEST_F(Sequences, RealWaitCountsAJumpOfTheClock) {
  t.step();
  w.startSequence(w.waitReal(5));
  t.advanceRealTime(5);
  t.step();
  EXPECT_EQ(w.steps, (std::vector<std::string>{"real@2"}));
  EXPECT_FLOAT_EQ(t.world().time().deltaTime, t.world().time().maximumDeltaTime)
      << "game time of a long frame is capped";
}

TEST_F(Sequences, UntilAndEndOfFrame) {
  w.startSequence(w.untilFlag());
  t.step(3);
  EXPECT_TRUE(w.steps.empty());
  w.flag = true;
  t.step();
  EXPECT_EQ(w.steps, (std::vector<std::string>{"flag@4"}));
  w.startSequence(w.endOfFrame());
  EXPECT_EQ(w.steps.size(), 1u);
  t.step();
  EXPECT_EQ(w.steps.back(), "eof@5") << "started outside a frame: the next frame's end";
}

// Starts an end-of-frame wait from its per-frame step.
class LateStarter : public Walker {
 protected:
  void onUpdate() override {
    // Frame 2 is still under way here, so its own end completes the wait; begun between frames, it
    // would end with the next one.
    if (time().frameCount == 2) startSequence(endOfFrame());
  }
};

TEST_F(Sequences, EndOfFrameWaitBegunInAFrameEndsThatFrame) {
  auto& late = t.world().createObject("late").addComponent<LateStarter>();
  t.step(2);
  EXPECT_EQ(late.steps, (std::vector<std::string>{"eof@2"}));
}

TEST_F(Sequences, NestedSequenceRunsInlineAndOuterResumesAfterIt) {
  w.startSequence(w.outer());
  t.step(1);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1",
                                               "outer-end@1"}));
}

TEST_F(Sequences, StopByHandleIsSafeWhenFinishedOrEmpty) {
  SequenceHandle empty;
  w.stopSequence(empty);
  SequenceHandle done = w.startSequence(w.noWait());
  EXPECT_FALSE(w.isRunning(done));
  w.stopSequence(done);
  SequenceHandle h = w.startSequence(w.forever());
  t.step(2);
  EXPECT_TRUE(w.isRunning(h));
  SequenceHandle copy = h;
  w.stopSequence(h);
  EXPECT_FALSE(w.isRunning(copy));
  t.step(3);
  EXPECT_EQ(w.steps.size(), 3u);  // instant, tick, tick
  w.stopSequence(copy);
}

TEST_F(Sequences, StopAllStopsOnlyThisComponentsSequences) {
  auto& other = t.world().createObject("other").addComponent<Walker>();
  w.startSequence(w.forever());
  other.startSequence(other.forever());
  t.step();
  w.stopAllSequences();
  t.step(2);
  EXPECT_EQ(w.steps.size(), 1u);
  EXPECT_EQ(other.steps.size(), 3u);
}

TEST_F(Sequences, ASequenceCanStopItselfSafely) {
  w.startSequence(w.stopsItself());
  t.step(3);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"self@0"}));
  EXPECT_EQ(w.runningSequenceCount(), 0u);
}

TEST_F(Sequences, DeactivationStopsAndReactivationDoesNotResume) {
  w.startSequence(w.forever());
  t.step();
  w.gameObject().setActive(false);
  t.step();
  w.gameObject().setActive(true);
  t.step(3);
  EXPECT_EQ(w.steps, (std::vector<std::string>{"tick@1"}));
}

TEST_F(Sequences, DisablingOnlyTheComponentKeepsThemRunning) {
  w.startSequence(w.forever());
  w.setEnabled(false);
  t.step(2);
  EXPECT_EQ(w.steps.size(), 2u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsALoggedNoOp) {
  w.gameObject().setActive(false);
  // frames() only creates the coroutine; its body waits for startSequence, which refuses here, so
  // not even "f0" is recorded.
  SequenceHandle h = w.startSequence(w.frames());
  EXPECT_FALSE(w.isRunning(h));
  EXPECT_TRUE(w.steps.empty());
  EXPECT_TRUE(t.logs().contains("sequence not started", eng::LogLevel::Warning));
}

// A local whose destructor tells whether the frame was destroyed.
struct Flag {
  bool* destroyed;
  ~Flag() { *destroyed = true; }
};

class Holder : public eng::Component {
 public:
  bool resumed = false;
  Sequence run(bool* destroyed) {
    // f lives in the coroutine frame across the wait, so its destructor runs when the frame is
    // destroyed, even if the body never resumes.
    Flag f{destroyed};
    co_await eng::wait::seconds(1);
    resumed = true;
  }
};

TEST_F(Sequences, DestroyingTheOwnerMidWaitDestroysTheFrame) {
  bool destroyed = false;
  auto& o = t.world().createObject("holder");
  auto& hold = o.addComponent<Holder>();
  hold.startSequence(hold.run(&destroyed));
  // Ten frames are a sixth of a second, well inside the one-second wait.
  t.step(10);
  t.world().destroy(o);
  t.step();
  EXPECT_TRUE(destroyed);
  t.step(120);  // nothing may resume into the freed component
  EXPECT_EQ(t.world().sequenceCount(), 0u);
}

TEST_F(Sequences, ARoutineOfAnotherComponentRunsOnTheStarter) {
  auto& other = t.world().createObject("other").addComponent<Walker>();
  SequenceHandle h = w.startSequence(other.forever());
  t.step();
  EXPECT_EQ(other.steps.size(), 1u);
  w.gameObject().setActive(false);  // the starter owns it
  t.step(2);
  EXPECT_EQ(other.steps.size(), 1u);
  EXPECT_FALSE(w.isRunning(h));
}

TEST_F(Sequences, ResumeInStartOrder) {
  auto& second = t.world().createObject("second").addComponent<Walker>();
  std::vector<std::string> order;
  // tagged must outlive its coroutines, which reach order through the closure; name is taken by
  // value so each coroutine frame holds its own copy.
  auto tagged = [&](std::string name) -> Sequence {
    co_await eng::wait::nextFrame();
    order.push_back(name);
  };
  // second was created after w but starts first, so the order cannot come from object creation.
  second.startSequence(tagged("first-started"));
  w.startSequence(tagged("second-started"));
  t.step();
  EXPECT_EQ(order, (std::vector<std::string>{"first-started", "second-started"}));
}

}  // namespace
