// The built game, headless and from a fresh data folder, against the built backend stand-in
// serving a slide promotion: the start-up, the three pictures and the popup shown over the
// lobby all happen within the run's frames, however quickly those frames run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "quorvex/helpers/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PromotionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ft-promo-run-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "replies" / "files");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The recorded events, each as "event" or "event name".
  std::vector<std::string> events() const {
    std::ifstream in(dir_ / "events.log");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      const eng::Json e = eng::Json::parse(line, nullptr, false);
      if (!e.is_object() || !e.contains("event")) {
        ADD_FAILURE() << "not an event: " << line;
        continue;
      }
      std::string what = e["event"].get<std::string>();
      if (e.contains("name")) what += " " + e["name"].get<std::string>();
      out.push_back(what);
    }
    return out;
  }

  fs::path dir_;
};

TEST_F(PromotionRun, HeadlessGameShowsTheSlidePopupOnceWithinItsFrames) {
  const fs::path replies = dir_ / "replies";
  for (const char* name : {"slide_1.png", "slide_2.png", "slide_3.png"})
    fs::copy_file(eng::resources::root() / "backend" / "files" / name, replies / "files" / name);
  const eng::Json slides = {
      {"gameId", 1},
      {"access",
       {{"cp",
         {{"gameId", 2},
          {"type", "slide"},
          {"resourceUrls",
           {"{base}/files/slide_1.png", "{base}/files/slide_2.png", "{base}/files/slide_3.png"}},
          {"storeUrl", "market://details?id=com.fivetowers.sample"},
          {"rid", 7}}}}}};
  std::ofstream(replies / "replies.json") << slides.dump();

  fttest::ChildProcess backend(
      fttest::siblingProgram("fivetowers-backend"),
      {"--port", "0", "--data", replies.string(), "--log", (dir_ / "events.log").string()});
  ASSERT_TRUE(backend.started());
  const auto line = backend.readLine(5s);
  ASSERT_TRUE(line && line->find("http://") != std::string::npos) << line.value_or("(nothing)");
  const std::string host = line->substr(line->find("http://"));

  // A region outside Europe's consent rules: no privacy text stands before the start-up.
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  fttest::ChildProcess game(
      fttest::siblingProgram("fivetowers"),
      {"--headless", "--frames", "900", "--backend-host", host, "--data-dir",
       (dir_ / "fresh").string(), "--script",
       (eng::resources::root() / "scripts" / "consent-agree-all.txt").string(), "--screenshot",
       (dir_ / "promo.png").string()});
  ASSERT_TRUE(game.started());
  const auto status = game.waitForExit(120s);
  ASSERT_TRUE(status) << "the game did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.output();
  EXPECT_NE(game.output().find("fivetowers: 900 frames"), std::string::npos) << game.output();
  EXPECT_NE(game.output().find(" passed, 0 failed"), std::string::npos) << game.output();
  EXPECT_TRUE(fs::is_regular_file(dir_ / "promo.png"));

  // The privacy version, the identifier and the access data come first and in turn; the
  // pictures may arrive in any order; the exposure is sent once, when the popup shows.
  std::vector<std::string> seen = events();
  if (seen.size() > 3) std::sort(seen.begin() + 3, seen.end());
  EXPECT_EQ(seen,
            (std::vector<std::string>{"privacyPolicy", "install", "access", "expose",
                                      "file slide_1.png", "file slide_2.png", "file slide_3.png"}));
}

}  // namespace
