/*
 * Feeds argument lists straight to the parser and checks the options or the error text that come
 * back; no game is started. An empty error means the line was accepted, so the tests of good lines
 * look at it before they trust the parsed values. Refusals are matched by a fragment of the
 * message, which leaves the rest of its wording free to change.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, GoodCommandLines) {
  auto r = app::parseOptions({"--headless", "--frames", "600", "--seed", "1", "--data-dir",
                              "/tmp/x", "--lang", "ko", "--log-level", "debug"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 600u);
  EXPECT_EQ(r.options.seed, 1u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.lang, "ko");
  EXPECT_EQ(r.options.logLevel, eng::LogLevel::Debug);
  // An empty command line is valid too, and autoplay stays off unless asked for.
  EXPECT_TRUE(app::parseOptions({}).error.empty());
  EXPECT_FALSE(app::parseOptions({}).options.autoplay);
}

TEST(Options, AutoplayWithAStartFloor) {
  auto r = app::parseOptions({"--headless", "--autoplay", "--start-floor", "554", "--frames", "9"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  // 554 is the highest floor accepted; the table of bad lines below has 555 refused.
  EXPECT_EQ(r.options.startFloor, 554);
  // The whole result is replaced, so the 0 below is the default and not a leftover of the 554
  // above.
  r = app::parseOptions({"--autoplay"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.startFloor, 0);
}

TEST(Options, APvPRunFromARating) {
  const auto r = app::parseOptions(
      {"--headless", "--autoplay", "--pvp", "--pvp-score", "600", "--offline", "--frames", "9"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.pvp);
  EXPECT_EQ(r.options.pvpScore, 600);
  EXPECT_TRUE(r.options.offline);
}

TEST(Options, TheSkillDemo) {
  const auto r = app::parseOptions({"--headless", "--demo", "skills", "--seed", "1"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.options.demo, "skills");
  EXPECT_TRUE(app::parseOptions({}).options.demo.empty());
}

TEST(Options, BadCommandLinesSayWhy) {
  // Each row pairs arguments with a fragment of the expected error. For --frames, "ten" and "-5"
  // are no whole numbers, while "0" is one but out of range. 9223372036854775808 is one more than
  // a signed 64-bit count holds, and 18446744073709551616 overflows even an unsigned one, yet both
  // must get the range message. Other rows hold good values that lack the option they depend on,
  // such as --start-floor 3 without --autoplay.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-5"}, "whole number"},
      {{"--frames", "0"}, "from 1 to 9223372036854775807"},
      // A count the signed frame loop cannot hold would run for ever.
      {{"--frames", "9223372036854775808"}, "from 1 to 9223372036854775807"},
      {{"--frames", "18446744073709551616"}, "from 1 to 9223372036854775807"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--script", ""}, "--script needs a file name"},
      {{"--seed", "1x"}, "--seed needs a whole number"},
      {{"--lang", "fr"}, "ko or en"},
      {{"--log-level", "loud"}, "--log-level takes"},
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--autoplay", "--start-floor", "555"}, "from 0 to 554"},
      {{"--autoplay", "--start-floor", "-1"}, "from 0 to 554"},
      {{"--autoplay", "--start-floor"}, "--start-floor needs a value"},
      {{"--start-floor", "3"}, "--start-floor goes with --autoplay"},
      {{"--autoplay", "--pvp", "--pvp-score", "-5"}, "from 0 to 100000"},
      {{"--autoplay", "--pvp", "--pvp-score", "abc"}, "from 0 to 100000"},
      {{"--autoplay", "--pvp", "--pvp-score", "100001"}, "from 0 to 100000"},
      {{"--pvp"}, "--pvp goes with --autoplay"},
      {{"--autoplay", "--pvp-score", "60"}, "--pvp-score goes with --pvp"},
      {{"--demo"}, "--demo needs a value"},
      {{"--demo", "bosses"}, "unknown demo \"bosses\"; the demos are: skills"},
      {{"--demo", "skills", "--autoplay"}, "do not go together"},
  };
  for (const auto& [args, message] : cases) {
    const auto r = app::parseOptions(args);
    // A line accepted by mistake fails here as well, since its empty error contains no fragment.
    EXPECT_NE(r.error.find(message), std::string::npos) << args[0] << ": " << r.error;
  }
}

}  // namespace

// The backup service's address follows the transport rule of every caller.
TEST(Options, BackupUrlMustBeHttpsOrThisMachine) {
  struct Case {
    const char* url;
    bool ok;
  };
  // Plain http passes only in the rows that name this machine, and the ftp row is refused although
  // it names this machine: both scheme and host count.
  const Case cases[] = {{"http://127.0.0.1:8471", true}, {"https://backup.example.com", true},
                        {"http://localhost:9000", true}, {"http://example.com", false},
                        {"ftp://127.0.0.1", false},      {"not a url", false}};
  for (const Case& c : cases) {
    const auto r = app::parseOptions({"--backup-url", c.url});
    EXPECT_EQ(r.error.empty(), c.ok) << c.url << ": " << r.error;
    if (c.ok) {
      EXPECT_EQ(r.options.backupUrl, c.url);
    }
  }
  EXPECT_NE(app::parseOptions({"--backup-url"}).error.find("needs a value"), std::string::npos);
}
