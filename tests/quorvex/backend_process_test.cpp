// The whole backend road on one machine: fivetowers-backend runs as its own process on
// 127.0.0.1 and a headless engine with the SDK talks to it.
#include <gtest/gtest.h>

#include <fstream>

#include "Cache/TextureLoader.h"
#include "Promotion/PromotionData.h"
#include "Session/SessionLifeCycle.h"
#include "Session/SessionObjects.h"
#include "Session/UUIDLoader.h"
#include "Tracking/QuorvexTracker.h"
#include "Tracking/TrackingEventBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/crypto/Sha256.h"
#include "quorvex/helpers/ChildProcess.h"
#include "quorvex/helpers/SdkFixture.h"

namespace {

using namespace std::chrono_literals;
using Quorvex::SessionLifeCycle;
using Status = SessionLifeCycle::Status;

// Adds a view of the log that the backend process writes, which lets a test see what arrived on
// the other side of the HTTP connection.
class BackendProcessTest : public fttest::SdkFixture {
 protected:
  // Reads the file from the start on each call, one JSON object per line, so it can be polled
  // while the backend runs. If the file doesn't exist yet, the list is empty.
  std::vector<nlohmann::json> events() const {
    std::ifstream in(dataDir_ / "events.log");
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(BackendProcessTest, GameRunsItsStartUpAgainstTheStandIn) {
  const auto program = fttest::siblingProgram("fivetowers-backend");
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  // Port 0 lets the system choose a free port, so the real one is known only from the line the
  // process prints.
  fttest::ChildProcess backend(
      program, {"--port", "0", "--data", (eng::resources::root() / "backend").string(), "--log",
                (dataDir_ / "events.log").string()});
  ASSERT_TRUE(backend.started());
  const auto line = backend.readLine(5s);
  ASSERT_TRUE(line);
  const std::string prefix = "fivetowers-backend listening on http://127.0.0.1:";
  // rfind with position 0 can match only at the start, which makes it a prefix test. What follows
  // is the port, and stoi stops at the first character that isn't a digit.
  ASSERT_EQ(line->rfind(prefix, 0), 0u) << *line;
  ASSERT_GT(std::stoi(line->substr(prefix.size())), 0) << *line;

  auto& settings = Quorvex::SdkSettings::instance();
  // The settings object is shared, so the address has to be in place before the session starts to
  // send requests.
  settings.host = line->substr(line->find("http://"));
  settings.gameId = 1;

  SessionLifeCycle& session = Quorvex::buildSessionObjects(world());
  std::vector<Status> states;
  // Added before the session starts, so that INIT, the first state, is recorded too.
  session.onStateChange.add([&](Status s) { states.push_back(s); });
  world().createObject("TrackingEventBridge").addComponent<Quorvex::TrackingEventBridge>();
  te().step();
  SessionLifeCycle::initializeCrossPromotionSession();
  ASSERT_TRUE(pump([&] { return states.size() >= 3; }));
  EXPECT_EQ(states,
            (std::vector<Status>{Status::INIT, Status::UUID_SUCCESS, Status::ACCESS_SUCCESS}));
  const std::string uuid = prefs().getString(Quorvex::UUIDLoader::PREF_UUID);
  EXPECT_TRUE(Quorvex::UUIDLoader::isValidUUID(uuid)) << uuid;

  // The promotion picture comes from the stand-in and lands in the cache.
  const auto& cp = Quorvex::PromotionData::crossPromotionData;
  ASSERT_EQ(cp.resourceUrl.size(), 1u);
  auto& loader = world().createObject("picture").addComponent<Quorvex::TextureLoader>();
  // Empty means no answer yet and false means the picture failed, so pump can wait for the answer
  // and the check can then judge it.
  std::optional<bool> shown;
  loader.render(cp.resourceUrl[0], [&](bool ok) { shown = ok; });
  ASSERT_TRUE(pump([&] { return shown.has_value(); }));
  EXPECT_TRUE(*shown);
  // The cache file is named after the SHA-256 of the URL, so the test can work out the path
  // without asking the loader.
  EXPECT_TRUE(std::filesystem::is_regular_file(
      dataDir_ / "cache" / (eng::crypto::sha256Hex(cp.resourceUrl[0]) + ".png")));

  // A purchase is recorded by the stand-in.
  world().createObject("shop").addComponent<Quorvex::QuorvexTracker>().triggerInAppPurchase(
      "gold_pack_1");
  // Four log lines alone aren't enough: the backend may write its line before the reply has
  // arrived here, so open requests must have ended too.
  ASSERT_TRUE(pump([&] { return events().size() >= 4 && http_.activeCount() == 0; }));
  const auto e = events();
  // The order is fixed because each stage starts only after the one before was answered: install,
  // access, picture, purchase.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0]["event"], "install");
  EXPECT_EQ(e[0]["advertisingId"], "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(e[0]["region"], "DE");
  EXPECT_EQ(e[1]["event"], "access");
  EXPECT_EQ(e[2]["event"], "file");  // the picture served
  EXPECT_EQ(e[2]["name"], "promo_1.png");
  EXPECT_EQ(e[3]["event"], "purchase");
  // The backend must have received the same id that the session stored in the preferences.
  EXPECT_EQ(e[3]["uuid"], uuid);

  const int status = backend.stop();
  // The status is in the form used by wait(), so it needs these macros. They show that the process
  // was still running and ended by SIGTERM, not by an earlier exit of its own.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

}  // namespace
