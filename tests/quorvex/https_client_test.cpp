/*
 * Sends GET requests through a client component and checks whether its success or its fail handler
 * ran, with the log line for the reason. The probe counts handler calls, the fixture's backend
 * gives the scripted reply, and frames are stepped until a handler has counted, because results
 * are delivered during later frames. Two tests use a listener that does not answer, for the
 * timeout and for an owner destroyed while its request is open.
 */
#include <gtest/gtest.h>

#include "Http/HttpsClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace std::chrono_literals;

// Notes which handler the client called.
class Probe : public Quorvex::Http::HttpsClient {
 public:
  int successes = 0, failures = 0;
  eng::Json json;
  std::optional<eng::RgbaImage> image;

 protected:
  void onGETResponseSuccess() override {
    ++successes;
    // The base handler is still called, so that counting does not replace the client's own
    // handling.
    HttpsClient::onGETResponseSuccess();
  }
  void onGETResponseSuccess(const eng::Json& j) override {
    ++successes;
    json = j;
    HttpsClient::onGETResponseSuccess(j);
  }
  void onGETResponseFail() override {
    ++failures;
    HttpsClient::onGETResponseFail();
  }
  void onTextureResponseSuccess(const eng::RgbaImage& t) override {
    ++successes;
    image = t;
  }
  void onTextureResponseFail() override { ++failures; }
};

class HttpsClientTest : public fttest::SdkFixture {
 protected:
  Probe& probe() {
    // Created on first use and then reused. Setting probe_ to null makes the next call add a new
    // component with zero counters, which is how one test runs several requests.
    if (!probe_) probe_ = &world().createObject("probe").addComponent<Probe>();
    return *probe_;
  }
  void get(const std::string& path, bool json = true) {
    probe().sendGETRequest(backend_.url(path), json);
    // Waits for either outcome, so the caller can then assert which one it was. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(pump([&] { return probe_->successes + probe_->failures > 0; }));
  }
  Probe* probe_ = nullptr;
};

TEST_F(HttpsClientTest, JsonReplyWithStatus200Succeeds) {
  backend_.respond([](const httplib::Request&) { return fttest::jsonReply(R"({"a":1})"); });
  get("/v3/x");
  EXPECT_EQ(probe().successes, 1);
  EXPECT_EQ(probe().json["a"], 1);
}

TEST_F(HttpsClientTest, Status404FailsWithItsLogLine) {
  backend_.respond([](const httplib::Request&) { return fttest::statusReply(404, "404"); });
  get("/v3/x");
  EXPECT_EQ(probe().failures, 1);
  EXPECT_TRUE(
      te().logs().contains("[QUORVEX] E : Https GET response FAIL 404", eng::LogLevel::Error));
}

TEST_F(HttpsClientTest, SuccessIsDecidedExactly) {
  // Success needs all three together: a 2xx transport status, a STATUS header of exactly "200" and
  // a body that parses as a JSON object. "2001" and "200 OK" both contain 200 and still fail.
  const struct {
    int status;
    const char* header;
    const char* body;
    bool ok;
  } cases[] = {
      {200, "200", "{}", true},       {200, "2001", "{}", false},  // no substring test
      {200, "200 OK", "{}", false},   {200, "", "{}", false},      // no STATUS header
      {500, "200", "{}", false},     // the transport status must be 2xx
      {200, "200", "[1,2]", false},  // not an object
      {200, "200", "{\"a\":", false}, {200, "200", "", false},
  };
  for (const auto& c : cases) {
    backend_.respond(
        [&](const httplib::Request&) { return fttest::statusReply(c.status, c.header, c.body); });
    // Drops the counters of the previous row, otherwise get would return at once on the old count.
    probe_ = nullptr;
    get("/v3/x");
    EXPECT_EQ(probe().successes, c.ok ? 1 : 0) << c.status << " " << c.header << " " << c.body;
  }
}

TEST_F(HttpsClientTest, RedirectIsFollowedNotTakenForSuccess) {
  backend_.respond([&](const httplib::Request& req) {
    if (req.path == "/moved") return fttest::redirectReply(backend_.url("/here"));
    if (req.path == "/away") return fttest::redirectReply("http://backend.example/here");
    return fttest::jsonReply(R"({"at":"here"})");
  });
  get("/moved");
  EXPECT_EQ(probe().successes, 1);
  EXPECT_EQ(probe().json["at"], "here");
  // The last target seen proves that the redirect led to a second request.
  EXPECT_EQ(backend_.targets().back(), "/here");

  probe_ = nullptr;
  // Cleared so that the redirect line below can only come from the second request.
  te().logs().clear();
  get("/away");  // a 302 to plain http elsewhere is not followed and not a success
  EXPECT_EQ(probe().failures, 1);
  EXPECT_TRUE(te().logs().contains("Https GET request FAIL : redirect"));
}

TEST_F(HttpsClientTest, StalledServerTimesOutIntoTheFailPath) {
  fttest::StalledListener stalled;
  probe().connectTimeout = 300ms;
  // Both limits are set before sending. The 5 s given to pump is far above 300 ms, so a slow
  // machine does not fail the test.
  probe().totalTimeout = 300ms;
  probe().sendGETRequest(stalled.url("/v3/l/5/u/a"), true);
  ASSERT_TRUE(pump([&] { return probe().failures > 0; }, 5s));
  EXPECT_TRUE(te().logs().contains("Https GET request FAIL : Operation timed out"));
}

TEST_F(HttpsClientTest, PlainHttpToAnotherHostIsRefused) {
  probe().sendGETRequest("http://backend.example/v3/l/5/u/a", true);
  ASSERT_TRUE(pump([&] { return probe().failures > 0; }));
  EXPECT_TRUE(te().logs().contains("Https GET request FAIL : plain http"));
}

// Mid-request is where frames run on in real time: in a window.
TEST_F(HttpsClientTest, OwnerDestroyedMidRequestCompletesIntoNothing) {
  fttest::StalledListener stalled;
  // Comes before the request, because with headless pacing a frame would wait for the reply that
  // this listener does not give.
  paceLikeAWindow();
  int calls = 0;
  probe().onGETResponse = [&](bool) { ++calls; };
  probe().sendGETRequest(stalled.url("/v3"), true);
  te().step(2);
  // Shows that the request really is in flight when its owner is destroyed; without this the test
  // could pass on a finished request.
  EXPECT_EQ(http_.activeCount(), 1u);
  world().destroy(probe().gameObject());
  te().step(3);
  EXPECT_EQ(http_.activeCount(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpsClientTest, ResultArrivesInALaterFrame) {
  int calls = 0;
  std::uint64_t frame = 0;
  probe().onGETResponse = [&](bool) {
    ++calls;
    frame = world().time().frameCount;
  };
  const std::uint64_t asked = world().time().frameCount;
  probe().sendGETRequest("http://backend.example/refused-at-once", true);
  // Even a request refused without any network traffic must not call back from inside
  // sendGETRequest, so callers can finish their setup after sending.
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(pump([&] { return calls > 0; }));
  EXPECT_GT(frame, asked);
}

}  // namespace
