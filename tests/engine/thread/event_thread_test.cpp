/*
 * Exercises a loop that runs posted tasks on a thread of its own. Tasks record what happened in
 * locals captured by reference, and waitIdle holds the test until the delayed ones have run too,
 * so the results can then be read. The last two tests destroy the loop with a task still pending
 * instead.
 */
#include "engine/thread/EventThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/testing/Harness.h"

namespace {

using eng::thread::EventThread;
using namespace std::chrono_literals;

TEST(EventThread, RunsTasksOnItsOwnThreadEarliestDueFirst) {
  EventThread loop("test loop");
  std::mutex m;
  std::vector<int> order;
  // Starts true and is only ever cleared, so a single task run off the loop's thread fails the
  // test.
  std::atomic<bool> onLoop{true};
  auto note = [&](int v) {
    return [&, v] {
      if (!loop.isCurrent()) onLoop = false;
      std::lock_guard lock(m);
      order.push_back(v);
    };
  };
  // Posted as 3, 1, 2, 11 but expected as 1, 11, 2, 3: due time decides, then posting order.
  loop.postAfter(30ms, note(3));
  loop.post(note(1));
  loop.postAfter(10ms, note(2));
  loop.post(note(11));  // same due time as 1: after it
  loop.waitIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2, 3}));
  EXPECT_TRUE(onLoop.load());
  EXPECT_FALSE(loop.isCurrent());
  EXPECT_EQ(loop.pending(), 0u);
}

TEST(EventThread, DelayIsALowerBound) {
  EventThread loop("test loop");
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point ranAt;
  loop.postAfter(25ms, [&] { ranAt = std::chrono::steady_clock::now(); });
  loop.waitIdle();
  EXPECT_GE(ranAt - start, 25ms);
}

TEST(EventThread, AThrowingTaskCostsOnlyItself) {
  eng::testing::LogCapture logs;
  EventThread loop("test loop");
  std::atomic<bool> after{false};
  // The exception must stay inside the loop: it is logged as an error and the next task still
  // runs.
  loop.post([] { throw std::runtime_error("bad event"); });
  loop.post([&] { after = true; });
  loop.waitIdle();
  EXPECT_TRUE(after.load());
  EXPECT_TRUE(logs.contains("bad event", eng::LogLevel::Error));
}

TEST(EventThread, DestructionDropsTasksNotYetDue) {
  std::atomic<bool> ran{false};
  {
    EventThread loop("test loop");
    // Ten seconds is far beyond the test's length, so the task cannot fall due before the loop is
    // destroyed.
    loop.postAfter(10s, [&] { ran = true; });
  }
  EXPECT_FALSE(ran.load());
}

TEST(EventThread, DestructionWhileTheThreadWaitsForADueTimeIsSafe) {
  // The thread is asleep until the task's due time when the loop goes (the sanitizer build
  // catches a wait that still reads the dropped task).
  std::atomic<bool> ran{false};
  {
    EventThread loop("test loop");
    loop.postAfter(10s, [&] { ran = true; });
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_FALSE(ran.load());
}

}  // namespace
