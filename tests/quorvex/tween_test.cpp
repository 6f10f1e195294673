/*
 * Drives the tweens frame by frame in a test engine and checks the property they move, how often
 * the start and end callbacks fire, and what is left after a finished, reversed or cut run. The
 * fixture holds one ColorTween with counters on both callbacks, while the family test runs the
 * other kinds side by side on a single object. The slide layout at the end is plain arithmetic and
 * needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tween/Tweens.h"
#include "View/SlideLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace {

using Quorvex::Tween::ColorTween;
using Quorvex::Tween::MoveXTween;
using Quorvex::Tween::ProgressTween;
using Quorvex::Tween::ScaleTween;
using Quorvex::View::SlideLayout;

// Blue runs from 0 to 1 between the two colours, so it can be read as the progress of the run.
const eng::Color kFrom{1, 0, 0, 0};
const eng::Color kTo{0, 0, 1, 1};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    eng::GameObject& o = te.world().createObject("Tweened");
    image = &o.addComponent<eng::ui::RawImage>();
    tween = &o.addComponent<ColorTween>();
    tween->fromColor = kFrom;
    tween->toColor = kTo;
    tween->duration = 0.5f;
    tween->onStart = [this] { ++starts; };
    tween->onEnd = [this] { ++ends; };
    // Gives the new components one frame to start before a test plays the tween.
    te.step();
  }
  // Steps until the run ends (at most 10 s of frames).
  void runOut() {
    // The limit turns a tween that never ends into failed checks instead of a hanging test.
    for (int i = 0; i < 600 && tween->isCoroutineStart(); ++i)
      te.step();
  }

  // Owns the world in which image and tween live; both pointers are valid only while it exists.
  eng::testing::TestEngine te;
  eng::ui::RawImage* image = nullptr;
  ColorTween* tween = nullptr;
  int starts = 0, ends = 0;
};

TEST_F(TweenTest, RunEndsOnItsEndValueAndReverseEndsOnFrom) {
  tween->play();
  EXPECT_TRUE(tween->isCoroutineStart());
  te.stepSeconds(0.25);
  // 0.25 s is half of the 0.5 s run. The wide band leaves room for the frame steps.
  EXPECT_GT(image->color().b, 0.3f);
  EXPECT_LT(image->color().b, 0.7f);
  runOut();
  // Compared exactly: the run has to finish on the end value itself, not on the last step before
  // it.
  EXPECT_EQ(image->color(), kTo);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);

  tween->playReverse();
  runOut();
  EXPECT_EQ(image->color(), kFrom);
  // The swap lasts one run: the ends are back and the next play goes forward again.
  EXPECT_EQ(tween->fromColor, kFrom);
  tween->play();
  runOut();
  EXPECT_EQ(image->color(), kTo);
  EXPECT_EQ(ends, 3);
}

TEST_F(TweenTest, PlayWhileRunningRunsOnce) {
  tween->play();
  te.step();
  tween->play();
  runOut();
  // A play() during a run is ignored; a second run would count another start and end.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(image->color(), kTo);
}

TEST_F(TweenTest, ReverseDuringARunTurnsItAroundWithoutASecondRun) {
  // A hide that comes while the show animation still runs must still end hidden.
  tween->play();
  te.step();
  tween->playReverse();
  runOut();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(image->color(), kFrom);
  EXPECT_EQ(tween->toColor, kTo);
}

TEST_F(TweenTest, NoDurationEndsAtOnceOnTheEndValue) {
  // Dividing the elapsed time by a duration of 0 could give NaN, and a negative one would run
  // backwards. Both must finish inside play() itself, without a frame.
  for (const float d : {0.0f, -1.0f}) {
    SCOPED_TRACE(d);
    tween->duration = d;
    // Put back so that the second round cannot pass on the colour left by the first.
    image->setColor(kFrom);
    tween->play();
    EXPECT_FALSE(tween->isCoroutineStart());
    EXPECT_EQ(image->color(), kTo);
    EXPECT_FALSE(std::isnan(image->color().r));
  }
  EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhileTheGameIsPaused) {
  te.world().setTimeScale(0);
  te.step();
  tween->play();
  te.stepSeconds(1);
  EXPECT_TRUE(tween->isCoroutineStart()) << "scaled time stands still";
  EXPECT_EQ(ends, 0);

  // The stalled run still counts as running and would swallow the next play(), so it is cut below
  // before the tween is played again.
  tween->ignoreTimeScale = true;
  tween->toEndFrame();
  tween->gameObject().setActive(false);  // cuts the run
  tween->gameObject().setActive(true);
  tween->play();
  te.stepSeconds(1);
  EXPECT_FALSE(tween->isCoroutineStart());
  // Only the second run counts: the one that was cut reports no end.
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, StartDelayWaitsRealTimeAndComesBackAfterAReverse) {
  tween->ignoreTimeScale = true;
  tween->startDelay = 0.5f;
  tween->play();
  te.stepSeconds(0.4);
  EXPECT_EQ(starts, 0);
  // 0.4 s and 0.2 s make 0.6 s, past the delay of 0.5 s. onStart marks the end of the delay, not
  // the call of play().
  te.stepSeconds(0.2);
  EXPECT_EQ(starts, 1);
  runOut();

  tween->startDelay = 0;  // a hide path: reverse at once
  tween->playReverse();
  // Checked without a step in between: with no delay, the start is reported inside the call.
  EXPECT_EQ(starts, 2);
  runOut();
  EXPECT_FLOAT_EQ(tween->startDelay, 0.0f) << "back to the value configured at creation";
}

TEST_F(TweenTest, DeactivationClearsTheRunAndTheSwap) {
  tween->playReverse();
  te.step();
  tween->gameObject().setActive(false);
  EXPECT_FALSE(tween->isCoroutineStart());
  // Cut in the middle of a reverse, the tween must get its ends back, or the next play() would run
  // backwards.
  EXPECT_EQ(tween->fromColor, kFrom);
  tween->gameObject().setActive(true);
  tween->play();
  runOut();
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(image->color(), kTo);
}

TEST_F(TweenTest, ColorTweenCascadesAndHidesOnCompletion) {
  eng::GameObject& child = te.world().createObject("Child", &tween->gameObject());
  auto& childImage = child.addComponent<eng::ui::Image>();
  // Lets the colour reach the images of child objects too, which the parent's own RawImage would
  // not show.
  tween->cascadeColor = true;
  tween->hideOnCompletion = true;
  tween->play();
  runOut();
  EXPECT_EQ(childImage.color(), kTo);
  EXPECT_FALSE(tween->gameObject().activeSelf());
}

TEST(TweenFamilyTest, EachTweenMovesItsProperty) {
  eng::testing::TestEngine te;
  eng::GameObject& o = te.world().createObject("Tweened");
  // The 5 in y is there to show that a move along x leaves the other axis alone.
  o.transform().setLocalPosition({100, 5, 0});
  auto& fill = o.addComponent<eng::ui::Image>();
  auto& move = o.addComponent<MoveXTween>();
  auto& scale = o.addComponent<ScaleTween>();
  auto& progress = o.addComponent<ProgressTween>();
  int filled = 0;
  progress.endTweenEvent.add([&] { ++filled; });
  move.targetLocalX = -100;
  scale.fromScale = {0, 0, 1};
  progress.fromAmount = 0.25f;
  for (Quorvex::Tween::QuorvexTween* t :
       std::initializer_list<Quorvex::Tween::QuorvexTween*>{&move, &scale, &progress}) {
    t->duration = 0.2f;
    t->play();
  }
  te.stepSeconds(1);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, -100);
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 5);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
  EXPECT_EQ(filled, 1);
  move.resetToBegining();
  scale.resetToBegining();
  progress.resetToBegining();
  // The move was given a target only, so the 100 it returns to is the position it started from.
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 100);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
}

TEST(SlideLayoutTest, ThreeSlides) {
  // The first snap point is half the content width, 3650 / 2 = 1825, and the next ones follow at
  // 1216: 609, then -607. The slides themselves stand 1200 apart.
  EXPECT_EQ(SlideLayout::contentWidth(3), 3650);
  EXPECT_EQ(SlideLayout::snapPoints(3), (std::vector<int>{1825, 609, -607}));
  // Indices count from 1 and run from right to left, while the pages count from 0 the other way:
  // slide 1 at x = 1200 shows page 3 - 1 = 2.
  const struct { int index, x, url; } slides[] = {{1, 1200, 2}, {2, 0, 1}, {3, -1200, 0}};
  for (const auto& s : slides) {
    SCOPED_TRACE(s.index);
    EXPECT_EQ(SlideLayout::slideX(3, s.index), s.x);
    EXPECT_EQ(SlideLayout::slideUrlIndex(3, s.index), s.url);
  }
  EXPECT_TRUE(SlideLayout::snapPoints(0).empty());
  EXPECT_EQ(SlideLayout::snapPoints(1), (std::vector<int>{625}));
}

TEST(SlideLayoutTest, AlphaByDistanceFromTheCentre) {
  // Full up to 300 from the centre and gone from 600 on; 450 lies halfway, (600 - 450) / 300 =
  // 0.5. The sign does not matter, and NaN has to count as far away instead of passing through.
  const struct {
    float distance, alpha;
  } cases[] = {{0, 1}, {300, 1}, {450, 0.5f}, {600, 0}, {-450, 0.5f}, {5000, 0}, {NAN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_FLOAT_EQ(SlideLayout::centerAlpha(c.distance), c.alpha);
  }
}

}  // namespace
