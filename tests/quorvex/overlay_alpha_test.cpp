/*
 * Checks how OverlayCenterXAlphaMax turns a slide's x position into the alpha of its target
 * picture. The slide is moved, the engine stepped once and the colour read back; before
 * startAnimation an off-centre slide has to stay opaque.
 */
#include <gtest/gtest.h>

#include "View/OverlayCenterXAlphaMax.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RawImage.h"

namespace {

TEST(OverlayCenterXAlphaMaxTest, SlideFadesByItsDistanceFromTheScreenCentre) {
  eng::testing::TestEngine te;
  te.world().device().screenWidth = 720;
  eng::GameObject& slide = te.world().createObject("Slide");
  auto& picture = slide.addComponent<eng::ui::RawImage>();
  auto& fade = slide.addComponent<Quorvex::View::OverlayCenterXAlphaMax>();
  // Half the 720 width is 360, and 360 - 360 = 0.
  fade.fixedCenterX = -360;  // the centre at x = 0
  fade.target.push_back(&picture);
  te.step();
  EXPECT_FLOAT_EQ(fade.centerX(), 0);

  slide.transform().setPosition(eng::Vec2{450, 0});
  te.step();
  EXPECT_FLOAT_EQ(picture.color().a, 1) << "nothing fades before the animation starts";

  fade.startAnimation();
  // Full alpha holds up to 300, then falls to 0 at 600: at 450 it is (600 - 450) / 300 = 0.5, the
  // same on either side.
  const struct {
    float x, alpha;
  } cases[] = {{0, 1}, {300, 1}, {450, 0.5f}, {600, 0}, {-450, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    slide.transform().setPosition(eng::Vec2{c.x, 0});
    te.step();
    EXPECT_FLOAT_EQ(picture.color().a, c.alpha);
    EXPECT_FLOAT_EQ(picture.color().r, 1) << "only the alpha changes";
  }
}

}  // namespace
