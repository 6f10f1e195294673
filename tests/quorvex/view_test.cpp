/*
 * Drives the cross-promotion view through real components in a test engine: a controller reports
 * loads, shows and hides, a life-cycle component passes them on as states, and the strip and
 * popups react. The promotion data and the settings are static, so the fixture fills them before
 * the components exist and puts them back afterwards. Each test adds its own view components,
 * steps once, and only then reports the texture load.
 */
#include <gtest/gtest.h>

#include "Promotion/CrossPromotion.h"
#include "Promotion/PromotionData.h"
#include "Session/SessionLifeCycle.h"
#include "Settings/SdkSettings.h"
#include "View/ContentWidth.h"
#include "View/Hider.h"
#include "View/ScrollSnapper.h"
#include "View/ViewLifeCycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Quorvex;
using namespace Quorvex::View;
using VStatus = ViewLifeCycle::Status;

// A controller and the view state it feeds, with a slide promotion of three pictures.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    // The copy must be taken before gameId is changed, or the destructor would restore the changed
    // settings for later tests.
    saved_ = SdkSettings::instance();
    SdkSettings::instance().gameId = 5;
    PromotionData::clear();
    PromotionData::crossPromotionData.type = PromotionType::SLIDE;
    PromotionData::crossPromotionData.resourceUrl = {"a", "b", "c"};
    PromotionData::crossPromotionData.gameId = 42;
    cp = &te.world().createObject("CrossPromotion").addComponent<CrossPromotion>();
    life = &te.world().createObject("ViewLifeCycle").addComponent<ViewLifeCycle>();
    life->onStateChange.add([this](VStatus s) { seen.push_back(s); });
  }
  ~ViewTest() override {
    PromotionData::clear();
    SdkSettings::instance() = saved_;
  }
  eng::ui::RectTransform& rectOn(const char* name) {
    return te.world().createObject(name).addComponent<eng::ui::RectTransform>();
  }

  eng::testing::TestEngine te;
  CrossPromotion* cp = nullptr;
  ViewLifeCycle* life = nullptr;
  std::vector<VStatus> seen;
  SdkSettings saved_;
};

TEST_F(ViewTest, StatesAreMirroredAndTheStripSizedForThreeSlides) {
  auto& strip = rectOn("Content");
  strip.gameObject().addComponent<ContentWidth>();
  te.step();
  cp->onTextureLoad(true);  // LOAD_SUCCESS, then SHOW is refused: no lobby port set
  cp->hide();
  EXPECT_EQ(seen, (std::vector<VStatus>{VStatus::INIT, VStatus::LOAD_SUCCESS, VStatus::HIDE}));
  EXPECT_FLOAT_EQ(strip.sizeDelta().x, 3650);
  EXPECT_FLOAT_EQ(strip.sizeDelta().y, 300);
}

TEST_F(ViewTest, SnapperEasesOntoTheCentreSlideAndStopsWhileDragged) {
  auto& strip = rectOn("Content");
  auto& snapper = strip.gameObject().addComponent<ScrollSnapper>();
  cp->lobbyShownWithNoRun = [] { return true; };
  te.step();
  cp->onTextureLoad(true);
  CrossPromotion::showAds(true);
  ASSERT_EQ(cp->state(), CrossPromotion::Status::SHOW);
  // The points lie 1216 apart: 1825 - 1216 = 609, and 609 - 1216 = -607.
  EXPECT_EQ(snapper.snapPoints(), (std::vector<int>{1825, 609, -607}));
  // A tenth of a second is too short to arrive, so a position strictly between 0 and 1825 proves
  // easing and not a jump.
  te.stepSeconds(0.1);
  const float partWay = strip.anchoredPosition().x;
  EXPECT_GT(partWay, 0);
  EXPECT_LT(partWay, 1825);
  te.stepSeconds(2);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 1825);
  EXPECT_FALSE(snapper.snapping());

  snapper.onChangeCenterContent(1, 3);  // slide 1 is the last snap point
  // The drag begins after the new target is set, so the target has to survive the drag and take
  // effect on release.
  snapper.onBeginDrag();
  te.stepSeconds(1);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 1825) << "no snapping while dragged";
  snapper.onEndDrag();
  te.stepSeconds(2);
  EXPECT_FLOAT_EQ(strip.anchoredPosition().x, -607);
  snapper.onChangeCenterContent(9, 1);
  EXPECT_EQ(snapper.target(), 2) << "an index outside the slides changes nothing";
}

TEST_F(ViewTest, HiderSwitchesOffEveryTypeOnAFailedLoad) {
  eng::GameObject& imagePopup = te.world().createObject("TypeImage");
  imagePopup.addComponent<Hider>().type = PromotionType::IMAGE;
  eng::GameObject& slidePopup = te.world().createObject("TypeSlide");
  slidePopup.addComponent<Hider>().type = PromotionType::SLIDE;
  EXPECT_TRUE(te.logs().contains("SessionLifeCycle Null Reference"));
  te.step();
  // The promotion is of type SLIDE, so the slide popup shows that even a matching type is hidden.
  cp->onTextureLoad(false);
  EXPECT_FALSE(imagePopup.activeSelf());
  EXPECT_FALSE(slidePopup.activeSelf()) << "a failed load hides every type";
}

}  // namespace
