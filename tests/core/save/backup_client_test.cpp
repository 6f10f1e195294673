// The backup client against a cpp-httplib server on 127.0.0.1: one named callback for every
// kind of reply, nothing sent without a signed-in player, the id escaped as one path segment,
// the form of a backup, and a restore whose record reaches the service across the reload.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GamesService.h"
#include "core/interfaces/PopupMessages.h"
#include "core/save/SaveLoadManager.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "engine/http/helpers/LoopbackServer.h"
#include "engine/testing/Harness.h"

namespace {

using namespace std::chrono_literals;
using core::SaveLoadManager;
using Type = core::SaveData::SAVE_VALUE_TYPE;

// Sends SaveLoadManager's backup requests over loopback HTTP and checks the callbacks, popups,
// preferences and what the server received. The fixture's scene builds the manager with a games
// service that reads the fixture's userId through a pointer, so a test can sign the player out in
// the middle of a request. BackupStub answers while the test steps the engine, so its reply and
// its record are shared under a mutex. A typical test sets the reply, makes a request, pumps
// engine steps until an outcome arrives and then inspects both ends.
class FakeGamesService : public core::GamesService {
 public:
  explicit FakeGamesService(std::string* id) : id_(id) {}
  void Activate() override {}
  void Authenticate(std::function<void(bool)> done) override {
    if (done) done(true);
  }
  // An empty id counts as signed out, so clearing the fixture's userId ends the session.
  bool IsSignedIn() const override { return !id_->empty(); }
  std::string UserId() const override { return *id_; }
  void ReportScore(std::int64_t, std::string_view, std::function<void(bool)>) override {}
  void ShowLeaderboardUI(std::string_view) override {}

 private:
  std::string* id_;
};

class FakePopup : public eng::Component, public core::PopupMessages {
 public:
  std::vector<std::string> shown;
  void ShowPopupMessage(std::string_view text) override { shown.emplace_back(text); }
};

// The target is kept as it came over the wire, with its percent escapes, so a test can check how
// the client built the path.
struct Seen {
  std::string method, target, body;
};

// Answers every request with the reply the test set, recording what came.
class BackupStub {
 public:
  using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;
  // The handlers are registered before the server starts. Their patterns match any path, so a
  // wrongly built URL is still answered and shows up in the record instead of ending as a 404.
  BackupStub() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Reply r;
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.target, req.body});
        // The reply is copied under the lock and run after the lock is released, so a running
        // reply never blocks reply() or seen().
        r = reply_;
      }
      // The function is empty until a test calls reply(), and calling an empty std::function would
      // throw.
      if (r) r(req, res);
    };
    server_.server().Get(R"(/.*)", handler);
    server_.server().Post(R"(/.*)", handler);
    server_.start();
  }
  void reply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    // Status and body are captured by value because the lambda runs later, once per request, after
    // the arguments of reply() are gone.
    reply_ = [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    };
  }
  // Returns a copy, since a request may still add to the list while the test reads the result.
  std::vector<Seen> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::string base() const { return server_.base(); }

 private:
  fttest::LoopbackServer server_;
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  Reply reply_;
};

// The order here is the order of the fields in a backup: a Skull of 42 with NoAds unset is written
// as 42#False#.
const std::vector<core::SaveData> kList{{"Skull", Type::INT}, {"NoAds", Type::BOOL}};

class BackupClient : public ::testing::Test {
 protected:
  // The client and the base URL must be in place before loadSceneNow, which runs the builder that
  // hands the settings to the manager. The builder runs again at each load of the scene, so popup
  // then points to the new object and builds counts the loads.
  void SetUp() override {
    engine.world().setHttp(&http);
    engine.engine().addService(http);
    settings.baseUrl = stub.base();
    engine.addScene(1, "Main", [this](eng::World& w) {
      auto& gm = w.createObject("GameManager").addComponent<core::GameManager>();
      gm.setGamesService(std::make_unique<FakeGamesService>(&userId));
      popup = &w.createObject("Popup").addComponent<FakePopup>();
      auto& m = w.createObject("SaveLoadManager").addComponent<SaveLoadManager>(kList, settings);
      // Both limits are far below the 5 s that pump allows, so a stalled request reports its own
      // failure before the test gives up waiting.
      m.connectTimeout = 500ms;
      m.totalTimeout = 500ms;
      ++builds;
    });
    engine.loadSceneNow(1);
    engine.step();
  }
  // Members are destroyed in reverse order, so http goes before engine. Both links to it are cut
  // here, or the engine would be left with a pointer to a destroyed client.
  void TearDown() override {
    engine.engine().removeService(http);
    engine.world().setHttp(nullptr);
  }

