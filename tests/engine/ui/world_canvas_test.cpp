// A canvas standing in the world: its widgets sit where its camera sees them, so taps and
// scripted taps follow the camera, and nothing is drawn or caught without the camera.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/helpers/UiFixture.h"

namespace eng::ui {
namespace {

struct WorldCanvas : testing::UiFixture {
  GameObject* camObject = nullptr;
  Camera* cam = nullptr;
  GameObject* shelf = nullptr;
  GameObject* button = nullptr;
  int clicks = 0;

  void SetUp() override {
    UiFixture::SetUp();
    // The overlay canvas of the fixture stays empty; it must not hide the world canvas.
    camObject = &t.world().createObject("cam_BG");
    camObject->transform().setPosition({10, -40, -10});
    cam = &camObject->addComponent<Camera>();
    cam->setOrthographicSize(3.2f);  // 200 pixels per world unit on a 1280 high screen
    shelf = &t.world().createObject("shelf");
    // 400 x 800 canvas units at 0.005 world units each: 2 x 4 world units around (10, -40).
    shelf->transform().setPosition({10, -40, 0});
    shelf->addComponent<Canvas>().setWorldSpace(*cam, {400, 800}, 0.005f);
    shelf->addComponent<RectTransform>();
    // A button 100 canvas units square at the canvas's centre.
    button = &widget("button", {200, 400}, {100, 100}, shelf);
    button->addComponent<Image>();
    button->addComponent<Button>().onClick().addListener(*button, [this] { ++clicks; });
    ui.layout(t.world());
  }
  void moveCamera(Vec2 p) { camObject->transform().setPosition({p.x, p.y, -10}); }
};

TEST_F(WorldCanvas, WidgetsSitWhereTheCameraSeesThem) {
  // The canvas's centre is the camera's centre: the screen's centre.
  const Rect r = button->getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, 360, 0.01f);
  EXPECT_NEAR(r.center().y, 640, 0.01f);
  EXPECT_NEAR(r.width, 100, 0.01f) << "100 units of 0.005 at 200 pixels per world unit";
  // The camera one world unit lower: the button rises 200 pixels on the screen.
  moveCamera({10, -41});
  ui.layout(t.world());
  const Rect moved = button->getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(moved.center().y, 840, 0.01f);
  ASSERT_TRUE(ui.locate("button").has_value());
  EXPECT_NEAR(ui.locate("button")->y, 840, 0.01f);
}

TEST_F(WorldCanvas, HitTestsFollowAMovedCamera) {
  struct Case {
    Vec2 camera, tap;
    int clicks;
  };
  const Case cases[] = {
      {{10, -40}, {360, 640}, 1},    // centred
      {{10, -41}, {360, 640}, 0},    // the button moved up out from under the finger
      {{10, -41}, {360, 840}, 1},    // and is found where it went
      {{9.5f, -40}, {460, 640}, 1},  // the camera half a unit left: the button 100 px right
      {{9.5f, -40}, {360, 640}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tap.x) + "," + ::testing::PrintToString(c.tap.y));
    clicks = 0;
    moveCamera(c.camera);
    tap(c.tap);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(WorldCanvas, WithoutItsCameraItIsNeitherShownNorHit) {
  cam->setEnabled(false);
  tap({360, 640});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.raycast({360, 640}), nullptr);
  EXPECT_FALSE(ui.locate("button").has_value()) << "a scripted tap finds nothing to press";
  cam->setEnabled(true);
  tap({360, 640});
  EXPECT_EQ(clicks, 1);
  camObject->setActive(false);
  EXPECT_EQ(ui.raycast({360, 640}), nullptr);
}

TEST_F(WorldCanvas, AWiderCameraShrinksTheWidgets) {
  cam->setOrthographicSize(6.4f);
  ui.layout(t.world());
  const Rect r = button->getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.width, 50, 0.01f);
  EXPECT_NEAR(r.center().x, 360, 0.01f);
}

}  // namespace
}  // namespace eng::ui
