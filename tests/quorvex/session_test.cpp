/*
 * Runs the session start-up against a scripted backend and compares three traces of it: the
 * reported states, the request targets the backend saw and the contents of the preference store.
 * start() builds the objects and triggers the run, pump() advances until finished() holds, and the
 * recorded lists are then usually compared whole, so an extra step fails a test as well as a
 * missing one. The identifier and the settings live in statics that outlast the objects, so a test
 * sets them before start(), and restart() clears the identifier between two runs in one test.
 */
#include <gtest/gtest.h>

#include "Promotion/PromotionData.h"
#include "Session/AndroidReferrerRequester.h"
#include "Session/SessionLifeCycle.h"
#include "Session/SessionObjects.h"
#include "Session/UUIDLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using Quorvex::SessionLifeCycle;
using Quorvex::UUIDLoader;
using Status = SessionLifeCycle::Status;

constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

// Stands in for the cross promotion: notes what it was told.
class PromotionProbe : public eng::Component, public Quorvex::PromotionDataReceiver {
 public:
  // One entry for each call, in order: an empty list means the receiver was not told at all,
  // {false} that it was told of a failure.
  std::vector<bool> loads;
  void onPromotionDataLoad(bool isSuccess) override { loads.push_back(isSuccess); }
};

class SessionTest : public fttest::SdkFixture {
 protected:
  // Builds the start-up objects, lets them start and runs the start-up until it settles.
  SessionLifeCycle& start() {
    // The probe has to exist before buildSessionObjects(), which takes its pointer as the receiver
    // of the load result.
    auto& promotion = world().createObject("CrossPromotion").addComponent<PromotionProbe>();
    promotion_ = &promotion;
    SessionLifeCycle& s = Quorvex::buildSessionObjects(world(), &promotion);
    // Added before the run is triggered, so that INIT is recorded as the first state too.
    s.onStateChange.add([this](Status st) { states_.push_back(st); });
    te().step();  // onStart sets the instance
    EXPECT_EQ(SessionLifeCycle::instance, &s);
    // Works through the static instance, so it must follow the step above; without an instance it
    // would only log a null reference.
    SessionLifeCycle::initializeCrossPromotionSession();
    return s;
  }
  // INIT and UUID_SUCCESS are passed through on the way, so any other last state ends the run:
  // here ACCESS_SUCCESS, ACCESS_FAIL or UUID_FAIL. The empty() test comes first because back()
  // needs at least one element.
  bool finished() const {
    return !states_.empty() && states_.back() != Status::INIT &&
           states_.back() != Status::UUID_SUCCESS;
  }
  // A new run of the application with the same preference store.
  void restart() {
    for (auto* s : world().findComponents<SessionLifeCycle>())
      world().destroy(s->gameObject());
    // From here until the next start() the pointer refers to the old probe, so promotion_ may be
    // read again only after start() has set it.
    if (promotion_) world().destroy(promotion_->gameObject());
    // One frame passes between the destruction and the clearing below, so whatever the old objects
    // still do in it does not show up in the next run's recordings.
    te().step();
    // The static identifier outlives the objects. With it empty, the next run has to read the
    // preference store, which is left alone here.
    UUIDLoader::uuid.clear();
    states_.clear();
    backend_.clearTargets();
  }

  std::vector<Status> states_;
  PromotionProbe* promotion_ = nullptr;
};

TEST_F(SessionTest, FirstRunGetsTheIdentifierThenTheAccessData) {
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(states_,
            (std::vector<Status>{Status::INIT, Status::UUID_SUCCESS, Status::ACCESS_SUCCESS}));
  const auto t = backend_.targets();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], std::string("/v3/l/5/i/android/DE/") + kZeroId);  // tracking is off
  // The "u-1" delivered by the first reply is already a path piece of the second request, so the
  // two cannot be swapped or sent together.
  EXPECT_EQ(t[1], "/v3/l/5/u-1/a");
  EXPECT_EQ(prefs().getString(UUIDLoader::PREF_UUID), "u-1");
  EXPECT_EQ(promotion_->loads, std::vector<bool>{true});
  // This 42 belongs to the loaded promotion data; the SDK's own game id is the 5 in the paths.
  EXPECT_EQ(Quorvex::PromotionData::crossPromotionData.gameId, 42);
}

