/*
 * Drives the cross-promotion popup from the access reply to its close, with a scripted server and
 * the real session and texture components. The start-up request brings the promotion data, the
 * picture life cycle asks for a load, PictureProbe downloads each URL and reports it, and the
 * controller then moves to a success or failure state. A request to show made earlier is honoured
 * only if the lobby is still on screen and idle. Tests call build() first, usually ask for the ad,
 * then call startUp() and wait with settled(). The fixture records each state change and counts
 * exposure requests at the server.
 */
#include <gtest/gtest.h>

#include "Cache/TextureLoader.h"
#include "Promotion/CrossPromotion.h"
#include "Promotion/CrossPromotionUIEventHandler.h"
#include "Promotion/Interstitial.h"
#include "Promotion/SceneChecker.h"
#include "Promotion/TargetFrameControl.h"
#include "Promotion/TextureLifeCycle.h"
#include "Session/SessionObjects.h"
#include "View/ButtonEventBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/image/Png.h"
#include "engine/ui/Button.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace Quorvex;
using Status = CrossPromotion::Status;

// Stands in for the picture views: on LOAD it loads every picture URL and reports each.
class PictureProbe : public eng::Component {
 protected:
  // The life cycle must already be on the same object, or the probe does nothing; build() adds the
  // two in that order.
  void onCreate() override {
    auto* life = gameObject().getComponent<TextureLifeCycle>();
    if (!life) return;
    life->onStateChange.add(*this, [this, life](TextureLifeCycle::Status s) {
      if (s != TextureLifeCycle::Status::LOAD) return;
      // The URLs are read when LOAD fires, not when the probe is created, since they are known
      // only after the access reply. Each URL gets its own loader, so the number of reports
      // matches the number of URLs.
      for (const std::string& url : PromotionData::crossPromotionData.resourceUrl) {
        auto& loader = world().createObject("picture", &gameObject()).addComponent<TextureLoader>();
        loader.render(url, [life](bool ok) { life->onEachTextureLoad(ok); });
      }
    });
  }
};

class CrossPromotionTest : public fttest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    png_ = *eng::png::encode(eng::RgbaImage{2, 2, std::vector<std::uint8_t>(16, 90)});
    access_ = R"({"cp":{"gameId":42,"type":"slide","resourceUrls":["P0","P1","P2"],"rid":7}})";
    // The handler reads access_ and pictures_ at request time, so a test may change them after
    // SetUp as long as it does so before startUp().
    backend_.respond([this](const httplib::Request& req) {
      const std::string& p = req.path;
      if (p.rfind("/files/bad", 0) == 0) return fttest::jsonReply("not a picture");
      if (p.rfind("/files/", 0) == 0) {
        fttest::CannedReply c = fttest::jsonReply(png_);
        c.contentType = "image/png";
        return c;
      }
      if (p.size() > 2 && p.substr(p.size() - 2) == "/a") {
        // The reply is a template: P0, P1 and P2 become picture URLs on the test server, whose
        // address is known only at run time. With the default names, P0 turns into the URL of
        // /files/a.png. Every template must contain all three marks, because replace() throws when
        // find() returns npos.
        std::string body = access_;
        for (int i = 0; i < 3; ++i) {
          const std::string key = "P" + std::to_string(i);
          body.replace(body.find(key), key.size(), backend_.url("/files/" + pictures_[i]));
        }
        return fttest::jsonReply(body);
      }
      return fttest::ScriptedBackend::standard(req);
    });
    te().addScene(1, "Main", [](eng::World&) {});
    te().addScene(3, "Other", [](eng::World&) {});
  }

  // The SDK set as the boot scene builds it, then the lobby ("Main") loaded.
  CrossPromotion& build() {
    eng::GameObject& life = world().createObject("TextureLifeCycle");
    life.addComponent<TextureLifeCycle>();
    life.addComponent<PictureProbe>();
    world().keepAcrossScenes(life);
    world().keepAcrossScenes(world().createObject("Interstitial"));
    world().find("Interstitial")->addComponent<Interstitial>();
    eng::GameObject& o = world().createObject("CrossPromotion");
    world().keepAcrossScenes(o);
    auto& cp = o.addComponent<CrossPromotion>();
    // The controller asks this function each time, so changing lobbyIdle_ later in a test takes
    // effect without rebuilding.
    cp.lobbyShownWithNoRun = [this] { return lobbyIdle_; };
    o.addComponent<CrossPromotionUIEventHandler>();
    o.addComponent<TargetFrameControl>();
    cp.onStateChange.add([this](Status s) { states_.push_back(s); });
    world().keepAcrossScenes(buildSessionObjects(world(), &cp).gameObject());
    te().step();
    te().loadSceneNow(1);
    te().step();
    return cp;
  }
  void startUp() { SessionLifeCycle::initializeCrossPromotionSession(); }
  // Waits until the controller leaves INIT, then lets late work finish. The comma expression
  // discards what settle() gives and yields true, and settle() is skipped if the wait has already
  // failed.
  bool settled(const CrossPromotion& cp) {
    return pump([&] { return cp.state() != Status::INIT; }) && (settle(), true);
  }
  // Counts the exposure requests seen so far. The 42 and 7 are the gameId and rid from the default
  // access_, so a test that uses another reply needs another pattern.
  int exposures() const {
    int n = 0;
    for (const auto& t : backend_.targets())
      if (t.find("/e/s/42?rid=7") != std::string::npos) ++n;
    return n;
  }

  std::string png_;
  std::string access_;
  std::string pictures_[3] = {"a.png", "b.png", "c.png"};
  bool lobbyIdle_ = true;
  std::vector<Status> states_;
};