  // Looked up at each call because a restore reloads the scene and replaces the manager. With no
  // instance there is nothing to return a reference to, so the test program stops.
  SaveLoadManager& manager() {
    SaveLoadManager* m = SaveLoadManager::instance();
    if (!m) std::abort();
    return *m;
  }

  // What the request reported: "complete", "complete(none)" or "failed"; "" for nothing.
  struct Outcome {
    std::string name;
    std::optional<eng::Json> data;
    int calls = 0;
  };
  // Both callbacks write to the caller's Outcome through a pointer, so it must stay in scope until
  // no callback can come. They share one counter, so a request that reported both success and
  // failure would show two calls.
  std::pair<SaveLoadManager::CompleteEvent, SaveLoadManager::FailedEvent> record(Outcome& o) {
    Outcome* out = &o;
    return {
        [out](const std::optional<eng::Json>& d) {
          out->name.assign(d ? std::string_view("complete") : std::string_view("complete(none)"));
          out->data = d;
          ++out->calls;
        },
        [out] {
          out->name.assign(std::string_view("failed"));
          ++out->calls;
        }};
  }
  bool pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    return fttest::pumpUntil([this] { engine.step(); }, done, limit);
  }
  // Steps a little longer so a second callback would show.
  void settle() {
    // Twenty steps with 2 ms pauses give a late second callback at least 40 ms of real time to
    // arrive.
    for (int i = 0; i < 20; ++i) {
      engine.step();
      std::this_thread::sleep_for(2ms);
    }
  }

  std::string userId = "player-1";
  BackupStub stub;
  eng::testing::TestEngine engine;
  eng::http::HttpClient http;
  core::BackupSettings settings;
  FakePopup* popup = nullptr;
  int builds = 0;
};

TEST_F(BackupClient, EveryReplyEndsInOneNamedCallback) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    const char* outcome;
  };
  // The 500 row carries a success code, so the HTTP status has to count as well as the body. 12000
  // and "20001" both contain the text 2000 and would pass a substring match. A missing result is a
  // failure, but a result without data completes with nothing.
  const Case cases[] = {
      {"500", 500, R"({"result_code":2000,"result":{"data":{}}})", "failed"},
      {"empty", 200, "", "failed"},
      {"an array", 200, "[]", "failed"},
      {"no result_code", 200, "{}", "failed"},
      {"12000", 200, R"({"result_code":12000,"result":{"data":{}}})", "failed"},
      {"20001", 200, R"({"result_code":"20001","result":{"data":{}}})", "failed"},
      {"4040", 404, R"({"result_code":4040,"result":{}})", "failed"},
      {"2000", 200, R"({"result_code":2000,"result":{"data":{"saved_at":"x"}}})", "complete"},
      {"\"2000\"", 200, R"({"result_code":"2000","result":{"data":{"saved_at":"x"}}})", "complete"},
      {"no result", 200, R"({"result_code":2000})", "failed"},
      {"no data", 200, R"({"result_code":2000,"result":{}})", "complete(none)"},
      {"not JSON", 200, "<html>", "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stub.reply(c.status, c.body);
    Outcome out;
    Outcome* o = &out;
    auto [complete, failed] = record(out);
    EXPECT_TRUE(manager().RequestGetSaveTime(complete, failed).alive());
    // Callbacks only come from later engine steps, so a caller can finish its own setup after
    // making the request.
    EXPECT_EQ(o->calls, 0);  // never in the frame of the call
    ASSERT_TRUE(pump([&] { return o->calls > 0; }));
    settle();
    EXPECT_EQ(o->name, c.outcome);
    EXPECT_EQ(o->calls, 1);
    if (o->data) {
      EXPECT_EQ((*o->data)["saved_at"], "x");
    }
  }
}

