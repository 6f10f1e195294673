// Scoped time-scale requests: the smallest request wins, and every request ends with its owner
// (a sequence stopped, finished or switched off), so overlapping slow motions never leave the
// game slowed.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/TimeScales.h"
#include "engine/testing/Harness.h"

namespace {

class SlowMotion : public eng::Component {
 public:
  eng::SequenceHandle start(float scale, float seconds) {
    return startSequence(slow(scale, seconds));
  }

 private:
  eng::Sequence slow(float scale, float seconds) {
    const eng::TimeScaleRequest request = world().timeScales().request(scale);
    co_await eng::wait::seconds(seconds);
  }
};

TEST(TimeScales, TheSmallestOfBaseAndRequestsIsInEffect) {
  eng::Time time;
  eng::TimeScales scales(time);
  EXPECT_FLOAT_EQ(time.timeScale, 1);
  eng::TimeScaleRequest half = scales.request(0.5f);
  eng::TimeScaleRequest third = scales.request(0.333f);
  EXPECT_FLOAT_EQ(time.timeScale, 0.333f);
  scales.setBase(0);  // a pause during slow motion pauses
  EXPECT_FLOAT_EQ(time.timeScale, 0);
  scales.setBase(1);  // and the resume keeps the slow motion
  EXPECT_FLOAT_EQ(time.timeScale, 0.333f);
  third.release();
  EXPECT_FLOAT_EQ(time.timeScale, 0.5f);
  third.release();  // twice is harmless
  {
    const eng::TimeScaleRequest moved = std::move(half);
    EXPECT_FALSE(half.active());  // NOLINT(bugprone-use-after-move): the moved-from is empty
    EXPECT_TRUE(moved.active());
    EXPECT_FLOAT_EQ(time.timeScale, 0.5f);
  }
  EXPECT_FLOAT_EQ(time.timeScale, 1);
  EXPECT_EQ(scales.activeRequests(), 0u);
  {
    const eng::TimeScaleRequest negative = scales.request(-2);
    EXPECT_FLOAT_EQ(time.timeScale, 0);
  }
  EXPECT_FLOAT_EQ(time.timeScale, 1);
}

TEST(TimeScales, ARequestOutlivingItsWorldIsHarmless) {
  eng::TimeScaleRequest kept;
  {
    eng::Time time;
    eng::TimeScales scales(time);
    kept = scales.request(0.5f);
    EXPECT_TRUE(kept.active());
  }
  EXPECT_FALSE(kept.active());
  kept.release();
}

class SlowMotionInSequences : public ::testing::Test {
 protected:
  eng::testing::TestEngine te;
  SlowMotion& slow = te.world().createObject("Slow").addComponent<SlowMotion>();
  float scale() { return te.world().time().timeScale; }
};

TEST_F(SlowMotionInSequences, OverlappingSlowMotionsEndAtFullSpeed) {
  // Two slow motions that overlap and end in the other order than they began.
  slow.start(0.5f, 1);
  te.stepSeconds(0.2);
  slow.start(0.25f, 0.1f);
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  te.stepSeconds(0.5);  // 0.125 scaled seconds: the short one has ended
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  te.stepSeconds(3);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(SlowMotionInSequences, AStoppedOrSwitchedOffSequenceReleasesItsRequest) {
  eng::SequenceHandle h = slow.start(0.5f, 10);
  te.step();
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  slow.stopSequence(h);
  EXPECT_FLOAT_EQ(scale(), 1);

  slow.start(0.5f, 10);
  slow.gameObject().setActive(false);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_EQ(te.world().timeScales().activeRequests(), 0u);
}

TEST_F(SlowMotionInSequences, TheBaseScaleStillPausesAndResumes) {
  slow.start(0.5f, 1);
  te.world().setTimeScale(0);
  te.stepSeconds(5);  // paused: the slow motion does not run out
  EXPECT_FLOAT_EQ(scale(), 0);
  te.world().setTimeScale(1);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  te.stepSeconds(2.1);
  EXPECT_FLOAT_EQ(scale(), 1);
}

}  // namespace