// The request to show comes before any data exists, so it has to be remembered until the pictures
// arrive. Once shown, the content is used up: asking again, while it is up or after hide(), sends
// no second exposure and leaves the state at HIDE.
TEST_F(CrossPromotionTest, AskedBeforeThePicturesShowsOnceTheyLandInTheSameLobby) {
  CrossPromotion& cp = build();
  CrossPromotion::showAds(true);
  startUp();
  ASSERT_TRUE(settled(cp));
  EXPECT_EQ(cp.state(), Status::SHOW);
  EXPECT_EQ(exposures(), 1);
  CrossPromotion::showAds(true);  // one show per loaded content
  cp.hide();
  CrossPromotion::showAds(true);
  settle();
  EXPECT_EQ(cp.state(), Status::HIDE);
  EXPECT_EQ(exposures(), 1);
  EXPECT_EQ(states_,
            (std::vector<Status>{Status::INIT, Status::LOAD_SUCCESS, Status::SHOW, Status::HIDE}));
}

TEST_F(CrossPromotionTest, PicturesLandingElsewhereOrMidClimbShowNothing) {
  const struct {
    const char* name;
    bool leaveScene, climb;
  } cases[] = {{"scene left", true, false}, {"climb started", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once before the body, so each pass tears that down first
    // and builds a fresh engine and server. The last SetUp is matched by the framework's own
    // TearDown.
    TearDown();
    SetUp();
    CrossPromotion& cp = build();
    CrossPromotion::showAds(true);
    // The ad is asked for in the lobby and the scene or run changes before startUp(), so the
    // pictures land after the player has moved on. Loading still succeeds; only the show is
    // withheld.
    if (c.leaveScene) te().loadSceneNow(3);
    lobbyIdle_ = !c.climb;
    startUp();
    ASSERT_TRUE(settled(cp));
    EXPECT_EQ(cp.state(), Status::LOAD_SUCCESS);
    EXPECT_EQ(exposures(), 0);
    if (c.climb) {  // back in the lobby: the next lobby start shows it
      lobbyIdle_ = true;
      CrossPromotion::showAds(true);
      EXPECT_EQ(cp.state(), Status::SHOW);
    }
  }
}

TEST_F(CrossPromotionTest, FailedOrMissingPicturesEndInLoadFail) {
  // In the second case the URL list is empty, and the extra "x" entry is there only to hold the
  // marks that the server handler replaces.
  const struct {
    const char* name;
    const char* access;
    int badPictures;
  } cases[] = {
      {"2 of 3 fail", R"({"cp":{"gameId":42,"type":"slide","resourceUrls":["P0","P1","P2"]}})", 2},
      {"no URLs", R"({"cp":{"gameId":42,"type":"image","resourceUrls":[]},"x":"P0P1P2"})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    access_ = c.access;
    // The first names become bad0 and bad1, which the server answers with text that is not a
    // picture, while c.png still loads. One good picture out of three is not enough.
    for (int i = 0; i < c.badPictures; ++i)
      pictures_[i] = "bad" + std::to_string(i);
    CrossPromotion& cp = build();
    int failures = 0;
    // Failures are counted per load, not per picture: two bad pictures still give a single report.
    cp.onLoadData.add([&](bool ok) { failures += ok ? 0 : 1; });
    CrossPromotion::showAds(true);
    startUp();
    ASSERT_TRUE(settled(cp));
    te().step(10);
    EXPECT_EQ(failures, 1);
    // LOAD_FAIL is a passing state on the way to HIDE, so it is looked for in the recorded history
    // and not in the current state.
    EXPECT_EQ(cp.state(), Status::HIDE);
    EXPECT_EQ(states_.back(), Status::HIDE);
    EXPECT_NE(std::find(states_.begin(), states_.end(), Status::LOAD_FAIL), states_.end());
  }
}

// The rate drops from 60 to 30 while the popup shows and comes back with a delay after hide(). It
// is still 30 after 1.5 s and back at 60 after 1.5 + 0.6 = 2.1 s, so the restoring step falls
// between those two times.
TEST_F(CrossPromotionTest, FrameRateIsLoweredOnlyWhileThePopupIsUp) {
  world().time().targetFrameRate = 60;
  CrossPromotion& cp = build();
  EXPECT_EQ(world().time().targetFrameRate, 60) << "a popup not yet shown changes nothing";
  CrossPromotion::showAds(true);
  startUp();
  ASSERT_TRUE(settled(cp));
  EXPECT_EQ(world().time().targetFrameRate, 30);
  cp.hide();
  te().stepSeconds(1.5);
  EXPECT_EQ(world().time().targetFrameRate, 30);
  te().stepSeconds(0.6);
  EXPECT_EQ(world().time().targetFrameRate, 60);
}

TEST_F(CrossPromotionTest, NoGameIdStaysIdle) {
  // Set before build(), because the missing id is noticed and logged while the objects are being
  // built.
  SdkSettings::instance().gameId = -1;
  CrossPromotion& cp = build();
  EXPECT_TRUE(te().logs().contains("Please set cross promotion ID X("));
  CrossPromotion::showAds(true);
  startUp();
  settle();
  EXPECT_TRUE(states_.empty()) << "idle: no state, whatever the start-up reports";
  EXPECT_EQ(cp.sceneChecker(), nullptr);
}

// A second controller, such as one made when the boot scene loads again, must not take over the
// static instance. After one step it is gone and the first is the only one left.
TEST_F(CrossPromotionTest, FirstControllerWins) {
  CrossPromotion& cp = build();
  eng::GameObject& copy = world().createObject("CrossPromotion");
  copy.addComponent<CrossPromotion>();
  te().step();
  EXPECT_EQ(CrossPromotion::instance, &cp);
  EXPECT_EQ(world().findComponents<CrossPromotion>().size(), 1u);
}

TEST_F(CrossPromotionTest, ButtonsCloseAndReportClicks) {
  // The id is stored before the session objects are built, and it reappears as u-7 in the click
  // address below.
  prefs().setString(UUIDLoader::PREF_UUID, "u-7");
  CrossPromotion& cp = build();
  CrossPromotion::showAds(true);
  startUp();
  ASSERT_TRUE(settled(cp));
  ASSERT_EQ(cp.state(), Status::SHOW);
  eng::GameObject& store = world().createObject("StoreButton");
  auto& storeButton = store.addComponent<eng::ui::Button>();
  store.addComponent<CheckButtonEventBinder>().type = PromotionType::SLIDE;
  eng::GameObject& close = world().createObject("CloseButton");
  auto& closeButton = close.addComponent<eng::ui::Button>();
  close.addComponent<XButtonEventBinder>();
  te().step();
  // The exposure request has already been sent, so the list is emptied to leave the click as its
  // only entry.
  backend_.clearTargets();
  storeButton.onClick().invoke();
  ASSERT_TRUE(pumpRequests(1));
  EXPECT_EQ(backend_.targets(), std::vector<std::string>{"/v3/l/5/u-7/c/s/42?rid=7"});
  closeButton.onClick().invoke();
  EXPECT_EQ(cp.state(), Status::HIDE);
}

// The data is handed over directly, without the server. Zero allows an interstitial at once, while
// -1 is accepted without an error and allows none. A value of -5 is reported and replaced by 111,
// and the text "30" is reported because it is not a number, leaving -1.
TEST_F(CrossPromotionTest, IntervalFromTheAccessReply) {
  build();
  Interstitial& pacing = *Interstitial::instance;
  const struct {
    const char* reply;
    int interval;
    bool showable, error;
  } cases[] = {
      {R"({"interstitialInterval": -5})", 111, false, true},
      {R"({"interstitialInterval": 0})", 0, true, false},
      {R"({"interstitialInterval": -1})", -1, false, false},
      {R"({"interstitialInterval": "30"})", -1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Cleared on each pass so that an error logged for one reply is not counted against the next.
    te().logs().clear();
    PromotionData::setData(eng::Json::parse(c.reply));
    EXPECT_EQ(pacing.interval(), c.interval);
    EXPECT_EQ(CrossPromotion::isInterstitialShowable(), c.showable);
    EXPECT_EQ(te().logs().contains("Interstitial interval has NOT valid range."), c.error);
  }
  // The last reply in the table leaves -1 in the saved preferences as well as in memory.
  EXPECT_EQ(prefs().getInt(Interstitial::PREF_LAST_INTERVAL_FROM_SERVER), -1);
  PromotionData::setData(eng::Json::parse(R"({"interstitialInterval": 60})"));
  EXPECT_FALSE(CrossPromotion::isInterstitialShowable()) << "60 s have not passed";
}

}  // namespace