// A restore is stricter than a time query: a reply without data completes there but fails here.
// Empty content, content that is not a string, and "abc" where Skull needs an integer must fail
// too. The stored 9 has to survive each attempt, which shows that nothing is written before the
// whole backup is accepted.
TEST_F(BackupClient, ARestoreNeedsAValidBackupInTheReply) {
  engine.prefs().setInt("Skull", 9);
  const char* bodies[] = {
      R"({"result_code":2000,"result":{}})",
      R"({"result_code":2000,"result":{"data":{"content":""}}})",
      R"({"result_code":2000,"result":{"data":{"content":5}}})",
      R"({"result_code":2000,"result":{"data":{"content":"abc#True#"}}})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    stub.reply(200, body);
    Outcome out;
    Outcome* o = &out;
    auto [complete, failed] = record(out);
    manager().RequestLoad(complete, failed);
    ASSERT_TRUE(pump([&] { return o->calls > 0; }));
    settle();
    EXPECT_EQ(o->name, "failed");
    EXPECT_EQ(o->calls, 1);
    EXPECT_EQ(engine.prefs().getInt("Skull", 0), 9);
    EXPECT_EQ(builds, 1);  // nothing reloaded
  }
}

// Only this request's URL is pointed at the stalled listener. The failure has to come from the
// manager's 500 ms limits, and the log line tells a timeout from other failures.
TEST_F(BackupClient, AStalledServiceTimesOut) {
  fttest::StalledListener stalled;
  manager().urlSave = stalled.url("/backup/{0}/save/");
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  manager().RequestGetSaveTime(complete, failed);
  ASSERT_TRUE(pump([&] { return o->calls > 0; }, 5s));
  EXPECT_EQ(o->name, "failed");
  EXPECT_TRUE(engine.logs().contains("timed out"));
}

TEST_F(BackupClient, NothingIsSentWithoutASignedInPlayer) {
  userId.clear();
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  // Refused at the call itself: the returned handle is not alive, neither callback runs, and each
  // of the two calls shows one popup.
  EXPECT_FALSE(manager().RequestSave(complete, failed).alive());
  EXPECT_FALSE(manager().RequestLoad(complete, failed).alive());
  settle();
  EXPECT_EQ(o->calls, 0);
  EXPECT_TRUE(stub.seen().empty());
  ASSERT_EQ(popup->shown.size(), 2u);

  // Signed out between the call and the send: the popup, a failure, still nothing sent.
  userId = "player-1";
  popup->shown.clear();
  manager().RequestGetLoadTime(complete, failed);
  // The request was accepted while the player was signed in. Clearing the id before the first step
  // means the check made at sending time has to catch it, and since the request had started, it
  // now owes its caller a failure.
  userId.clear();
  ASSERT_TRUE(pump([&] { return o->calls > 0; }));
  EXPECT_EQ(o->name, "failed");
  EXPECT_EQ(popup->shown.size(), 1u);
  EXPECT_TRUE(stub.seen().empty());
}

// The id holds characters that would end a path segment or start a query or fragment, plus a space
// and a two-byte UTF-8 letter. They arrive as %2F, %3F, %23, %20 and %C3%A9, one escape per byte.
// Neither the server address nor the start of the escaped id may appear in the log.
TEST_F(BackupClient, TheIdIsOnePathSegmentAndNeverLogged) {
  userId = "a/b?c#d \xC3\xA9";
  stub.reply(200, R"({"result_code":2000,"result":{"data":{"cooltime":0}}})");
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  manager().RequestGetLoadTime(complete, failed);
  ASSERT_TRUE(pump([&] { return o->calls > 0; }));
  ASSERT_EQ(stub.seen().size(), 1u);
  EXPECT_EQ(stub.seen()[0].target, "/backup/a%2Fb%3Fc%23d%20%C3%A9/load/");
  for (const auto& line : engine.logs().lines()) {
    EXPECT_EQ(line.text.find(stub.base()), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("a%2Fb"), std::string::npos) << line.text;
  }
}

