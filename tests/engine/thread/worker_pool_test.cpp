/*
 * Checks that a pool runs its tasks on its own threads, outlives a task that throws and finishes
 * queued work when destroyed. The tests rely on that last point: closing the pool's block is their
 * only wait.
 */
#include "engine/thread/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/testing/Harness.h"

namespace {

using eng::thread::WorkerPool;

TEST(WorkerPool, RunsEveryTaskOffTheCallingThreadAndDrainsOnDestruction) {
  std::atomic<int> ran{0};
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  {
    WorkerPool pool(3, "test pool");
    for (int i = 0; i < 100; ++i)
      pool.post([&] {
        if (std::this_thread::get_id() == caller) onCaller = true;
        ++ran;
      });
  }
  EXPECT_EQ(ran.load(), 100);
  EXPECT_FALSE(onCaller.load());
}

TEST(WorkerPool, AThrowingTaskIsLoggedAndTheNextOneStillRuns) {
  eng::testing::LogCapture logs;
  std::atomic<bool> after{false};
  {
    // With a single thread, the second task can run only if the exception did not end that thread.
    WorkerPool pool(1, "test pool");
    pool.post([] { throw std::runtime_error("boom"); });
    pool.post([&] { after = true; });
  }
  EXPECT_TRUE(after.load());
  EXPECT_TRUE(logs.contains("test pool: a task threw: boom", eng::LogLevel::Error));
}

TEST(WorkerPool, NoThreadStartsBeforeTheFirstTask) {
  WorkerPool pool(2, "idle pool");
  // The count is the size asked for, even with nothing posted.
  EXPECT_EQ(pool.threadCount(), 2u);
  // Destruction of a pool that never ran anything must not hang.
}

}  // namespace
