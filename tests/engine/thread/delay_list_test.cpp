/*
 * Checks that a delay list hands back the actions due at a given time, ordered by due time and
 * then by insertion, and keeps the others.
 */
#include "engine/thread/DelayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DelayList, GivesDueActionsEarliestFirstAndKeepsTheRest) {
  eng::thread::DelayList list;
  std::vector<std::string> ran;
  auto note = [&](std::string s) { return [&ran, s] { ran.push_back(s); }; };
  list.add(2.0, note("b"));
  list.add(1.0, note("a"));
  list.add(2.0, note("b2"));  // same due time: after "b"
  list.add(5.0, note("late"));

  struct Case {
    double now;
    std::vector<std::string> ranSoFar;
    std::size_t left;
  };
  const Case cases[] = {
      {0.5, {}, 4},
      {1.0, {"a"}, 3},  // due exactly now counts
      {3.0, {"a", "b", "b2"}, 1},
      {4.9, {"a", "b", "b2"}, 1},
      {9.0, {"a", "b", "b2", "late"}, 0},
  };
  // takeDue only returns the actions; the loop runs them. ran is never cleared, so each row
  // expects the whole history: at 3.0 "b" and "b2" join "a", leaving one.
  for (const Case& c : cases) {
    for (auto& f : list.takeDue(c.now))
      f();
    EXPECT_EQ(ran, c.ranSoFar) << "at " << c.now;
    EXPECT_EQ(list.size(), c.left) << "at " << c.now;
  }
  EXPECT_TRUE(list.empty());
}

}  // namespace
