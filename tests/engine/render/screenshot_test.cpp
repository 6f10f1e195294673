// Rendering a small scene headless into a surface and reading its pixels back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FullScreenOverlay.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

struct Scene : ::testing::Test {
  testing::TestEngine t;
  std::unique_ptr<RenderSystem> rs;
  Camera* cam = nullptr;
  void SetUp() override {
    rs = std::make_unique<RenderSystem>(t.world(), RenderDevice::createOffscreen(100, 100), false);
    ASSERT_TRUE(rs->device());
    rs->art().addSprite("red", Image(20, 20, 0xFFFF0000u), {0.5f, 0.5f}, 10);
    rs->art().addSprite("blue", Image(20, 20, 0xFF0000FFu), {0.5f, 0.5f}, 10);
    t.engine().addService(*rs);
    GameObject& c = t.world().createObject("Camera");
    c.setTag(Camera::kMainTag);
    c.transform().setPosition({0, 0, -10});
    cam = &c.addComponent<Camera>();
    cam->setOrthographicSize(5);  // 10 pixels per unit on a 100-pixel surface
    cam->setBackgroundColor(Color::black());
  }
  void TearDown() override { t.engine().removeService(*rs); }
  SpriteRenderer& sprite(const char* s, Vec3 pos, int order = 0) {
    GameObject& o = t.world().createObject(s);
    o.transform().setPosition(pos);
    auto& sr = o.addComponent<SpriteRenderer>(Sprite(s));
    sr.setSortingOrder(order);
    return sr;
  }
  Image frame() {
    t.step();
    return rs->screenshot();
  }
};

TEST_F(Scene, SpritesLandWhereTheCameraSeesThemAndSortByOrder) {
  sprite("red", {0, 0, 0}, 1);
  sprite("blue", {1, 0, 0}, 0);   // under red where they overlap
  sprite("blue", {-3, 3, 0}, 0);  // 2 units wide around (-3, 3): pixels 10..30, 10..30
  const Image img = frame();
  EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);  // red on top at the centre
  EXPECT_EQ(img.pixel(65, 50) & 0xFFFFFF, 0x0000FFu);  // blue sticks out on the right
  EXPECT_EQ(img.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);  // y up in the world is up on screen
  EXPECT_EQ(img.pixel(80, 80) & 0xFFFFFF, 0x000000u);  // background
}