TEST_F(SessionTest, SecondRunAsksOnlyForTheAccessData) {
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  restart();
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  // UUID_SUCCESS is absent because a stored identifier makes the identifier request unnecessary.
  EXPECT_EQ(states_, (std::vector<Status>{Status::INIT, Status::ACCESS_SUCCESS}));
  EXPECT_EQ(backend_.targets(), std::vector<std::string>{"/v3/l/5/u-1/a"});
}

TEST_F(SessionTest, AccessReplyWithoutCpFails) {
  // With a valid identifier in the store the run goes straight to the access request, so the reply
  // below answers that one.
  prefs().setString(UUIDLoader::PREF_UUID, "u-9");
  backend_.respond([](const httplib::Request&) {
    return fttest::jsonReply(R"({"badgePool":[],"interstitialInterval":5})");
  });
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(states_, (std::vector<Status>{Status::INIT, Status::ACCESS_FAIL}));
  EXPECT_EQ(promotion_->loads, std::vector<bool>{false});
}

TEST_F(SessionTest, IdentifierReplyWithoutAValidUuidStoresNothing) {
  // In turn: entry missing, empty, of the wrong type, and twice with characters an identifier may
  // not hold.
  const char* replies[] = {R"({})", R"({"uuid":""})", R"({"uuid":7})", R"({"uuid":"../../x"})",
                           R"({"uuid":"a b"})"};
  for (const char* body : replies) {
    // The handler refers to body, so each round installs its own before the start-up sends
    // anything.
    backend_.respond([&](const httplib::Request&) { return fttest::jsonReply(body); });
    start();
    ASSERT_TRUE(pump([&] { return finished(); })) << body;
    EXPECT_EQ(states_, (std::vector<Status>{Status::INIT, Status::UUID_FAIL})) << body;
    EXPECT_FALSE(prefs().hasKey(UUIDLoader::PREF_UUID)) << body;
    EXPECT_EQ(UUIDLoader::uuid, "") << body;
    EXPECT_EQ(backend_.targets().size(), 1u) << body;  // no access request follows
    restart();
  }
}

TEST_F(SessionTest, IdentifierReplyWithTwoStatusHeadersStoresNothing) {
  backend_.respond([](const httplib::Request&) {
    // The transport status is 200 and the body holds a usable identifier, so the STATUS headers
    // alone must keep it from being stored.
    fttest::CannedReply c = fttest::statusReply(200, "404", R"({"uuid":"u-1"})");
    c.moreStatusHeaders = {"200"};  // a later "200" must not overrule the "404"
    return c;
  });
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(states_, (std::vector<Status>{Status::INIT, Status::UUID_FAIL}));
  EXPECT_FALSE(prefs().hasKey(UUIDLoader::PREF_UUID));
  EXPECT_EQ(UUIDLoader::uuid, "");
  EXPECT_TRUE(te().logs().contains("(2 STATUS headers, HTTP 200)", eng::LogLevel::Error));
}

TEST_F(SessionTest, FailedIdentifierRequestEndsTheStartUp) {
  backend_.respond([](const httplib::Request&) { return fttest::statusReply(500, "500"); });
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(states_, (std::vector<Status>{Status::INIT, Status::UUID_FAIL}));
  // A failed identifier request does not reach the receiver at all, whereas a failed access
  // request tells it false.
  EXPECT_TRUE(promotion_->loads.empty());
}

TEST_F(SessionTest, WithoutAGameIdNothingHappens) {
  Quorvex::SdkSettings::instance().gameId = -1;
  start();
  // No final state will come that pump() could wait for, so the test lets things settle before it
  // checks that nothing was recorded.
  settle();
  EXPECT_TRUE(states_.empty());
  EXPECT_TRUE(backend_.targets().empty());
}

TEST_F(SessionTest, WithoutAnInstanceOnlyLogs) {
  Quorvex::SessionLifeCycle::initializeCrossPromotionSession();
  EXPECT_TRUE(te().logs().contains("[QUORVEX] E : SessionLifeCycle Null Reference"));
}

