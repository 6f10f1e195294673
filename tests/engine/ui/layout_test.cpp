// Canvas scaling, rect transforms, fills, grids, scrolling, labels and input fields.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/helpers/UiFixture.h"

namespace eng::ui {
namespace {

// The suite adds nothing to the shared fixture; its own type just gives these tests a name of
// their own.
struct Layout : testing::UiFixture {};

// A match of 0 takes the width ratio, 1 the height ratio, and 0.5 the geometric mean of the two.
// For 1536 x 2048 the ratios are 2.1333 and 1.6, so the mean is about 1.8475. A plain average
// would give 1.8667, which the 1e-4 tolerance rejects.
TEST(CanvasScaler, TallAndWideScreensMatchWidthHeightOrBoth) {
  const Vec2 ref{720, 1280};
  struct Case {
    Vec2 screen;
    float match, scale;
  } cases[] = {
      {{720, 1280}, 0, 1},
      {{1440, 2560}, 0.5f, 2},                                  // the reference, doubled
      {{1080, 2340}, 0, 1.5f},                                  // tall phone, width matched
      {{1080, 2340}, 1, 2340.0f / 1280},                        // tall phone, height matched
      {{1536, 2048}, 0, 1536.0f / 720},                         // wide tablet, width matched
      {{1536, 2048}, 1, 1.6f},                                  // wide tablet, height matched
      {{1536, 2048}, 0.5f, std::sqrt((1536.0f / 720) * 1.6f)},  // the geometric mean
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Canvas::scaleFor(ref, c.match, c.screen), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y;
}

// The scale is 1080 / 720 = 1.5, so the canvas is 2340 / 1.5 = 1560 units high. The top anchor
// then lies at (360, 1560), the centre at (360, 1510) and the lower left corner at (260, 1460).
// The screen rectangle is that one times 1.5. No layout call follows the new objects, so their
// rectangles must be worked out from the transforms when read.
TEST_F(Layout, CanvasSizeAndAnchoredRectsFollowTheScreen) {
  ui.setScreenSize(1080, 2340);
  ui.layout(t.world());
  const Canvas* cv = canvas->getComponent<Canvas>();
  ASSERT_TRUE(cv);
  EXPECT_FLOAT_EQ(cv->scale(), 1.5f);
  EXPECT_FLOAT_EQ(cv->size().y, 1560);  // a taller canvas: more room above and below
  GameObject& top = t.world().createObject("top", canvas);
  auto& rt = top.addComponent<RectTransform>();
  rt.place({0.5f, 1}, {0, -50}, {200, 100});  // its centre 50 below the top centre
  EXPECT_EQ(rt.canvasRect(), (Rect{260, 1460, 200, 100}));
  EXPECT_EQ(rt.screenRect(), (Rect{390, 2190, 300, 150}));
  GameObject& child = t.world().createObject("child", &top);
  auto& crt = child.addComponent<RectTransform>();
  crt.stretch(10);
  EXPECT_EQ(crt.canvasRect(), (Rect{270, 1470, 180, 80}));
  // The pivot is the centre (360, 1510). The child's half size of 90 x 40 doubles to 180 x 80
  // around it, which gives the corner (180, 1430).
  top.transform().setLocalScale({2, 2, 1});  // scaling around the pivot scales the children
  EXPECT_EQ(crt.canvasRect(), (Rect{180, 1430, 360, 160}));
}

// Polygon points are fractions of the rectangle, with (0, 0) at the bottom left. No fill method is
// set at first, so the opening checks also fix the default: a horizontal fill from the left.
// Origin 1 fills from the right, so a quarter starts at 1 - 0.25 = 0.75.
TEST_F(Layout, FillAmountsShapeTheVisiblePart) {
  GameObject& o = widget("fill", {100, 100}, {100, 100});
  auto& img = o.addComponent<Image>();
  img.setType(Image::Type::Filled);
  img.setFillAmount(0.25f);
  EXPECT_EQ(img.fillPolygon(), (std::vector<Vec2>{{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}));
  img.setFillOrigin(1);
  EXPECT_EQ(img.fillPolygon().front(), (Vec2{0.75f, 0}));
  img.setFillMethod(Image::FillMethod::Vertical);
  img.setFillOrigin(0);
  EXPECT_EQ(img.fillPolygon()[2], (Vec2{1, 0.25f}));
  img.setFillMethod(Image::FillMethod::Radial360);
  img.setFillOrigin(2);  // from the top, clockwise: a quarter ends at the right edge's middle
  // A quarter turn covers the upper right quadrant. Its outline needs the corner as a point of its
  // own, or the straight line from the top to the right edge would cut it off.
  auto radial = img.fillPolygon();
  ASSERT_EQ(radial.size(), 4u);
  EXPECT_EQ(radial[0], (Vec2{0.5f, 0.5f}));
  EXPECT_NEAR(radial[1].x, 0.5f, 1e-5);
  EXPECT_NEAR(radial[1].y, 1, 1e-5);
  EXPECT_NEAR(radial[2].x, 1, 1e-5);  // through the top-right corner
  EXPECT_NEAR(radial[2].y, 1, 1e-5);
  EXPECT_NEAR(radial[3].x, 1, 1e-5);
  EXPECT_NEAR(radial[3].y, 0.5f, 1e-5);
  img.setFillAmount(0);
  EXPECT_TRUE(img.fillPolygon().empty());
  img.setFillAmount(2);  // clamped
  EXPECT_EQ(img.fillAmount(), 1);
  // Still radial, but a full fill has four points, too few for a fan of the centre and all the
  // corners.
  EXPECT_EQ(img.fillPolygon().size(), 4u);
}

TEST_F(Layout, SetNativeSizeUsesTheSpritePixels) {
  // The widget starts at 1 x 1, so a size of 10 x 10 can only come from the sprite.
  GameObject& o = widget("native", {100, 100}, {1, 1});
  auto& img = o.addComponent<Image>(Sprite("half"));
  img.setNativeSize();
  EXPECT_EQ(rectOf(o).sizeDelta(), (Vec2{10, 10}));
}

TEST_F(Layout, TurnedImagesDrawAndCatchThePointerAboutTheirPivot) {
  ui.setScreenSize(720, 1280);
  ui.layout(t.world());
  GameObject& o = widget("turned", {200, 200}, {100, 40});
  auto& img = o.addComponent<Image>();
  GameObject& child = widget("child", {0, 0}, {10, 10}, &o);
  // Draws into a fresh list on every call, so the points are those of the current rotation alone.
  // The vertices count y downwards from the top of the screen, hence the flip by the screen
  // height.
  const auto drawn = [&] {
    DrawList list;
    RenderContext rc;
    rc.list = &list;
    UiDrawContext ctx{&rc, 1280, 1};
    img.drawUi(ctx);
    std::vector<Vec2> pts;
    for (const Vertex& v : list.vertices())
      pts.push_back({v.x, 1280 - v.y});  // back to screen pixels, bottom-left origin
    return pts;
  };
  // Points are compared in order, so a turn must carry each corner along and not merely cover the
  // same area. The size check comes first to keep the loop inside both lists; when it fails it
  // leaves this lambda, not the whole test.
  const auto near = [](const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << i;
    }
  };
  near(drawn(), {{150, 180}, {250, 180}, {250, 220}, {150, 220}});  // upright
  o.transform().setLocalRotation(90);  // counter-clockwise about the centre
  // The corner (150, 180) is (-50, -20) from the centre. A quarter turn makes that (20, -50), so
  // it lands on (220, 150).
  near(drawn(), {{220, 150}, {220, 250}, {180, 250}, {180, 150}});
  EXPECT_TRUE(rectOf(child).screenTurn().none());  // children keep their rectangles
  // The half size is 50 x 20, measured along the turned axes. At 45 degrees (235, 235) lies 49.5
  // along the long axis and just hits, while (245, 215) lies 21.2 off that axis and misses.
  struct Hit {
    float degrees;
    Vec2 point;
    bool hit;
  } hits[] = {
      {0, {240, 200}, true},   {0, {200, 235}, false},  {90, {240, 200}, false},
      {90, {200, 235}, true},  {180, {240, 200}, true}, {45, {235, 235}, true},
      {45, {245, 215}, false},
  };
  for (const auto& h : hits) {
    o.transform().setLocalRotation(h.degrees);
    EXPECT_EQ(img.hitTest(h.point), h.hit) << h.degrees << " " << h.point.x << "," << h.point.y;
  }
  // Turned about a corner pivot: the bottom-left corner stays, the rest swings round it.
  rectOf(o).setPivot({0, 0});
  // The anchored position says where the pivot goes. With the pivot now in the corner, it has to
  // become the old corner (150, 180) to leave the upright rectangle where it was.
  rectOf(o).setAnchoredPosition({150, 180});
  o.transform().setLocalRotation(90);
  near(drawn(), {{150, 180}, {150, 280}, {110, 280}, {110, 180}});
}

// The grid spans 50 to 350 both ways and fills from its top left corner. The first cell's bottom
// is 350 - 50 = 300, the second starts at 50 + 100 + 10 = 160, and the third opens a new row at
// 300 - 50 - 10 = 240.
TEST_F(Layout, GridsPlaceChildrenAndStayPutWhenDisabled) {
  GameObject& g = widget("grid", {200, 200}, {300, 300});
  auto& grid = g.addComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i)
    cells.push_back(&rectOf(widget("cell", {0, 0}, {1, 1}, &g)));
  ui.layout(t.world());
  EXPECT_EQ(cells[0]->canvasRect(), (Rect{50, 300, 100, 50}));
  EXPECT_EQ(cells[1]->canvasRect(), (Rect{160, 300, 100, 50}));
  EXPECT_EQ(cells[2]->canvasRect(), (Rect{50, 240, 100, 50}));
  // With the first cell inactive, a running grid would pull the second into its place. It must
  // stay while the grid is off and move to the first slot once the grid is back on.
  grid.setEnabled(false);
  cells[0]->gameObject().setActive(false);
  ui.layout(t.world());
  EXPECT_EQ(cells[1]->canvasRect(), (Rect{160, 300, 100, 50}));
  grid.setEnabled(true);
  ui.layout(t.world());
  EXPECT_EQ(cells[1]->canvasRect(), (Rect{50, 300, 100, 50}));
}

// The UI remembers the canvases and grids it found between frames: every change of the tree
// (a new one, one switched off, moved away or destroyed) must still be seen at once.
TEST_F(Layout, CanvasesAndGridsFollowEveryChangeOfTheWorld) {
  // This first walk fills what the UI remembers, so the changes below are tested against old
  // knowledge and not a fresh start.
  ui.layout(t.world());
  ASSERT_EQ(ui.canvases(t.world()).size(), 1u);
  GameObject& second = t.world().createObject("Second");
  second.addComponent<Canvas>().setSortingOrder(5);
  second.addComponent<RectTransform>();
  ASSERT_EQ(ui.canvases(t.world()).size(), 2u) << "a canvas added after a layout";
  // Canvases come sorted by their order, so the one with order 5 is last.
  EXPECT_EQ(ui.canvases(t.world()).back(), second.getComponent<Canvas>());
  second.setActive(false);
  EXPECT_EQ(ui.canvases(t.world()).size(), 1u) << "switched off";
  second.setActive(true);
  EXPECT_EQ(ui.canvases(t.world()).size(), 2u) << "switched on again";
  t.world().destroy(second);
  // The count is taken after a step; nothing is claimed about the moment between the destroy call
  // and that step.
  t.step();
  EXPECT_EQ(ui.canvases(t.world()).size(), 1u) << "destroyed";

  GameObject& g = widget("grid", {200, 200}, {300, 300});
  GameObject& holder = t.world().createObject("Holder");
  holder.setActive(false);
  ui.layout(t.world());
  auto& grid = g.addComponent<GridLayoutGroup>();  // added after the last walk
  grid.cellSize = {100, 50};
  RectTransform& cell = rectOf(widget("cell", {0, 0}, {1, 1}, &g));
  ui.layout(t.world());
  EXPECT_EQ(cell.canvasRect(), (Rect{50, 300, 100, 50}));
  g.setParent(&holder);  // under an inactive parent: no longer laid out
  // A grid that still ran would set the width back to 100, so the width of 1 shows that the cell
  // was left alone.
  cell.place({0, 0}, {0, 0}, {1, 1});
  ui.layout(t.world());
  EXPECT_EQ(cell.canvasRect().width, 1);
}

TEST_F(Layout, ScrollingByDragStaysInsideTheContent) {
  GameObject& view = widget("view", {200, 200}, {200, 200});
  view.addComponent<Image>();
  auto& scroll = view.addComponent<ScrollRect>();
  // Without inertia the content has no glide left after the release that could blur the final
  // position.
  scroll.inertia = false;
  GameObject& content = t.world().createObject("content", &view);
  auto& crt = content.addComponent<RectTransform>();
  crt.setAnchors({0, 1}, {1, 1});
  crt.setPivot({0.5f, 1});
  crt.setSizeDelta({0, 600});  // three views tall, its top at the view's top
  scroll.setContent(&crt);
  ui.setPixelDragThreshold(5);
  ui.layout(t.world());
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);
  press({200, 200});
  frame();
  move({200, 300});  // drag up by 100: the content moves up
  frame();
  move({200, 900});  // far past the end: held at the bottom
  release({200, 900});
  frame();
  EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0);
  EXPECT_FLOAT_EQ(crt.canvasRect().y, 100);  // the content's bottom at the view's bottom
  scroll.setNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(crt.canvasRect().y, -100);
}