// The other tests reach the loopback server, so it is the host that makes the difference here. The
// refusal is reported through the failure callback, with its reason in the log.
TEST_F(BackupClient, PlainHttpToAnotherHostIsRefused) {
  manager().url = "http://example.com/backup/{0}/";
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  manager().RequestSave(complete, failed);
  ASSERT_TRUE(pump([&] { return o->calls > 0; }));
  EXPECT_EQ(o->name, "failed");
  EXPECT_TRUE(engine.logs().contains("plain http"));
}

TEST_F(BackupClient, ABackupPostsTheSnapshotAndTheTimeInTheStoreForm) {
  engine.prefs().setInt("Skull", 42);
  engine.clock().setWall(1'800'000'000);
  stub.reply(200, R"({"result_code":2000,"result":{"data":{}}})");
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  manager().RequestSave(complete, failed);
  ASSERT_TRUE(pump([&] { return o->calls > 0; }));
  EXPECT_EQ(o->name, "complete");
  ASSERT_EQ(stub.seen().size(), 1u);
  const Seen s = stub.seen()[0];
  EXPECT_EQ(s.method, "POST");
  EXPECT_EQ(s.target, "/backup/player-1/");
  const std::string when = eng::http::percentEncode(engine.world().now().toStoreText());
  // The snapshot is 42#False#, each value followed by a separator. In a form body the # has to be
  // escaped as %23, and the time is escaped too.
  EXPECT_EQ(s.body, "content=42%23False%23&saved_at=" + when);
}

TEST_F(BackupClient, ARestoreReloadsMainAndItsRecordStillArrives) {
  engine.prefs().setInt("Skull", 1);
  // This key is not in kList, so a restore must leave it as it was, while Skull and NoAds take the
  // values 500 and True from the backup.
  engine.prefs().setString("quorvexUUID", "install-1");
  stub.reply(200, R"({"result_code":2000,"result":{"data":{"content":"500#True#"}}})");
  Outcome out;
  Outcome* o = &out;
  SaveLoadManager* first = &manager();
  manager().RequestLoad(
      [o, first](const std::optional<eng::Json>&) {
        o->name.assign(std::string_view("complete"));
        ++o->calls;
        // Sent through the manager that the restore is about to replace. The request must
        // therefore outlive that manager's scene, and first must not be used once the reload has
        // happened.
        first->RequestSetLoadTime(nullptr, nullptr);
      },
      [o] {
        o->name.assign(std::string_view("failed"));
        ++o->calls;
      });
  ASSERT_TRUE(pump([&] { return builds == 2; }));
  EXPECT_EQ(o->name, "complete");
  EXPECT_EQ(engine.prefs().getInt("Skull", 0), 500);
  EXPECT_TRUE(engine.prefs().getBool("NoAds", false));
  EXPECT_EQ(engine.prefs().getString("quorvexUUID", ""), "install-1");
  // The record is awaited separately because it may reach the server only after the second build
  // of the scene.
  ASSERT_TRUE(pump([&] {
    const auto seen = stub.seen();
    return seen.size() == 2;
  }));
  EXPECT_EQ(stub.seen()[1].method, "POST");
  EXPECT_EQ(stub.seen()[1].target, "/backup/player-1/load/");
}

}  // namespace

namespace {

// The options screen asks for the cool-down from the callback of the backup time.
TEST_F(BackupClient, ARequestMadeFromACallbackIsSent) {
  stub.reply(200, R"({"result_code":2000,"result":{"data":{"cooltime":0}}})");
  Outcome out;
  Outcome* o = &out;
  auto [complete, failed] = record(out);
  // The callbacks are captured with initialisers because names from a structured binding could not
  // be captured directly before C++20. The inner request starts while the manager is still
  // reporting the outer one, and two recorded requests show that it was not lost.
  manager().RequestGetSaveTime(
      [this, complete = complete, failed = failed](const std::optional<eng::Json>&) {
        manager().RequestGetLoadTime(complete, failed);
      },
      nullptr);
  ASSERT_TRUE(pump([&] { return o->calls > 0; }));
  EXPECT_EQ(o->name, "complete");
  EXPECT_EQ(stub.seen().size(), 2u);
}

}  // namespace