TEST_F(SessionTest, TrackingEnabledSendsTheAdvertisingId) {
  UUIDLoader::isTrackingEnabled = true;
  UUIDLoader::advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  // Three letters are no usable region, so the path carries "ZZ" instead of a cut-off "DE".
  world().device().region = "DEU";
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(backend_.targets().at(0), "/v3/l/5/i/android/ZZ/38400000-8cf0-11bd-b23e-10b96e40000d");
}

// An empty identifier with tracking on built ".../DE/" with an empty last piece.
TEST_F(SessionTest, TrackingEnabledWithNoUsableIdentifierSendsTheAllZeroOne) {
  for (const char* id : {"", "not-an-identifier"}) {
    UUIDLoader::isTrackingEnabled = true;
    UUIDLoader::advertisingId = id;
    start();
    ASSERT_TRUE(pump([&] { return finished(); })) << id;
    const std::string target = backend_.targets().at(0);
    EXPECT_TRUE(target.starts_with("/v3/l/5/i/android/") &&
                target.ends_with("/00000000-0000-0000-0000-000000000000"))
        << '"' << id << "\": " << target;
    restart();
    // The first round stored an identifier. If it stayed, the second round would skip the
    // identifier request and at(0) would be the access request.
    prefs().deleteAll();
  }
}

TEST_F(SessionTest, StoredIdentifierThatIsNotValidIsReplaced) {
  prefs().setString(UUIDLoader::PREF_UUID, "../evil");
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  EXPECT_EQ(states_,
            (std::vector<Status>{Status::INIT, Status::UUID_SUCCESS, Status::ACCESS_SUCCESS}));
  EXPECT_EQ(prefs().getString(UUIDLoader::PREF_UUID), "u-1");
}

TEST_F(SessionTest, ReferrerIsSentOnceBothHaveArrivedEncoded) {
  const std::string hostile = "utm_source=a/b?c#d..&x";
  const std::string encoded = "/v3/l/5/u-1/r?referrer=utm_source%3Da%2Fb%3Fc%23d..%26x";
  // Referrer first (the stand-in source delivers it when the objects start), identifier later.
  Quorvex::SdkSettings::instance().installReferrer = hostile;
  start();
  ASSERT_TRUE(pumpRequests(3));
  auto t = backend_.targets();
  // Counted rather than compared by position: the referrer and access requests both wait for the
  // identifier, and their order is not fixed here.
  EXPECT_EQ(std::count(t.begin(), t.end(), encoded), 1);

  // Identifier first, referrer later.
  restart();
  prefs().deleteAll();
  Quorvex::SdkSettings::instance().installReferrer.clear();
  SessionLifeCycle& s = start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  // Identifier and access request only; with an empty setting no referrer has been reported yet.
  EXPECT_EQ(backend_.targets().size(), 2u);
  s.referrerRequester->onNativeMessageReceive(hostile);
  ASSERT_TRUE(pumpRequests(3));
  EXPECT_EQ(backend_.targets().back(), encoded);

  // A later run with the stored identifier never reports it.
  restart();
  Quorvex::SdkSettings::instance().installReferrer = hostile;
  start();
  ASSERT_TRUE(pump([&] { return finished(); }));
  // finished() speaks for the access data alone, so a stray referrer request gets time to show up
  // before the list is compared.
  settle();
  EXPECT_EQ(backend_.targets(), std::vector<std::string>{"/v3/l/5/u-1/a"});
}

// Late answers happen where frames run on in real time: in a window.
TEST_F(SessionTest, DestroyedStartUpIgnoresLateAnswers) {
  fttest::StalledListener stalled;
  paceLikeAWindow();
  // Set before start(), as the request address is built from the host during the run.
  Quorvex::SdkSettings::instance().host = stalled.url("");
  SessionLifeCycle& s = start();
  te().step(2);
  world().destroy(s.gameObject());
  te().step(3);
  // Destroying the object must also end its open request, and without a failure being reported:
  // INIT stays the only state.
  EXPECT_EQ(http_.activeCount(), 0u);
  EXPECT_EQ(states_, std::vector<Status>{Status::INIT});
}

}  // namespace
