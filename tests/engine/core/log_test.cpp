/*
 * Checks that a warning or error records its formatted text with the file and line of the call,
 * and how the console prints such records. The first test logs through the real functions and
 * reads the captured lines back; the second feeds hand-made records to the formatter.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/testing/Harness.h"

namespace eng {
namespace {

constexpr std::string_view kThisFile = "tests/engine/core/log_test.cpp";

// The source tree's root as this file's path names it.
std::string treeRoot() {
  // Only the length of kThisFile is cut off, so __FILE__ must end with it:
  // "/src/tests/engine/core/log_test.cpp" gives "/src/".
  const std::string_view self = __FILE__;
  return std::string(self.substr(0, self.size() - kThisFile.size()));
}

TEST(Log, WarningsAndErrorsCarryTheirCallSiteAndKeepTheirText) {
  testing::LogCapture logs;
  // The expected line is counted from here, so the call must stay directly below, with nothing in
  // between; the same goes for the error.
  const int warningLine = __LINE__ + 1;
  log::warning("{} of {} left", 2, "three");
  const int errorLine = __LINE__ + 1;
  log::error("no {}", "store");

  const auto lines = logs.lines();
  // Stops the test if a line is missing, as both are indexed below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "2 of three left");
  EXPECT_TRUE(std::string_view(lines[0].file).ends_with(kThisFile)) << lines[0].file;
  EXPECT_EQ(lines[0].line, warningLine);
  EXPECT_EQ(lines[1].text, "no store");
  EXPECT_TRUE(std::string_view(lines[1].file).ends_with(kThisFile)) << lines[1].file;
  EXPECT_EQ(lines[1].line, errorLine);
  EXPECT_TRUE(logs.contains("2 of three left", LogLevel::Warning));
  EXPECT_EQ(logs.count("no store"), 1);
}

TEST(Log, TheConsoleNamesTheSiteOfWarningsAndErrorsBelowTheTree) {
  // Kept in a named string because the cases below hold pointers into it.
  const std::string inTree = treeRoot() + "core/Thing.cpp";
  struct Case {
    LogLevel level;
    const char* file;
    int line;
    const char* out;
  };
  // Paths below the tree's root are shortened and others stay whole; info and debug lines show no
  // site even when they have one.
  const Case cases[] = {
      {LogLevel::Warning, inTree.c_str(), 12, "[warning] text (core/Thing.cpp:12)"},
      {LogLevel::Error, inTree.c_str(), 7, "[error] text (core/Thing.cpp:7)"},
      {LogLevel::Error, "/elsewhere/x.cpp", 3, "[error] text (/elsewhere/x.cpp:3)"},
      {LogLevel::Warning, "", 0, "[warning] text"},  // written without a site
      {LogLevel::Info, inTree.c_str(), 5, "text"},
      {LogLevel::Debug, inTree.c_str(), 5, "[debug] text"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(log::consoleLine({c.level, "text", c.file, c.line}), c.out) << c.out;
}

}  // namespace
}  // namespace eng
