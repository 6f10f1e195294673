/*
 * Checks a first-in, first-out queue, first on one thread and then with several producers. An
 * empty queue answers pop with an empty result instead of blocking, so a consumer has to poll.
 */
#include "engine/thread/OrderedQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::thread::OrderedQueue;

TEST(OrderedQueue, EmptyQueueGivesNothing) {
  OrderedQueue<int> q;
  EXPECT_TRUE(q.empty());
  EXPECT_FALSE(q.pop());
}

TEST(OrderedQueue, ItemsComeOutInPushOrderAndOnlyOnce) {
  OrderedQueue<std::string> q;
  q.push("a");
  q.push("b");
  EXPECT_FALSE(q.empty());
  EXPECT_EQ(q.pop().value_or(""), "a");
  q.push("c");
  EXPECT_EQ(q.pop().value_or(""), "b");
  EXPECT_EQ(q.pop().value_or(""), "c");
  EXPECT_FALSE(q.pop());
  EXPECT_TRUE(q.empty());
}

TEST(OrderedQueue, DestructionFreesItemsNeverPopped) {
  auto tracker = std::make_shared<int>(0);
  {
    OrderedQueue<std::shared_ptr<int>> q;
    q.push(tracker);
    q.push(tracker);
    // One reference is the local's and two are the queued copies; destroying the queue must bring
    // the count back to 1.
    EXPECT_EQ(tracker.use_count(), 3);
  }
  EXPECT_EQ(tracker.use_count(), 1);
}

// A push that completes before another thread's push starts is popped first: one global order,
// not only an order per producer.
TEST(OrderedQueue, PushesFromDifferentThreadsKeepTheOrderTheyHappenedIn) {
  OrderedQueue<int> q;
  for (int round = 0; round < 200; ++round) {
    std::atomic<bool> firstDone{false};
    std::thread a([&] {
      q.push(2 * round);
      firstDone.store(true, std::memory_order_release);
    });
    std::thread b([&] {
      // Thread b starts its push only after a's push has returned. Round 3 therefore pushes 6 and
      // then 7, and must pop them in that order.
      while (!firstDone.load(std::memory_order_acquire))
        std::this_thread::yield();
      q.push(2 * round + 1);
    });
    a.join();
    b.join();
    EXPECT_EQ(q.pop().value_or(-1), 2 * round);
    EXPECT_EQ(q.pop().value_or(-1), 2 * round + 1);
  }
}

TEST(OrderedQueue, ManyProducersOneConsumerLoseNothingAndKeepEachProducersOrder) {
  constexpr int kProducers = 4;
  constexpr int kPerProducer = 20000;
  OrderedQueue<std::pair<int, int>> q;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&q, p] {
      for (int i = 0; i < kPerProducer; ++i)
        q.push({p, i});
    });
  // next[p] is the number expected next from producer p. Items of different producers may
  // interleave freely, but a lost, repeated or reordered item breaks the match.
  std::vector<int> next(kProducers, 0);
  int received = 0;
  while (received < kProducers * kPerProducer) {
    auto item = q.pop();
    // Empty here only means the producers are behind; the received count decides when to stop.
    if (!item) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_EQ(item->second, next[static_cast<std::size_t>(item->first)])
        << "producer " << item->first;
    ++next[static_cast<std::size_t>(item->first)];
    ++received;
  }
  for (auto& t : producers)
    t.join();
  EXPECT_FALSE(q.pop());
}

}  // namespace
