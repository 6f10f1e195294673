// Many producers against the per-frame poll: every action runs exactly once and each producer's
// actions run in the order it pushed them. Built and run under ThreadSanitizer by CI.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/testing/Harness.h"
#include "quorvex.platform.advertisement/Runtime/ActionManager/ActionManager.h"

namespace {

using Quorvex::Utils::ActionManager;

TEST(DispatcherStress, EightProducersOfAHundredThousandActionsEach) {
  constexpr int kProducers = 8;
  constexpr int kPerProducer = 100000;
  eng::testing::TestEngine t;
  ActionManager& am = ActionManager::Instance(t.world());

  // Written only by the actions, so only on this (the main) thread.
  std::vector<int> next(kProducers, 0);
  int outOfOrder = 0;
  long long ran = 0;

  std::atomic<bool> go{false};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      while (!go.load(std::memory_order_acquire))
        std::this_thread::yield();
      for (int i = 0; i < kPerProducer; ++i) {
        auto action = [&, p, i] {
          if (next[static_cast<std::size_t>(p)] != i) ++outOfOrder;
          next[static_cast<std::size_t>(p)] = i + 1;
          ++ran;
        };
        // Half the producers use the dispatcher directly, half the safe static path.
        if (p % 2 == 0)
          am.Enqueue(action, true);
        else
          ActionManager::Dispatch(action);
      }
    });
  }
  go.store(true, std::memory_order_release);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(50);
  long long polls = 0;
  while (ran < static_cast<long long>(kProducers) * kPerProducer &&
         std::chrono::steady_clock::now() < deadline) {
    am.PollForegroundAction();  // the main loop's per-frame step
    if (++polls % 4096 == 0) t.step();
  }
  for (auto& th : producers)
    th.join();

  EXPECT_EQ(ran, static_cast<long long>(kProducers) * kPerProducer);
  EXPECT_EQ(outOfOrder, 0);
  for (int p = 0; p < kProducers; ++p)
    EXPECT_EQ(next[static_cast<std::size_t>(p)], kPerProducer);
  am.PollForegroundAction();
  EXPECT_TRUE(am.actionQueue().IsForegroundActionEmpty()) << "nothing ran twice or was left over";
}

}  // namespace
