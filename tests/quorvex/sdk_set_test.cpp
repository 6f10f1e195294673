/*
 * Runs the whole SDK set as the boot scene builds it, from the privacy request through start-up
 * and picture loading to the shown promotion and its close. boot() loads scene 0, the load of
 * "Main" opens the privacy gate, and showAds() asks for the promotion; tests then compare the
 * controller's state, the scene objects and the backend's request log. Members such as privacy_,
 * type_ and pictures_ shape the replies and must be set before the requests go out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoScene/Script/SdkSet.h"
#include "Privacy/PrivacyPopup.h"
#include "Promotion/CrossPromotion.h"
#include "Session/UUIDLoader.h"
#include "Tracking/QuorvexTracker.h"
#include "View/SlideView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/image/Png.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace Quorvex;
using Status = CrossPromotion::Status;

// Success without a need for acceptance: the gate then closes as agreed and the start-up follows.
constexpr const char* kNotEu = R"({"success":true,"accepted":false})";

// The picture a raw image shows ("" when there is none).
std::string textureOf(const eng::GameObject* o) {
  const auto* raw = o ? o->getComponent<eng::ui::RawImage>() : nullptr;
  return raw ? raw->texture() : std::string();
}

// The SDK set as the boot scene builds it, against a backend that serves a promotion of three
// pictures; the privacy reply is the test's.
class SdkSetTest : public fttest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    png_ = *eng::png::encode(eng::RgbaImage{2, 2, std::vector<std::uint8_t>(16, 200)});
    // The handler reads the members at each request, so a test can change a reply up to the moment
    // it is asked for.
    backend_.respond([this](const httplib::Request& req) {
      const std::string& p = req.path;
      if (p.find("/privacyPolicy") != std::string::npos) return fttest::jsonReply(privacy_);
      if (p.rfind("/files/", 0) == 0) {
        fttest::CannedReply c = fttest::jsonReply(png_);
        c.contentType = "image/png";
        return c;
      }
      // A path ending in /a gets the promotion. With three pictures its resourceUrls are /files/s0
      // to /files/s2, which the branch above serves.
      if (p.size() > 2 && p.substr(p.size() - 2) == "/a") {
        std::string urls;
        for (int i = 0; i < pictures_; ++i)
          urls += (i ? "," : "") + ("\"" + backend_.url("/files/s" + std::to_string(i)) + "\"");
        return fttest::jsonReply(R"({"cp":{"gameId":42,"type":")" + type_ +
                                 R"(","resourceUrls":[)" + urls + R"(],"rid":7}})");
      }
      return fttest::ScriptedBackend::standard(req);
    });
    addScenes();
  }

  void addScenes() {
    te().addScene(0, "Boot", [this](eng::World& w) {
      // BuildSdkSet returns null when the set already exists, so the hook is set only on a
      // controller that was just built.
      if (CrossPromotion* cp = BuildSdkSet(w)) cp->lobbyShownWithNoRun = [this] { return lobby_; };
    });
    te().addScene(1, "Main", [](eng::World& w) { w.createObject("Lobby"); });
    te().addScene(2, "Opening", [](eng::World& w) { w.createObject("Opening"); });
  }

  // The next run of the game: a new engine and store, the backend's log cleared.
  void freshRun() {
    // The old engine goes before the static SDK state is reset, and the new one needs its HTTP
    // service, region and scenes set anew. png_, privacy_ and the other reply members keep their
    // values.
    engine_.reset();
    fttest::resetSdkState();
    engine_ = std::make_unique<eng::testing::TestEngine>();
    engine_->engine().addService(http_);
    engine_->world().setHttp(&http_);
    engine_->world().device().region = "de";
    backend_.clearTargets();
    addScenes();
  }

  CrossPromotion& boot() {
    te().loadSceneNow(0);
    te().step();
    EXPECT_NE(CrossPromotion::instance, nullptr);
    return *CrossPromotion::instance;
  }
  std::size_t count(const std::string& piece) const {
    std::size_t n = 0;
    for (const auto& t : backend_.targets())
      if (t.find(piece) != std::string::npos) ++n;
    return n;
  }
  bool settledIn(const CrossPromotion& cp, Status s) {
    // The comma runs settle() once the state is reached, so that requests still under way land in
    // the log; if the state is not reached, settle() is skipped and the result is false.
    return pump([&] { return cp.state() == s; }) && (settle(), true);
  }

  std::string png_;
  std::string privacy_ = kNotEu;
  std::string type_ = "slide";
  int pictures_ = 3;
  bool lobby_ = true;
};

TEST_F(SdkSetTest, FirstLoadOfMainOpensThePrivacyGateAndTheSlidePromotionShows) {
  CrossPromotion& cp = boot();
  te().loadSceneNow(2);  // the opening of a first run comes before "Main"
  settle();
  EXPECT_EQ(count("/privacyPolicy"), 0u);
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  ASSERT_TRUE(settledIn(cp, Status::SHOW));
  EXPECT_EQ(count("/privacyPolicy"), 1u);
  EXPECT_EQ(count("/i/android/"), 1u);
  EXPECT_EQ(count("/files/s"), 3u);
  EXPECT_EQ(count("/e/s/42?rid=7"), 1u);
  EXPECT_EQ(prefs().getInt(CrossPromotion::PREF_AGREEMENT), 1);

  // The slides stand under "Content", 1200 apart, each with the picture N − index.
  eng::GameObject* content = world().find("Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->childCount(), 3u);
  // Child order runs against picture order: child 0, at 1200, shows s2 and child 2, at -1200,
  // shows s0.
  const float xs[] = {1200, 0, -1200};
  const char* urls[] = {"/files/s2", "/files/s1", "/files/s0"};
  for (std::size_t i = 0; i < 3; ++i) {
    eng::GameObject* slide = content->child(i);
    EXPECT_FLOAT_EQ(eng::ui::rectOf(*slide).anchoredPosition().x, xs[i]) << i;
    EXPECT_NE(textureOf(slide).find(urls[i]), std::string::npos) << i;
  }
  EXPECT_EQ(View::SlideView::instanceNum(), 3);
  EXPECT_FALSE(world().find("TypeImage"));  // the other popup left at LOAD_SUCCESS

  // Every later "Main" keeps the same set and asks nothing again.
  te().loadSceneNow(1);
  settle();
  EXPECT_EQ(CrossPromotion::instance, &cp);
  EXPECT_EQ(count("/privacyPolicy"), 1u);
  EXPECT_EQ(count("/i/android/"), 1u);
}

TEST_F(SdkSetTest, ClosingScalesTheSlidesOutAndSwitchesThePopupOff) {
  CrossPromotion& cp = boot();
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  ASSERT_TRUE(settledIn(cp, Status::SHOW));
  te().stepSeconds(1);
  // A shown promotion holds the frame rate at 30. After hide() the slides are gone within one
  // second, and 60 is expected back 2.5 s after it.
  EXPECT_EQ(world().time().targetFrameRate, 30);
  cp.hide();
  te().stepSeconds(1);
  EXPECT_EQ(View::SlideView::instanceNum(), 0);
  EXPECT_FALSE(world().find("TypeSlide"));
  te().stepSeconds(1.5);
  EXPECT_EQ(world().time().targetFrameRate, 60);
}

TEST_F(SdkSetTest, ImagePromotionShowsItsPictureAndTheSlidesLeave) {
  type_ = "image";
  pictures_ = 1;
  CrossPromotion& cp = boot();
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  ASSERT_TRUE(settledIn(cp, Status::SHOW));
  eng::GameObject* picture = world().find("QuorvexCanvas/TypeImage/Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(textureOf(picture).find("/files/s0"), std::string::npos);
  EXPECT_FALSE(world().find("TypeSlide"));
  EXPECT_EQ(world().find("Content"), nullptr);
}

TEST_F(SdkSetTest, PicturesLandingBeforeTheMenuShowOnTheNextAsk) {
  lobby_ = false;
  CrossPromotion& cp = boot();
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  // The hook reports no lobby, so the pictures load but the controller stops at LOAD_SUCCESS
  // instead of showing them.
  ASSERT_TRUE(settledIn(cp, Status::LOAD_SUCCESS));
  lobby_ = true;  // the menu comes up and asks again
  // The pictures are already there, so this ask must reach SHOW at once, without pumping.
  CrossPromotion::showAds(true);
  EXPECT_EQ(cp.state(), Status::SHOW);
}

TEST_F(SdkSetTest, AnUnreachableOrFailingPrivacyRouteStartsNothingAndBlocksNothing) {
  const struct {
    const char* name;
    std::string reply;
  } cases[] = {{"not JSON", "<html>"}, {"success false", R"({"success":false})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    privacy_ = c.reply;
    CrossPromotion& cp = boot();
    te().loadSceneNow(1);
    settle();
    te().stepSeconds(1);
    EXPECT_EQ(count("/privacyPolicy"), 1u);
    EXPECT_EQ(count("/i/android/"), 0u);
    EXPECT_FALSE(prefs().hasKey(CrossPromotion::PREF_AGREEMENT));
    EXPECT_EQ(cp.state(), Status::INIT);
    // The popup closed itself: nothing of it covers the game.
    EXPECT_EQ(world().find("PrivacyPopup"), nullptr);
    EXPECT_EQ(world().find("PrivacyFrame"), nullptr);
    // The counts above are exact, so each case needs a cleared log and a new store.
    freshRun();
  }
}

TEST_F(SdkSetTest, AnEarlierAgreementSkipsTheTextAndStartsAtOnce) {
  // Stored before boot(), the agreement lets the gate pass without a privacy request.
  prefs().setInt(CrossPromotion::PREF_AGREEMENT, 1);
  CrossPromotion& cp = boot();
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  ASSERT_TRUE(settledIn(cp, Status::SHOW));
  EXPECT_EQ(count("/privacyPolicy"), 0u);
}

TEST_F(SdkSetTest, ASecondBuildInOneRunBuildsNothing) {
  CrossPromotion& cp = boot();
  // Comparing the object count proves that the second call leaves no extra objects behind.
  const std::size_t objects = world().objectCount();
  EXPECT_EQ(BuildSdkSet(world()), nullptr);
  EXPECT_EQ(world().objectCount(), objects);
  EXPECT_EQ(CrossPromotion::instance, &cp);
}

TEST_F(SdkSetTest, PurchasesReachTheBridgeOfTheSet) {
  boot();
  te().loadSceneNow(1);
  CrossPromotion::showAds(true);
  ASSERT_TRUE(settledIn(*CrossPromotion::instance, Status::SHOW));
  // The tracker sits on an object outside the set and is given no reference to it; its purchase
  // must still reach the backend through the set's bridge.
  auto& tracker = world().createObject("Shop").addComponent<QuorvexTracker>();
  tracker.triggerInAppPurchase("gold_1");
  settle();
  EXPECT_EQ(count("/p/gold_1"), 1u);
}

}  // namespace