// Defined sprites are drawn into the atlas when first used: one first used in a later frame,
// on a page already uploaded, still shows its own pixels.
TEST_F(Scene, ASpriteFirstUsedInALaterFrameShows) {
  rs->art().loadDefinitions(Json::object(), Json::parse(R"({
    "green": {"size": [20, 20], "ppu": 10, "shapes": [{"type": "rect", "fill": "#00FF00",
                                                        "outline": false}]}
  })"));
  sprite("red", {-2, 0, 0});
  EXPECT_EQ(frame().pixel(30, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(rs->art().undrawnCount(), 1u);
  sprite("green", {2, 0, 0});
  const Image img = frame();
  EXPECT_EQ(img.pixel(70, 50) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(img.pixel(30, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(rs->art().undrawnCount(), 0u);
}

TEST_F(Scene, TintFlipAndScaleApply) {
  auto& s = sprite("red", {0, 0, 0});
  s.setColor({1, 1, 1, 0.5f});
  s.gameObject().transform().setLocalScale({2, 0.5f, 1});
  const Image img = frame();
  const Color c = img.color(50, 50);
  EXPECT_NEAR(c.r, 0.5f, 0.02f);  // half-transparent red over black
  EXPECT_EQ(img.pixel(68, 50) & 0xFFFFFF, img.pixel(50, 50) & 0xFFFFFF);  // twice as wide
  EXPECT_EQ(img.pixel(50, 57) & 0xFFFFFF, 0u);                            // half as tall
}

TEST_F(Scene, RenderTextureCamerasOverlaysAndEffectsDraw) {
  sprite("red", {100, 0, 0});
  GameObject& o = t.world().createObject("Preview Camera");
  o.transform().setPosition({100, 0, -10});
  auto& preview = o.addComponent<Camera>();
  preview.setTargetTexture("preview", 32, 32);
  t.step();
  EXPECT_TRUE(rs->hasRenderTexture("preview"));
  EXPECT_EQ(rs->screenshot().pixel(50, 50) & 0xFFFFFF, 0u);  // not drawn on the screen

  auto& overlay = t.world().createObject("Dark").addComponent<FullScreenOverlay>(Color{1, 1, 1, 1});
  EXPECT_EQ(frame().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
  overlay.gameObject().setActive(false);
  EXPECT_EQ(frame().pixel(5, 5) & 0xFFFFFF, 0u);

  // Chromatic aberration splits red to one side and blue to the other.
  sprite("blue", {0, 0, 0});
  auto& post = cam->gameObject().addComponent<PostProcessing>();
  post.setChromaticAberration(1);
  const Image img = frame();
  EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(img.pixel(40, 50) & 0xFFFFFF, 0u);
  EXPECT_NE(img.pixel(60, 50) & 0xFF, 0u);  // the blue edge moved right
  post.setChromaticAberration(0);
  post.setBlur(true);
  const Image blurred = frame();
  const Color edge = blurred.color(40, 50);  // the sprite's edge is soft
  EXPECT_GT(edge.b, 0.05f);
  EXPECT_LT(edge.b, 0.95f);
}

TEST_F(Scene, LinesDrawBetweenTheirPointsAndScreenshotsAreSavedAsPng) {
  GameObject& o = t.world().createObject("Line");
  auto& line = o.addComponent<LineRenderer>();
  line.setPositions({{-4, 0, 0}, {4, 0, 0}});
  line.setWidth(1, 1);
  line.setColors(Color::green(), Color::green());
  const Image img = frame();
  EXPECT_EQ(img.pixel(20, 50) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(img.pixel(20, 40) & 0xFFFFFF, 0u);
  const auto path = std::filesystem::temp_directory_path() / "fivetowers_line.png";
  ASSERT_TRUE(img.savePng(path));
  const auto back = Image::loadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(20, 50), img.pixel(20, 50));
}

// Headless only the frames a screenshot is taken of are drawn; the picture is the one a
// renderer drawing every frame gives, and the cameras still learn the screen's shape.
TEST_F(Scene, DrawingOnlyForScreenshotsGivesTheSamePicture) {
  sprite("red", {0, 0, 0}, 1);
  sprite("blue", {1, 0, 0}, 0);
  t.step(3);
  const Image everyFrame = frame();
  ASSERT_FALSE(everyFrame.empty());

  rs->setDrawEveryFrame(false);
  rs->setScreenSize(100, 200);
  t.step();
  EXPECT_EQ(rs->stats().renderers, 0) << "an undrawn frame draws nothing";
  EXPECT_EQ(cam->pixelHeight(), 200) << "cameras learn the screen without drawing";
  rs->setScreenSize(100, 100);
  const auto path = std::filesystem::temp_directory_path() / "fivetowers_undrawn.png";
  rs->requestScreenshot(path);
  t.step();
  ASSERT_TRUE(rs->lastScreenshotWritten());
  EXPECT_EQ(rs->stats().renderers, 2);
  const auto shot = Image::loadPng(path);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), everyFrame.width());
  for (int y = 0; y < everyFrame.height(); ++y)
    for (int x = 0; x < everyFrame.width(); ++x)
      ASSERT_EQ(shot->pixel(x, y), everyFrame.pixel(x, y)) << x << "," << y;
  t.step();
  EXPECT_EQ(rs->stats().renderers, 0) << "the screenshot is drawn once";
}

// Two screenshots asked for one frame (the run's own and a script's) are both written, and a
// path that cannot be written fails only itself.
TEST_F(Scene, EveryScreenshotOfAFrameIsWritten) {
  sprite("red", {0, 0, 0}, 1);
  rs->setDrawEveryFrame(false);
  const auto dir = std::filesystem::temp_directory_path();
  const auto a = dir / "fivetowers_shot_a.png", b = dir / "fivetowers_shot_b.png";
  const auto bad = a / "c.png";  // under a file: cannot be written
  std::filesystem::remove(a);
  std::filesystem::remove(b);
  rs->requestScreenshot(a);
  rs->requestScreenshot(b);
  t.step();
  EXPECT_TRUE(rs->lastScreenshotWritten());
  EXPECT_TRUE(rs->screenshotWritten(a));
  EXPECT_TRUE(rs->screenshotWritten(b));
  EXPECT_TRUE(Image::loadPng(a));
  EXPECT_TRUE(Image::loadPng(b));
  rs->requestScreenshot(a);
  rs->requestScreenshot(bad);
  t.step();
  EXPECT_FALSE(rs->lastScreenshotWritten());
  EXPECT_TRUE(rs->screenshotWritten(a));
  EXPECT_FALSE(rs->screenshotWritten(bad));
  EXPECT_FALSE(rs->screenshotWritten(b)) << "only the last frame's screenshots count";
}

// A raw image shows a picture of its own (a downloaded one) by name; setting the name again
// shows the new pixels, not the texture uploaded first.
TEST_F(Scene, RawImageShowsItsPictureAndItsReplacement) {
  ui::UiSystem uiSystem(t.world());
  uiSystem.setScreenSize(100, 100);
  t.engine().addService(uiSystem);
  rs->addScreenPass(uiSystem);
  GameObject& root = t.world().createObject("Canvas");
  ui::rectOf(root);
  root.addComponent<ui::Canvas>().setScaleMode(ui::Canvas::ScaleMode::ConstantPixelSize);
  GameObject& o = t.world().createObject("Picture", &root);
  ui::rectOf(o).stretch();
  auto& raw = o.addComponent<ui::RawImage>();
  const std::uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  const std::uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  raw.setPicture("promotion:a", 2, 2, red);
  EXPECT_EQ(raw.texture(), "promotion:a");
  EXPECT_EQ(frame().pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
  raw.setPicture("promotion:a", 2, 2, green);
  EXPECT_EQ(frame().pixel(50, 50) & 0xFFFFFF, 0x00FF00u);
  raw.setPicture("promotion:b", 0, 2, red);  // nothing to show: the name alone is taken
  EXPECT_EQ(rs->picture("promotion:b"), nullptr);
  rs->removeScreenPass(uiSystem);
  t.engine().removeService(uiSystem);
}

}  // namespace
}  // namespace eng
