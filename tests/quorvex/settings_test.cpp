#include <gtest/gtest.h>

#include "Platform/GetAdvertisingId.h"
#include "Platform/InstallReferrerSource.h"
#include "Session/AndroidReferrerRequester.h"
#include "Session/UUIDLoader.h"
#include "Settings/Config.h"
#include "Settings/SdkSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

namespace {

using Quorvex::SdkSettings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = SdkSettings::instance(); }
  void TearDown() override { SdkSettings::instance() = saved_; }
  SdkSettings saved_;
  eng::testing::LogCapture logs_;
};

TEST_F(SettingsTest, DataFileOfTheGamePointsAtTheLocalStandIn) {
  // Fresh defaults wipe what the instance held before. The default game id is -1, so the 1
  // expected below can only come from the file.
  SdkSettings s;
  auto& live = SdkSettings::instance();
  live = s;
  ASSERT_TRUE(live.loadDataFile());
  EXPECT_EQ(live.host, "http://127.0.0.1:8470");
  EXPECT_EQ(live.gameId, 1);
  EXPECT_FALSE(live.adTrackingEnabled);
  EXPECT_TRUE(Quorvex::Config::didCrossPromotionIDSet());
}

TEST_F(SettingsTest, BadEntriesKeepTheirValues) {
  SdkSettings s;
  // Each entry is judged by itself and nothing is converted: plain http to a host that is not
  // local, a number written as text and a number in place of a boolean are all refused.
  s.apply(eng::Json::parse(R"({"backendHost": "http://backend.example", "gameId": "7",
                               "adTrackingEnabled": 1})"));
  EXPECT_EQ(s.host, "http://127.0.0.1:8470");
  EXPECT_EQ(s.gameId, -1);
  EXPECT_FALSE(s.adTrackingEnabled);
  EXPECT_TRUE(logs_.contains("\"backendHost\" is not usable"));
  s.apply(eng::Json::parse(R"({"backendHost": "https://backend.example/", "gameId": 7})"));
  // The closing slash is dropped, since the request paths bring their own leading one.
  EXPECT_EQ(s.host, "https://backend.example");
  EXPECT_EQ(s.gameId, 7);
}

// The consent popup's clause pages: https addresses only, a region at a time.
TEST_F(SettingsTest, ConsentPagesAreTakenOnlyAsHttpsLists) {
  SdkSettings s;
  const auto defaults = s.permissionUrls;
  // One bad page discards the list of its region: KR fails on its first address and EU on the
  // number, while US is still taken.
  s.apply(eng::Json::parse(R"({"permissionUrls": {
      "US": ["https://pages.example/terms", "https://pages.example/privacy"],
      "KR": ["http://pages.example/terms", "https://pages.example/privacy"],
      "EU": ["https://pages.example/terms", 5]}})"));
  EXPECT_EQ(s.permissionUrls.at("US")[1], "https://pages.example/privacy");
  EXPECT_EQ(s.permissionUrls.at("KR"), defaults.at("KR"));
  EXPECT_EQ(s.permissionUrls.at("EU"), defaults.at("EU"));
  // One line for KR and one for EU.
  EXPECT_EQ(logs_.count("is not a list of https addresses"), 2);
  // A list in place of the object is refused as a whole, before any region is looked at.
  s.apply(eng::Json::parse(R"({"permissionUrls": ["https://pages.example"]})"));
  EXPECT_TRUE(logs_.contains("\"permissionUrls\" is not a JSON object"));

  // The shipped settings hold two pages for each region of the document.
  SdkSettings shipped;
  ASSERT_TRUE(shipped.loadDataFile());
  for (const char* region : {"US", "KR", "EU"}) {
    ASSERT_EQ(shipped.permissionUrls.at(region).size(), 2u) << region;
    for (const std::string& page : shipped.permissionUrls.at(region))
      EXPECT_TRUE(Quorvex::isHttpsUrl(page)) << page;
  }
}

// Ids past an int, read through a signed type, wrapped to -1: the id that turns the cross
// promotion off, without a word.
TEST_F(SettingsTest, GameIdsOutOfRangeAreRefusedByName) {
  // The first is 2^64 - 1, which has the bit pattern of -1 in a signed 64-bit type. The next two
  // lie one step outside the allowed range, and the fourth, cut down to 32 bits, would become 0.
  // The last two are not whole numbers.
  const char* bad[] = {"18446744073709551615", "2147483648", "-2",
                       "-9223372036854775808", "1.5",        "true"};
  for (const char* id : bad) {
    SdkSettings s;
    // Neither the default of -1 nor a value the wrapped ids could produce, so a 3 afterwards shows
    // that the setting was left untouched.
    s.gameId = 3;
    s.apply(eng::Json::parse(std::string(R"({"gameId": )") + id + "}"));
    EXPECT_EQ(s.gameId, 3) << id;
    EXPECT_TRUE(logs_.contains(std::string("SDK setting \"gameId\" is not a whole number from "
                                           "-1 to 2147483647 (") +
                               id + "); kept 3"))
        << id;
  }
  // Both ends of the range, and 0, are accepted.
  for (const auto& [text, id] : {std::pair{"-1", -1}, {"0", 0}, {"2147483647", 2147483647}}) {
    SdkSettings s;
    s.apply(eng::Json::parse(std::string(R"({"gameId": )") + text + "}"));
    EXPECT_EQ(s.gameId, id) << text;
  }
}

TEST_F(SettingsTest, CommandLineOverrides) {
  const struct {
    std::vector<std::string> args;
    std::string host;
    int gameId;
    // What must be left in the argument list. The settings options are taken out together with
    // their values, even when the value is refused, and the others keep their order.
    std::vector<std::string> rest;
    bool error;
  } cases[] = {
      {{"--headless", "--backend-host", "http://127.0.0.1:9000/", "--game-id", "12", "--frames",
        "5"},
       "http://127.0.0.1:9000",
       12,
       {"--headless", "--frames", "5"},
       false},
      {{"--game-id", "-1"}, "http://127.0.0.1:8470", -1, {}, false},
      {{"--game-id", "-2"}, "http://127.0.0.1:8470", 3, {}, true},
      {{"--game-id", "12x"}, "http://127.0.0.1:8470", 3, {}, true},
      {{"--backend-host", "http://backend.example"}, "http://127.0.0.1:8470", 3, {}, true},
      {{"--backend-host", "https://b.example/x?y"}, "http://127.0.0.1:8470", 3, {}, true},
      {{"--backend-host", "https://b.example"}, "https://b.example", 3, {}, false},
      {{"--backend-host"}, "http://127.0.0.1:8470", 3, {}, true},
  };
  // An address may end in a slash but may not carry a path or query, and plain http passes for the
  // local address only. A number must use up its whole text, so "12x" is an error and not 12.
  for (const auto& c : cases) {
    SdkSettings s;
    s.gameId = 3;
    // A copy, because the call removes the arguments it consumes from the list it is given.
    auto args = c.args;
    const std::string error = Quorvex::applySettingsOverrides(s, args);
    EXPECT_EQ(!error.empty(), c.error) << c.args[0] << " " << error;
    EXPECT_EQ(s.host, c.host) << c.args[0];
    EXPECT_EQ(s.gameId, c.gameId) << c.args[0];
    EXPECT_EQ(args, c.rest) << c.args[0];
  }
}

TEST_F(SettingsTest, AdvertisingIdStandInAnswersFromTheSettings) {
  auto& s = SdkSettings::instance();
  auto& ad = Quorvex::Platform::GetAdvertisingId::getInstance();
  const struct {
    bool enabled;
    const char* id;
    const char* reported;
  } cases[] = {
      {false, "38400000-8cf0-11bd-b23e-10b96e40000d", "00000000-0000-0000-0000-000000000000"},
      {true, "38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d"},
      {true, "../../x", "00000000-0000-0000-0000-000000000000"},
  };
  for (const auto& c : cases) {
    s.adTrackingEnabled = c.enabled;
    s.advertisingId = c.id;
    // The instance is shared by the rounds, so the flag is reset for the later check to prove that
    // this initialize() set it.
    ad.hasFinished = false;
    ad.initialize();
    EXPECT_TRUE(ad.hasFinished);
    // Follows the setting alone: with a malformed id it stays true although the reported id falls
    // back.
    EXPECT_EQ(ad.isTrackingEnabled, c.enabled);
    EXPECT_EQ(ad.strAdid, c.reported);
  }
}

TEST_F(SettingsTest, InstallReferrerStandInDeliversTheSetting) {
  eng::testing::TestEngine te;
  SdkSettings::instance().installReferrer = "utm_source=test";
  auto& o = te.world().createObject("SessionLifeCycle");
  auto& requester = o.addComponent<Quorvex::AndroidReferrerRequester>();
  int received = 0;
  // The source delivers when its object starts, so the listener has to be in place before the
  // step.
  requester.onMessageReceive.add([&] { ++received; });
  o.addComponent<Quorvex::Platform::InstallReferrerSource>();
  te.step();
  EXPECT_EQ(received, 1);
  EXPECT_EQ(requester.message, "utm_source=test");

  SdkSettings::instance().installReferrer.clear();
  auto& o2 = te.world().createObject("other");
  o2.addComponent<Quorvex::AndroidReferrerRequester>().onMessageReceive.add([&] { ++received; });
  o2.addComponent<Quorvex::Platform::InstallReferrerSource>();
  te.step();
  // An empty setting delivers nothing. The first object is still in the world, so the unchanged
  // count also shows that it does not deliver a second time.
  EXPECT_EQ(received, 1);
}

}  // namespace
