/*
 * Checks the conversion between an absolute floor number and a tower with a floor in it, and the
 * position reported without a GameManager.
 */
#include <gtest/gtest.h>

#include "core/FloorPosition.h"
#include "core/GameManager.h"

namespace {

using core::FloorPosition;

TEST(FloorPosition, AbsoluteNumbersAndPositionsAgreeAtTheTowerEdges) {
  struct Case {
    int absolute;
    FloorPosition at;
    bool top;
  };
  // A tower holds 111 floors, numbered 0 to 110: 116 is 1 * 111 + 5, and 554 is 4 * 111 + 110, a
  // top floor.
  const Case cases[] = {
      {0, {0, 0}, false},   {109, {0, 109}, false}, {110, {0, 110}, true},
      {111, {1, 0}, false}, {116, {1, 5}, false},   {554, {4, 110}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.absolute);
    EXPECT_EQ(FloorPosition::fromAbsolute(c.absolute), c.at);
    EXPECT_EQ(c.at.absolute(), c.absolute);
    EXPECT_EQ(c.at.isTopFloor(), c.top);
  }
}

TEST(FloorPosition, WithoutAGameManagerTheRunStandsAtTheFirstFloor) {
  // With an instance left over from another test the next check would prove nothing.
  ASSERT_EQ(core::GameManager::instance(), nullptr);
  EXPECT_EQ(core::GameManager::currentPosition(), (FloorPosition{0, 0}));
}

}  // namespace
