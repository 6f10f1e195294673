/*
 * Parses a log level name and refuses an unknown one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, LevelNamesParse) {
  eng::LogLevel l{};
  EXPECT_TRUE(eng::log::parseLevel("warning", l));
  EXPECT_EQ(l, eng::LogLevel::Warning);
  EXPECT_FALSE(eng::log::parseLevel("loud", l));
}
