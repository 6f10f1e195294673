#include "Utilities/Logger.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/testing/Harness.h"

namespace Quorvex {
namespace {

// The SDK's warnings and errors name the SDK caller, not the logger.
TEST(Logger, WarningsAndErrorsCarryTheCallerSite) {
  eng::testing::LogCapture logs;
  const int line = __LINE__ + 1;
  Logger::warning("slow reply");
  Logger::error("no reply");

  const auto lines = logs.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "[QUORVEX] W : slow reply");
  EXPECT_EQ(lines[1].text, "[QUORVEX] E : no reply");
  for (const eng::LogLine& l : lines)
    EXPECT_TRUE(std::string_view(l.file).ends_with("tests/quorvex/logger_test.cpp")) << l.file;
  EXPECT_EQ(lines[0].line, line);
  EXPECT_EQ(lines[1].line, line + 1);
}

}  // namespace
}  // namespace Quorvex
