// Where the picture sits in a window of another shape, and pointer points through its box.
#include "engine/render/PictureFit.h"

#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"

namespace eng {
namespace {

constexpr float kWidest = 4.0f / 3.0f, kTallest = 2436.0f / 1125.0f;

TEST(PictureFit, AWindowOfAnotherShapeShowsTheNearestShapeBoxed) {
  struct Case {
    int width, height;
    PictureBox box;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},    // a shape the game knows: the whole window
      {1536, 2048, {0, 0, 1536, 2048}},  // the widest it knows, exactly
      {1125, 2436, {0, 0, 1125, 2436}},  // the tallest it knows, exactly
      {1280, 720, {370, 0, 540, 720}},   // wider: the 4:3 picture between side bars
      {1000, 1000, {125, 0, 750, 1000}},
      {600, 1400, {0, 50, 600, 1299}},  // taller: the tallest phone's between bars above and below
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const float shape = pictureShapeFor(c.width, c.height, kWidest, kTallest);
    EXPECT_EQ(fitPicture(c.width, c.height, shape), c.box) << c.width << "x" << c.height;
  }
  EXPECT_FLOAT_EQ(pictureShapeFor(1280, 720, 0, 0), 720.0f / 1280.0f) << "no bounds: any shape";
  EXPECT_EQ(fitPicture(1280, 720, 0), (PictureBox{0, 0, 1280, 720}));
  EXPECT_EQ(fitPicture(0, -5, 1.5f), (PictureBox{0, 0, 1, 1})) << "an empty output";
}

TEST(PictureFit, AResizedWindowKeepsTheShapeAndScalesThePicture) {
  const float shape = pictureShapeFor(720, 1280, kWidest, kTallest);
  EXPECT_EQ(fitPicture(1440, 2560, shape), (PictureBox{0, 0, 1440, 2560}));
  EXPECT_EQ(fitPicture(1440, 1280, shape), (PictureBox{360, 0, 720, 1280}));
  EXPECT_EQ(fitPicture(720, 2000, shape), (PictureBox{0, 360, 720, 1280}));
}

TEST(PictureFit, OutputPointsMapThroughTheBoxFromTheBottomLeft) {
  const PictureBox box{370, 0, 540, 720};
  struct Case {
    Vec2 output, picture;
  };
  const Case cases[] = {{{370, 0}, {0, 720}},
                        {{640, 360}, {270, 360}},
                        {{910, 720}, {540, 0}},
                        {{0, 360}, {-370, 360}}};  // on a bar: outside the picture
  for (const Case& c : cases) {
    const Vec2 p = outputToPicture(c.output, box, 540, 720);
    EXPECT_FLOAT_EQ(p.x, c.picture.x);
    EXPECT_FLOAT_EQ(p.y, c.picture.y);
  }
  // A picture drawn at half the box's size (the frame a window was resized in).
  const Vec2 half = outputToPicture({640, 360}, box, 270, 360);
  EXPECT_FLOAT_EQ(half.x, 135);
  EXPECT_FLOAT_EQ(half.y, 180);
}

TEST(PictureFit, TheOffscreenSurfaceBoxesItsPictureAndKeepsItsBarsBlack) {
  auto device = RenderDevice::createOffscreen(1280, 720);
  ASSERT_TRUE(device);
  device->fitPictureShapes(kWidest, kTallest);
  EXPECT_EQ(device->width(), 540);
  EXPECT_EQ(device->height(), 720);
  EXPECT_EQ(device->outputWidth(), 1280);
  device->bindTarget(RenderDevice::kScreen);
  device->clear(Color::white());
  const Image shot = device->readPixels();
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 720);
  EXPECT_EQ(shot.pixel(369, 360) & 0xFFFFFF, 0u) << "left bar";
  EXPECT_EQ(shot.pixel(370, 360) & 0xFFFFFF, 0xFFFFFFu) << "the picture";
  EXPECT_EQ(shot.pixel(909, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shot.pixel(910, 719) & 0xFFFFFF, 0u) << "right bar";
  device->resize(1000, 1000);
  EXPECT_EQ(device->width(), 750) << "a new surface keeps the picture's shape";
}

}  // namespace
}  // namespace eng
