#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/backend/BackendOptions.h"
#include "app/backend/RequestChecks.h"
#include "app/backend/helpers/BackendFixture.h"

namespace {

namespace fs = std::filesystem;
using fttest::kZeroId;
using nlohmann::json;

using BackendServerTest = fttest::BackendFixture;

TEST_F(BackendServerTest, ServesTheSdkRoad) {
  auto [status, body] = get(std::string("/v3/l/1/i/android/DE/") + kZeroId);
  ASSERT_EQ(status, 200);
  // The id handed out here goes into the later paths. Its 36 characters are 32 hex digits and 4
  // hyphens.
  const std::string uuid = json::parse(body)["uuid"];
  EXPECT_EQ(uuid.size(), 36u);

  std::tie(status, body) = get("/v3/l/1/" + uuid + "/a");
  ASSERT_EQ(status, 200);
  const json access = json::parse(body);
  // The gameId inside cp is 2, not the 1 of the path; the click below sends that 2 back in /c/i/2.
  EXPECT_EQ(access["cp"]["gameId"], 2);
  EXPECT_EQ(access["cp"]["resourceUrls"][0],
            "http://127.0.0.1:" + std::to_string(port_) + "/files/promo_1.png");

  // Percent-encoded so that its slash and question mark do not split the URL: a%2Fb%3Fc has to be
  // logged as a/b?c.
  EXPECT_EQ(get("/v3/l/1/" + uuid + "/r?referrer=a%2Fb%3Fc").first, 200);
  EXPECT_EQ(get("/v3/l/1/" + uuid + "/c/i/2?rid=7").first, 200);
  EXPECT_EQ(get("/v3/l/1/" + uuid + "/e/b/3").first, 200);
  EXPECT_EQ(get("/v3/l/1/" + uuid + "/p/gold_pack_1").first, 200);
  EXPECT_EQ(get("/v3/l/1/" + uuid + "/ad/r").first, 200);
  std::tie(status, body) = get("/v3/privacyPolicy//?gameId=1&cc=DE&version=0");
  ASSERT_EQ(status, 200);
  EXPECT_EQ(json::parse(body)["accepted"], true);
  EXPECT_EQ(json::parse(get("/v3/privacyPolicy//?gameId=1&cc=KR&version=0").second)["accepted"],
            false);
  const auto picture = get("/files/promo_1.png");
  EXPECT_EQ(picture.first, 200);
  EXPECT_EQ(picture.second.substr(1, 3), "PNG");

  // Ten requests make ten records, in request order: install at 0, /a at 1, the referrer at 2, the
  // picture at 9. A request added in between shifts every index after it.
  const auto e = events();
  ASSERT_EQ(e.size(), 10u);
  EXPECT_EQ(e[9]["event"], "file");
  EXPECT_EQ(e[9]["name"], "promo_1.png");
  EXPECT_EQ(e[0]["event"], "install");
  EXPECT_EQ(e[0]["advertisingId"], kZeroId);
  EXPECT_EQ(e[2]["event"], "referrer");
  EXPECT_EQ(e[2]["referrer"], "a/b?c");
  EXPECT_EQ(e[3]["event"], "click");
  EXPECT_EQ(e[3]["rid"], 7);
  EXPECT_FALSE(e[4].contains("rid"));
  EXPECT_EQ(e[5]["product"], "gold_pack_1");
  EXPECT_EQ(e[6]["ad"], "r");
}

TEST_F(BackendServerTest, RefusesBadInputAndFilesOutsideItsFolder) {
  const struct {
    std::string target;
    // Text that is no game number and a number that is not served differ: game x gets 400, game 9
    // gets 404.
    int status;
  } cases[] = {
      {"/v3/l/x/i/android/DE/00000000-0000-0000-0000-000000000000", 400},
      {"/v3/l/9/i/android/DE/00000000-0000-0000-0000-000000000000", 404},  // another game
      {"/v3/l/1/i/windows/DE/00000000-0000-0000-0000-000000000000", 400},
      {"/v3/l/1/i/android/de/00000000-0000-0000-0000-000000000000", 400},
      {"/v3/l/1/i/android/DE/not-an-id", 400},
      {"/v3/l/1/u%20x/a", 404},
      {"/v3/l/1/u/c/q/2", 400},
      {"/v3/l/1/u/c/i/two", 400},
      {"/v3/l/1/u/c/i/2?rid=seven", 400},
      {"/v3/l/1/u/p/a%3Bb", 400},
      {"/v3/l/1/u/p/..%2Fx", 404},
      {"/v3/l/1/u/ad/x", 400},
      {"/v3/l/1/u/r?referrer=" + std::string(3000, 'a'), 400},
      {"/v3/privacyPolicy//?gameId=1&cc=DEU&version=0", 400},
      {"/v3/privacyPolicy//?gameId=2&cc=DE&version=0", 404},
      {"/files/../replies.json", 404},
      {"/files/..%2Freplies.json", 404},
      {"/files/%2e%2e%2f%2e%2e%2fsecret.txt", 404},
      {"/files/link.png", 404},  // a symbolic link out of the folder
      {"/files/.hidden", 404},
      {"/replies.json", 404},
      {"/nothing", 404},
  };
  for (const auto& c : cases)
    EXPECT_EQ(get(c.target).first, c.status) << c.target;
  EXPECT_TRUE(events().empty());
}

TEST(BackendChecks, Validators) {
  EXPECT_TRUE(backend::isUuid("2203dc49-6edd-490f-99d9-e7b98cd3c25a"));
  EXPECT_FALSE(backend::isUuid(std::string(65, 'a')));
  EXPECT_TRUE(backend::isProductCode("com.game.gold_1"));
  EXPECT_FALSE(backend::isProductCode("a/b"));
  EXPECT_FALSE(backend::isFileName(".."));
  EXPECT_FALSE(backend::isFileName("a/b"));
  // Nine digits pass and ten do not, although 1234567890 would still fit a 32-bit int.
  EXPECT_TRUE(backend::isGameId("123456789"));
  EXPECT_FALSE(backend::isGameId("1234567890"));
}

TEST(BackendOptions, CommandLine) {
  auto p = backend::parseBackendOptions({"--port", "0", "--data", "d", "--log", "e.log"});
  EXPECT_TRUE(p.error.empty());
  EXPECT_EQ(p.options.port, 0);
  EXPECT_EQ(p.options.bind, "127.0.0.1");
  EXPECT_EQ(p.options.dataDir, "d");
  // 70000 is above 65535, the highest TCP port. The next two cases are an option without its value
  // and an unknown option.
  EXPECT_FALSE(backend::parseBackendOptions({"--port", "70000"}).error.empty());
  EXPECT_FALSE(backend::parseBackendOptions({"--port"}).error.empty());
  EXPECT_FALSE(backend::parseBackendOptions({"--what"}).error.empty());
}

TEST(BackendReplyData, MalformedDataIsRefused) {
  const fs::path dir = fs::temp_directory_path() / ("ft-backend-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string error;
  EXPECT_FALSE(backend::ReplyData::load(dir, error));  // no replies.json
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // load reads it. The gameId is valid here, which leaves the file name as the reason for the
  // refusal.
  std::ofstream(dir / "replies.json") << R"({"gameId": 1, "privacyPolicy": {"file": "../x"}})";
  EXPECT_FALSE(backend::ReplyData::load(dir, error));
  EXPECT_NE(error.find("privacy text"), std::string::npos);
  std::ofstream(dir / "replies.json") << R"({"gameId": "1"})";
  EXPECT_FALSE(backend::ReplyData::load(dir, error));
  fs::remove_all(dir);
}

// A version that was not a number ended the server (exit 134) on its first read.
TEST(BackendReplyData, EveryFieldIsCheckedAtStartAndNamed) {
  const fs::path dir =
      fs::temp_directory_path() / ("ft-backend-kinds-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 1e300 is a JSON number that no built-in integer type holds; 18446744073709551615 is 2^64 - 1,
  // too large for a signed 64-bit integer. The index in acceptanceRegions[1] counts from zero, so
  // it names the 5 after a valid "DE".
  const std::pair<const char*, const char*> cases[] = {
      {R"({"gameId": 1, "privacyPolicy": {"version": "3"}})", "\"privacyPolicy.version\""},
      {R"({"gameId": 1, "privacyPolicy": {"version": 1e300}})", "\"privacyPolicy.version\""},
      {R"({"gameId": 1, "privacyPolicy": {"file": 7}})", "\"privacyPolicy.file\""},
      {R"({"gameId": 1, "privacyPolicy": {"acceptanceRegions": "DE"}})",
       "\"privacyPolicy.acceptanceRegions\""},
      {R"({"gameId": 1, "privacyPolicy": {"acceptanceRegions": ["DE", 5]}})",
       "\"privacyPolicy.acceptanceRegions[1]\""},
      {R"({"gameId": 18446744073709551615})", "\"gameId\""},
      {R"({"gameId": 0})", "\"gameId\""},
  };
  for (const auto& [text, field] : cases) {
    std::ofstream(dir / "replies.json") << text;
    // Declared inside the loop so that a message left by the case before cannot satisfy the search
    // for this field.
    std::string error;
    EXPECT_FALSE(backend::ReplyData::load(dir, error)) << text;
    EXPECT_NE(error.find(field), std::string::npos) << text << ": " << error;
  }
  fs::remove_all(dir);
}

}  // namespace