TEST_F(Layout, LabelsSwitchFontsAndShrinkToFit) {
  FontLibrary fonts;
  TextCache cache(fonts);
  // The world gets a pointer to a local cache and outlives it, so the service is taken away again
  // before the test ends.
  t.world().setService<TextCache>(&cache);
  GameObject& o = widget("label", {200, 200}, {200, 40});
  auto& label = o.addComponent<Label>("Five Towers 다섯 개의 탑");
  label.setFontSize(40);
  const TextRequest a = label.request(1);
  label.setFont("Pixel Intv");
  const TextRequest b = label.request(1);
  EXPECT_EQ(b.font, "Pixel Intv");
  // An empty font name in the request stands for the default font, so it is resolved before the
  // files are compared.
  EXPECT_NE(fonts.fileFor(a.font.empty() ? fonts.defaultFont() : a.font), fonts.fileFor(b.font));
  EXPECT_NE(cache.get(a).id, cache.get(b).id);
  EXPECT_EQ(a.wrapWidth, 200);
  // At size 40 the wrapped text is too tall for a label 40 high. The fit must go below 40, stay at
  // 8 or above, and give a layout that really fits.
  label.setBestFit(true, 8, 40);
  const int fit = label.effectiveFontSize();
  EXPECT_LT(fit, 40);
  EXPECT_GE(fit, 8);
  EXPECT_LE(cache.layout(label.request(1)).height, 40);
  t.world().setService<TextCache>(nullptr);
}

