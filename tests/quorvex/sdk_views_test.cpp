/*
 * Checks the promotion's views one at a time on a bare engine, with a real controller whose states
 * the tests drive through onTextureLoad(), showAds() and hide(). The views follow those states:
 * they fade or scale in on SHOW, reverse on hide, and leave for good when the load fails or the
 * promotion has another type. A test usually adds a view, steps once so that it starts, changes
 * the state, and lets the short tweens run out before reading colours and scales.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Promotion/CrossPromotion.h"
#include "Promotion/PromotionData.h"
#include "Promotion/TextureLifeCycle.h"
#include "Settings/SdkSettings.h"
#include "Tween/Tweens.h"
#include "View/CanvasScaler.h"
#include "View/CenterOnChild.h"
#include "View/NavigationView.h"
#include "View/PromotionViews.h"
#include "View/SlideToFirst.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace Quorvex;
using namespace Quorvex::View;

// A controller whose states the test drives, the view life cycle, and an image promotion.
class SdkViewsTest : public ::testing::Test {
 protected:
  // Settings and promotion data are static: the settings are saved here and put back by the
  // destructor, and the promotion data is cleared on both sides so that no test sees another's
  // promotion.
  SdkViewsTest() {
    saved_ = SdkSettings::instance();
    SdkSettings::instance().gameId = 5;
    PromotionData::clear();
    PromotionData::crossPromotionData.type = PromotionType::IMAGE;
    PromotionData::crossPromotionData.resourceUrl = {"a", "b", "c"};
    PromotionData::crossPromotionData.gameId = 42;
    cp = &te.world().createObject("CrossPromotion").addComponent<CrossPromotion>();
    // Stands for the lobby being on screen; with false, showAds() would not lead to SHOW.
    cp->lobbyShownWithNoRun = [] { return true; };
    te.world().createObject("ViewLifeCycle").addComponent<ViewLifeCycle>();
  }
  ~SdkViewsTest() override {
    PromotionData::clear();
    SdkSettings::instance() = saved_;
  }
  struct Tweened {
    eng::GameObject& object;
    eng::ui::RawImage& raw;
    Tween::ColorTween& color;
  };
  // An object with a raw image, a colour tween and a scale tween of 0.1 s each.
  Tweened tweened(const char* name, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = te.world().createObject(name, parent);
    eng::ui::rectOf(o);
    auto& raw = o.addComponent<eng::ui::RawImage>();
    auto& c = o.addComponent<Tween::ColorTween>();
    c.fromColor = {1, 1, 1, 0};
    c.toColor = {1, 1, 1, 1};
    c.duration = 0.1f;
    auto& s = o.addComponent<Tween::ScaleTween>();
    s.fromScale = {0.5f, 0.5f, 1};
    s.duration = 0.1f;
    return {o, raw, c};
  }
  // LOAD_SUCCESS, then SHOW, and the tweens run out.
  void show() {
    // The load must come first, since showAds() can reach SHOW only once the pictures are in; 0.3
    // s is well past the 0.1 s tweens.
    cp->onTextureLoad(true);
    CrossPromotion::showAds(true);
    te.stepSeconds(0.3);
  }

  eng::testing::TestEngine te;
  CrossPromotion* cp = nullptr;
  SdkSettings saved_;
};

TEST_F(SdkViewsTest, BackgroundTakesTouchesOnlyWhileShownAndFades) {
  const Tweened o = tweened("Background");
  auto& view = o.object.addComponent<BackgroundView>();
  te.step();
  EXPECT_FLOAT_EQ(o.raw.color().a, 0);  // invisible from its start
  EXPECT_FALSE(o.raw.raycastTarget());
  show();
  EXPECT_TRUE(o.raw.raycastTarget());
  EXPECT_FLOAT_EQ(o.raw.color().a, 1);
  cp->hide();
  te.stepSeconds(0.3);
  EXPECT_FALSE(o.raw.raycastTarget());
  EXPECT_FLOAT_EQ(o.raw.color().a, 0);  // reversed: ends on "from"
  // A hidden view keeps following the controller, unlike one that has left, so a later show can
  // still reach it.
  EXPECT_TRUE(view.following());
}

TEST_F(SdkViewsTest, ViewsOfAnotherTypeOrAFailedLoadLeaveAndReactToNothingMore) {
  const struct {
    const char* name;
    PromotionType viewType;
    bool fail;
  } cases[] = {{"other type", PromotionType::SLIDE, false},
               {"load fail", PromotionType::IMAGE, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Tweened backT = tweened("Background");
    eng::GameObject& back = backT.object;
    auto& backView = back.addComponent<BackgroundView>();
    backView.type = c.viewType;
    eng::GameObject& button = tweened("Button").object;
    auto& buttonView = button.addComponent<ButtonView>();
    buttonView.type = c.viewType;
    te.step();
    if (c.fail)
      cp->onTextureLoad(false);
    else
      cp->onTextureLoad(true);
    EXPECT_FALSE(back.activeSelf());
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(backView.following());
    EXPECT_FALSE(buttonView.following());
    back.setActive(true);  // even switched on again, no state reaches it
    CrossPromotion::showAds(true);
    cp->hide();
    // With the views detached, neither showAds() nor hide() may start the tween on the reactivated
    // object.
    EXPECT_FALSE(backT.color.isCoroutineStart());
    // Both cases use the same object names and one controller, so the old objects go before the
    // next round.
    te.world().destroy(back);
    te.world().destroy(button);
    te.step();
  }
}

TEST_F(SdkViewsTest, ButtonScalesInAndSwitchesOffOnceScaledOut) {
  const Tweened parent = tweened("Picture");
  eng::GameObject& o = tweened("Close", &parent.object).object;
  auto& view = o.addComponent<ButtonView>();
  te.step();
  EXPECT_EQ(view.render(), &parent.raw);  // drawn into its parent's
  show();
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
  cp->hide();
  // The button must stay active while it scales out, because the tween runs on it; it is off only
  // once the tween has ended on 0.5, its "from" scale.
  EXPECT_TRUE(o.activeSelf());  // scaling out
  te.stepSeconds(0.3);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.5f);
}

TEST_F(SdkViewsTest, ResponsiveViewTakesThePresetOfTheOrientation) {
  eng::GameObject& o = tweened("Picture").object;
  auto& view = o.addComponent<ButtonView>();
  view.verticalInitPos = {0, 10};
  view.verticalInitSize = {1000, 1500};
  view.horizontalInitPos = {20, 0};
  view.horizontalInitSize = {700, 1050};
  // Makes the view choose its preset on being enabled, so switching the object off and on below
  // applies the new screen size. 1280 by 720 is wider than high, which selects the horizontal
  // preset.
  view.respondOnEnable = true;
  te.step();
  auto& rect = eng::ui::rectOf(o);
  EXPECT_EQ(rect.sizeDelta(), (eng::Vec2{1000, 1500}));
  EXPECT_EQ(rect.anchoredPosition(), (eng::Vec2{0, 10}));
  te.world().device().screenWidth = 1280;
  te.world().device().screenHeight = 720;
  o.setActive(false);
  o.setActive(true);
  EXPECT_EQ(rect.sizeDelta(), (eng::Vec2{700, 1050}));
  EXPECT_EQ(rect.anchoredPosition(), (eng::Vec2{20, 0}));
}

TEST_F(SdkViewsTest, CanvasScalerReferenceFollowsTheOrientation) {
  const struct {
    int w, h;
    eng::Vec2 reference;
  } cases[] = {{720, 1280, {1242, 2208}}, {1280, 720, {2208, 1242}}};
  for (const auto& c : cases) {
    te.world().device().screenWidth = c.w;
    te.world().device().screenHeight = c.h;
    eng::GameObject& o = te.world().createObject("Canvas");
    auto& canvas = o.addComponent<eng::ui::Canvas>();
    o.addComponent<CanvasScaler>();
    // The reference is the same pair of numbers, swapped for a landscape screen. It is already set
    // once the component is added, without a step.
    EXPECT_EQ(canvas.referenceResolution(), c.reference) << c.w;
  }
}

TEST_F(SdkViewsTest, SlideStripGoesBackToTheFirstSlideOnShow) {
  eng::GameObject& viewport = te.world().createObject("Viewport");
  eng::ui::rectOf(viewport).setSizeDelta({1242, 2208});
  eng::GameObject& content = te.world().createObject("Content", &viewport);
  // 3650 in a viewport of 1242 leaves 2408 to scroll, so position 1 below is really away from the
  // first slide.
  eng::ui::rectOf(content).setSizeDelta({3650, 300});
  auto& scroll = viewport.addComponent<eng::ui::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.setContent(&eng::ui::rectOf(content));
  viewport.addComponent<SlideToFirst>();
  te.step();
  scroll.setNormalizedPosition({1, 0});
  show();
  EXPECT_NEAR(scroll.normalizedPosition().x, 0, 1e-4);
}

TEST_F(SdkViewsTest, PageDotsFollowTheCentredSlide) {
  PromotionData::crossPromotionData.type = PromotionType::SLIDE;
  eng::GameObject& strip = te.world().createObject("TypeSlide");
  auto& centre = strip.addComponent<CenterOnChild>();
  auto& counter = te.world().createObject("TextureLifeCycle").addComponent<TextureLifeCycle>();
  eng::GameObject& row = te.world().createObject("Navigation", &strip);
  // The generator runs this on the dots it makes; for a dot without a graphic, alpha() below gives
  // -1 and the checks fail.
  row.addComponent<NavigationGenerator>().dotTemplate = [](eng::GameObject& dot) {
    dot.addComponent<eng::ui::Image>();
  };
  te.step();
  // After load() and a step there is one dot for each of the three resource URLs, laid out from
  // left to right.
  counter.load();
  te.step();
  ASSERT_EQ(row.childCount(), 3u);
  const std::vector<NavigationView*> dots = row.getComponentsInChildren<NavigationView>();
  ASSERT_EQ(dots.size(), 3u);
  EXPECT_LT(eng::ui::rectOf(dots[0]->gameObject()).anchoredPosition().x,
            eng::ui::rectOf(dots[2]->gameObject()).anchoredPosition().x);
  EXPECT_TRUE(dots[0]->selected());
  cp->onTextureLoad(true);
  CrossPromotion::showAds(true);  // the dots appear
  const auto alpha = [&dots](std::size_t i) {
    const eng::ui::Graphic* g = dots[i]->render();
    return g ? g->color().a : -1.0f;
  };
  EXPECT_FLOAT_EQ(alpha(0), 1);
  EXPECT_LT(alpha(1), 1);
  EXPECT_GT(alpha(1), 0);
  // Slides are numbered against the pictures: 3 - 2 = 1, so dots[1] is selected and dots[0]
  // released.
  centre.OnChangeCenterContent.raise(2, 3);  // slide 2 of 3 shows picture 1
  EXPECT_FALSE(dots[0]->selected());
  EXPECT_TRUE(dots[1]->selected());
  cp->hide();
  for (std::size_t i = 0; i < dots.size(); ++i)
    EXPECT_FLOAT_EQ(alpha(i), 0) << i;
}

}  // namespace
