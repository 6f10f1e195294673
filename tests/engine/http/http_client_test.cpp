/*
 * Runs HttpClient against servers on the loopback address and checks statuses, redirects, limits,
 * form encoding, time-outs and how replies reach sequences. get() and postForm() return a shared
 * operation that is not done yet; poll() completes it, so tests pump poll() until isDone() and
 * then read response(). With a TestEngine the client is driven as a service, and frame steps take
 * the place of direct poll() calls. Refusals and failures also come back as a finished response,
 * with a text in error.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/http/HttpClient.h"
#include "engine/http/helpers/LoopbackServer.h"
#include "engine/http/helpers/SelfSignedCert.h"
#include "engine/http/helpers/WindowPacedHttp.h"
#include "engine/testing/Harness.h"

namespace {

using eng::http::HttpClient;
using eng::http::HttpOperation;
using eng::http::HttpRequest;
using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("STATUS", "200");
      res.set_content("hi there", "text/plain");
    });
    s.Get("/twice", [](const httplib::Request&, httplib::Response& res) {
      // httplib keeps headers in a multimap, so the second call adds a header instead of replacing
      // the first, and both are sent.
      res.set_header("STATUS", "404");
      res.set_header("Status", "200");
      res.set_content("{}", "application/json");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(200ms);
      res.set_content("late", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, 'x'), "text/plain");
    });
    // /hop/N redirects N more times, then answers.
    s.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // /hop/3 leads through /hop/2 and /hop/1 to /hop/0, which makes three redirects.
      const int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect(server_.url("/hop/" + std::to_string(n - 1)));
      }
    });
    s.Get("/away", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("to"));
    });
    // Echoes what a form POST carried: its type, raw body and the fields as the server reads them.
    s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = "type=" + req.get_header_value("Content-Type") + "\nbody=" + req.body;
      // Params is sorted by key, so the fields come out in key order, whatever order they were
      // sent in.
      for (const auto& [k, v] : req.params)
        out += "\n[" + k + "]=[" + v + "]";
      res.set_content(out, "text/plain");
    });
    // Same path as the POST handler, so the answer shows which method the client used after a
    // redirect.
    s.Get("/form", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("GET", "text/plain");
    });
    s.Post(R"(/moved/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      // The status code comes from the path, so one handler serves 302, 303, 307 and 308.
      res.set_redirect(server_.url("/form"), std::stoi(req.matches[1]));
    });
    // Starts after the handlers are registered. They call server_.url() only while answering, when
    // the port is known.
    server_.start();
  }

  std::shared_ptr<HttpOperation> run(HttpRequest r) {
    auto op = client_.get(std::move(r));
    // EXPECT, as ASSERT needs a function returning void; after a time-out the caller still gets
    // the unfinished operation.
    EXPECT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
    return op;
  }

  fttest::LoopbackServer server_;
  // Declared after server_, so it is destroyed first, while the server still runs.
  HttpClient client_;
};

TEST_F(HttpClientTest, GetsStatusHeadersAndBodyNeverSynchronously) {
  auto op = client_.get({.url = server_.url("/hello")});
  EXPECT_FALSE(op->isDone());  // not even a refused URL completes inside get()
  ASSERT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
  const auto& r = op->response();
  EXPECT_TRUE(r.transportOk()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hi there");
  EXPECT_EQ(r.header("status").value_or(""), "200");
  EXPECT_EQ(r.header("Content-Type").value_or(""), "text/plain");
  EXPECT_FALSE(r.header("X-Absent"));
  EXPECT_EQ(client_.activeCount(), 0u);
}

TEST_F(HttpClientTest, RepeatedHeadersAllArriveInOrder) {
  const auto op = run({.url = server_.url("/twice")});
  const auto& r = op->response();
  ASSERT_TRUE(r.transportOk()) << r.error;
  // Header names match in any case: STATUS and Status count as the same header.
  EXPECT_EQ(r.headerCount("STATUS"), 2u);
  EXPECT_EQ(r.header("status").value_or(""), "200");  // the last of them
  EXPECT_EQ(r.headerCount("Content-Type"), 1u);
  EXPECT_EQ(r.headerCount("X-Absent"), 0u);
}

TEST_F(HttpClientTest, FollowsRedirectsUpToTheLimit) {
  auto ok = run({.url = server_.url("/hop/3"), .maxRedirects = 3});
  EXPECT_TRUE(ok->response().transportOk()) << ok->response().error;
  EXPECT_EQ(ok->response().body, "arrived");
  EXPECT_EQ(ok->response().redirects, 3);

  // The fourth redirect would pass the limit of 3, so it ends in an error.
  auto tooMany = run({.url = server_.url("/hop/4"), .maxRedirects = 3});
  EXPECT_NE(tooMany->response().error.find("too many redirects"), std::string::npos);
}

TEST_F(HttpClientTest, RedirectsLeadOnlyToHttps) {
  // Plain http elsewhere is refused before any connection is made.
  auto refused = run({.url = server_.url("/away?to=http://backend.example.com/x")});
  EXPECT_NE(refused->response().error.find("not https"), std::string::npos)
      << refused->response().error;
  // An https target is followed (here it fails the TLS handshake with a plain server).
  auto https = run({.url = server_.url("/away?to=" + server_.base("https") + "/hello")});
  EXPECT_FALSE(https->response().transportOk());
  // One redirect counted shows that the failure came after the policy let the https target
  // through.
  EXPECT_EQ(https->response().redirects, 1);
}

TEST_F(HttpClientTest, RefusesPlainHttpToOtherHostsWithoutConnecting) {
  auto op = run({.url = "http://backend.example.com/v3/l/1"});
  EXPECT_NE(op->response().error.find("plain http"), std::string::npos);
}

TEST_F(HttpClientTest, CapsTheBodySize) {
  // The server sends 10000 bytes; what is kept of them must not exceed the cap.
  auto op = run({.url = server_.url("/big"), .maxBodyBytes = 1000});
  EXPECT_NE(op->response().error.find("larger than 1000 bytes"), std::string::npos)
      << op->response().error;
  EXPECT_TRUE(op->response().body.size() <= 1000);
}

TEST_F(HttpClientTest, FormPostEncodesEveryFieldAndArrivesIntact) {
  HttpRequest r{.url = server_.url("/form")};
  // Covers reserved characters (# becomes %23, & becomes %26, = becomes %3D), a space, which
  // becomes %20 and not +, a non-ASCII key encoded byte by byte (C3 A9 becomes %C3%A9), and an
  // empty value, which keeps its "=".
  r.form = {{"content", "1#True#a&b=c#"}, {"saved_at", "2026-12-27 01:02:03"}, {"\xC3\xA9 x", ""}};
  const auto op = client_.postForm(std::move(r));
  ASSERT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
  const auto& res = op->response();
  ASSERT_TRUE(res.transportOk()) << res.error;
  EXPECT_EQ(res.body,
            "type=application/x-www-form-urlencoded\n"
            "body=content=1%23True%23a%26b%3Dc%23&saved_at=2026-12-27%2001%3A02%3A03&%C3%A9%20x=\n"
            "[content]=[1#True#a&b=c#]\n"
            "[saved_at]=[2026-12-27 01:02:03]\n"
            "[\xC3\xA9 x]=[]");
}

TEST_F(HttpClientTest, FormPostWithoutFieldsSendsAnEmptyForm) {
  const auto op = client_.postForm({.url = server_.url("/form")});
  ASSERT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
  ASSERT_TRUE(op->response().transportOk()) << op->response().error;
  EXPECT_EQ(op->response().status, 200);
  EXPECT_EQ(op->response().body, "type=application/x-www-form-urlencoded\nbody=");
}

TEST_F(HttpClientTest, RedirectedPostKeepsItsFormOnlyFor307And308) {
  struct Case {
    int status;
    const char* body;
  };
  // After 302 and 303 the client asks again with GET and drops the form; 307 and 308 repeat the
  // POST with the same body.
  const Case cases[] = {{303, "GET"},
                        {302, "GET"},
                        {307, "type=application/x-www-form-urlencoded\nbody=a=1\n[a]=[1]"},
                        {308, "type=application/x-www-form-urlencoded\nbody=a=1\n[a]=[1]"}};
  for (const auto& c : cases) {
    HttpRequest r{.url = server_.url("/moved/" + std::to_string(c.status))};
    r.form = {{"a", "1"}};
    const auto op = client_.postForm(std::move(r));
    ASSERT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
    EXPECT_EQ(op->response().body, c.body) << c.status << " " << op->response().error;
    EXPECT_EQ(op->response().redirects, 1) << c.status;
  }
}

TEST_F(HttpClientTest, FormPostFollowsTheSamePolicy) {
  const auto op = client_.postForm({.url = "http://backend.example.com/backup/1/"});
  ASSERT_TRUE(fttest::pumpUntil([&] { client_.poll(); }, [&] { return op->isDone(); }));
  EXPECT_NE(op->response().error.find("plain http"), std::string::npos) << op->response().error;
}

TEST(HttpClientTimeouts, StalledServerEndsInATimeout) {
  fttest::StalledListener stalled;
  HttpClient client;
  const auto start = std::chrono::steady_clock::now();
  // The kernel completes the connection, so it is the total time-out that ends the request; the
  // pump's 5 s limit is only a backstop.
  auto op = client.get({.url = stalled.url("/v3"), .connectTimeout = 300ms, .totalTimeout = 300ms});
  ASSERT_TRUE(fttest::pumpUntil([&] { client.poll(); }, [&] { return op->isDone(); }, 5s));
  EXPECT_NE(op->response().error.find("timed out"), std::string::npos) << op->response().error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(HttpClientTimeouts, AbandonedRequestIsDroppedQuietly) {
  fttest::StalledListener stalled;
  HttpClient client;
  auto op = client.get({.url = stalled.url("/v3")});
  client.poll();
  EXPECT_EQ(client.activeCount(), 1u);
  // op was the caller's only hold on the operation; the next poll() finds it abandoned and drops
  // the request without waiting for the server.
  op.reset();
  client.poll();
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST(HttpClientTimeouts, ShutdownCompletesWhatIsPending) {
  fttest::StalledListener stalled;
  // Outlives the client, whose destructor must finish the pending operation with an error, or
  // anyone waiting on it would wait for ever.
  std::shared_ptr<HttpOperation> op;
  {
    HttpClient client;
    op = client.get({.url = stalled.url("/v3")});
    client.poll();
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->response().transportOk());
}

TEST(HttpClientTls, VerifiesThePeer) {
  // No trusted authority issued this certificate, so the handshake must fail and the body must not
  // arrive.
  fttest::SelfSignedCert cert;
  fttest::LoopbackServer tls(std::make_unique<httplib::SSLServer>(cert.cert.get(), cert.key.get()));
  tls.server().Get("/x", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  tls.start();
  HttpClient client;
  auto op = client.get({.url = tls.base("https") + "/x", .totalTimeout = 5s});
  ASSERT_TRUE(fttest::pumpUntil([&] { client.poll(); }, [&] { return op->isDone(); }));
  EXPECT_FALSE(op->response().transportOk());
  EXPECT_NE(op->response().error.find("certificate"), std::string::npos) << op->response().error;
  EXPECT_TRUE(op->response().body.empty());
}

// A component that asks for a page and notes the frame of the answer.
class Fetcher : public eng::Component {
 public:
  std::string url;
  std::uint64_t askedFrame = 0;
  // 0 means no answer yet; the first step is frame 1, so a real answer cannot be 0.
  std::uint64_t answeredFrame = 0;
  std::string body;

 protected:
  void onStart() override { startSequence(fetch()); }

 private:
  eng::Sequence fetch() {
    askedFrame = time().frameCount;
    // op lives in the coroutine frame. Destroying the component destroys that frame and with it
    // this reference, which is how the client learns that nobody waits any more.
    auto op = world().http()->get({.url = url});
    co_await eng::wait::operation(op);
    answeredFrame = time().frameCount;
    body = op->response().body;
  }
};

TEST_F(HttpClientTest, AnswersReachSequencesInALaterFrame) {
  eng::testing::TestEngine te;
  te.engine().addService(client_);
  te.world().setHttp(&client_);
  auto& f = te.world().createObject("fetcher").addComponent<Fetcher>();
  // Set after addComponent() but in time: onStart(), which reads it through fetch(), runs in the
  // first step.
  f.url = server_.url("/hello");
  ASSERT_TRUE(fttest::pumpUntil([&] { te.step(); }, [&] { return f.answeredFrame != 0; }));
  EXPECT_EQ(f.body, "hi there");
  EXPECT_GT(f.answeredFrame, f.askedFrame);
  te.engine().removeService(client_);
}

// In a window the frames run on while a reply is on its way.
TEST_F(HttpClientTest, OwnerDestroyedMidRequestCompletesIntoNothing) {
  fttest::StalledListener stalled;
  eng::testing::TestEngine te;
  // Only input() is forwarded, so the steps below do not block on the stalled server at the end of
  // a frame.
  fttest::WindowPacedHttp paced(client_);
  te.engine().addService(paced);
  te.world().setHttp(&client_);
  auto& obj = te.world().createObject("fetcher");
  auto& f = obj.addComponent<Fetcher>();
  f.url = stalled.url("/v3");
  te.step(2);
  EXPECT_EQ(client_.activeCount(), 1u);
  // The sequence dies with its object and lets go of the operation; the client then drops the
  // request at a later poll.
  te.world().destroy(obj);
  te.step(2);
  EXPECT_EQ(client_.activeCount(), 0u);
  te.engine().removeService(paced);
}

// Headless, a frame waits for the replies it asked for: the outcome follows the frame count,
// not the speed of the server or the machine.
TEST_F(HttpClientTest, HeadlessFramesAreAnsweredInTheFrameAfterTheRequest) {
  struct Case {
    const char* what;
    std::string path;
    std::string body;
  };
  const Case cases[] = {
      {"a quick reply", "/hello", "hi there"},
      {"a reply after 200 ms", "/slow", "late"},
      {"three redirects", "/hop/3", "arrived"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine per case starts the frame count at 0, so the request falls in frame 1 and the
    // answer in frame 2.
    eng::testing::TestEngine te;
    te.engine().addService(client_);
    te.world().setHttp(&client_);
    auto& f = te.world().createObject("fetcher").addComponent<Fetcher>();
    f.url = server_.url(c.path);
    te.step();
    ASSERT_EQ(f.askedFrame, 1u);
    EXPECT_EQ(f.answeredFrame, 0u) << "never in the frame of the request";
    te.step();
    EXPECT_EQ(f.answeredFrame, 2u);
    EXPECT_EQ(f.body, c.body);
    EXPECT_EQ(client_.activeCount(), 0u);
    te.engine().removeService(client_);
  }
}

TEST(HttpClientHeadlessPacing, AStalledServerHoldsTheFrameOnlyUntilTheTimeOut) {
  fttest::StalledListener stalled;
  HttpClient client;
  eng::testing::TestEngine te;
  te.engine().addService(client);
  te.world().setHttp(&client);
  std::shared_ptr<HttpOperation> op =
      client.get({.url = stalled.url("/v3"), .connectTimeout = 300ms, .totalTimeout = 300ms});
  // The request predates the first frame, whose end blocks until the 300 ms run out.
  te.step();
  EXPECT_FALSE(op->isDone()) << "the end of the frame waits; it completes nothing";
  te.step();
  EXPECT_TRUE(op->isDone()) << "the next frame's input completes what the last one waited for";
  EXPECT_NE(op->response().error.find("timed out"), std::string::npos) << op->response().error;
  te.engine().removeService(client);
}

// Asks in its start and leaves in the same frame: nothing is left to wait for.
class AskAndLeave : public eng::Component {
 public:
  std::string url;

 protected:
  void onStart() override { startSequence(fetch()); }
  // Runs in the same frame as onStart(), after the request is made. Destroying the object drops op
  // before the end of the frame, so there is no reply left to wait for.
  void onLateUpdate() override { world().destroy(gameObject()); }

 private:
  eng::Sequence fetch() {
    auto op = world().http()->get({.url = url});  // the default 30 s time-outs
    co_await eng::wait::operation(op);
    ADD_FAILURE() << "a reply reached a destroyed owner";
  }
};

TEST(HttpClientHeadlessPacing, ARequestAbandonedInItsFrameIsNotWaitedFor) {
  fttest::StalledListener stalled;
  HttpClient client;
  eng::testing::TestEngine te;
  te.engine().addService(client);
  te.world().setHttp(&client);
  te.world().createObject("asker").addComponent<AskAndLeave>().url = stalled.url("/v3");
  const auto start = std::chrono::steady_clock::now();
  te.step(2);
  EXPECT_EQ(client.activeCount(), 0u);
  // Waiting for the reply would take the full 30 s time-out, so 10 s tells the two outcomes apart
  // on a slow machine too.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << "waited for the stalled server";
  te.engine().removeService(client);
}

}  // namespace