// A window scaling in from zero must not show its text wrapped one letter a line; a label
// sized zero on purpose still spills its text.
TEST_F(Layout, ALabelScaledToZeroDrawsNothing) {
  FontLibrary fonts;
  TextCache cache(fonts);
  t.world().setService<TextCache>(&cache);
  // The whole text is drawn as one quad, so the count is 1 when it shows and 0 when it does not.
  // One axis scaled to zero is enough to hide it. At a scale of 0.001 the label is only 0.3 by
  // 0.06 units, which counts as nothing too.
  struct Case {
    const char* what;
    Vec3 windowScale;
    Vec2 labelSize;
    std::size_t quads;
  } cases[] = {
      {"unscaled", {1, 1, 1}, {300, 60}, 1},
      {"half size", {0.5f, 0.5f, 1}, {300, 60}, 1},
      {"scaled to zero", {0, 0, 1}, {300, 60}, 0},
      {"under a pixel", {0.001f, 0.001f, 1}, {300, 60}, 0},
      {"zero width only", {0, 1, 1}, {300, 60}, 0},
      {"zero height only", {1, 0, 1}, {300, 60}, 0},
      {"sized zero on purpose", {1, 1, 1}, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& window = widget("window", {360, 640}, {400, 400});
    window.transform().setLocalScale(c.windowScale);
    GameObject& o = widget("label", {200, 200}, c.labelSize, &window);
    auto& label = o.addComponent<Label>("Five Towers");
    label.setFontSize(30);
    ui.layout(t.world());
    DrawList list;
    RenderContext render;
    render.list = &list;
    render.text = &cache;
    const UiDrawContext ctx{.render = &render, .screenHeight = 1280, .canvasScale = 1};
    label.drawUi(ctx);
    EXPECT_EQ(list.quadCount(), c.quads);
    // Each case removes its window so that the next one starts without it.
    t.world().destroy(window);
    t.step();
  }
  t.world().setService<TextCache>(nullptr);
}

TEST_F(Layout, InputFieldsFocusOnClickAndTakeTypedText) {
  GameObject& o = widget("floor", {100, 100}, {200, 60});
  o.addComponent<Image>();
  auto& field = o.addComponent<InputField>();
  field.setContentType(InputField::ContentType::IntegerNumber);
  field.setCharacterLimit(3);
  std::string ended;
  field.onEndEdit().add([&](const std::string& s) { ended = s; });
  tap({100, 100});
  ASSERT_TRUE(field.isFocused());
  // Filtering comes before the limit: the digits are 1234, cut to 123. Cutting the raw text to
  // three characters first would leave only 12.
  inject([](Input& in) { in.type("1a2-34"); });
  frame();
  EXPECT_EQ(field.text(), "123");  // digits only, at most three
  inject([](Input& in) { in.keyPress(Key::Backspace); });
  frame();
  EXPECT_EQ(field.text(), "12");
  inject([](Input& in) {
    in.keyRelease(Key::Backspace);
    in.keyPress(Key::Return);
  });
  frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "12");
  tap({100, 100});
  // Cleared after the field has focus again, so that the 12 seen below can only come from the
  // second end of editing.
  ended.clear();
  tap({600, 600});  // a press elsewhere ends the edit too
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "12");
}

}  // namespace
}  // namespace eng::ui
